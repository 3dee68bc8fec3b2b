// kelvane-screenshots' pictures of the source, receiver, time function and
// electrode dialogs: each built by its binder on the example's current
// items and shown without a modal loop, so that nothing is asked and the
// example stays as it was (an empty electrode list lends an item for its
// picture and takes it back).
#include "app/qt/MainWindow.h"
#include "app/qt/ScreenshotScenes.h"
#include "dialogs/ArrayLawForm.h"
#include "dialogs/ElectrodeForms.h"
#include "dialogs/ReceiverForm.h"
#include "dialogs/SourceForm.h"
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/TransducerAdvancedForm.h"
#include "dialogs/UserFilesForm.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"

#include <QApplication>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace dialogs_qt {

namespace {

using PictureSaver = std::function<void(QWidget*, const QString&)>;

const char* const kNames[] = {
    "dialog-source",         "dialog-source-advanced",
    "dialog-source-array",   "dialog-source-array-time-delay",
    "dialog-receiver",       "dialog-receiver-advanced",
    "dialog-receiver-array", "dialog-time-function",
    "dialog-user-files",     "dialog-electrode",
    "dialog-electrode-pair",
};

// The dialog as the launcher opens it (OnInit, the binder, the first push),
// shown for the picture and closed again.
void Picture(dialogs::Form& form, QWidget* parent, const QString& name, const PictureSaver& save,
             bool initialised = false) {
    if (!initialised) form.OnInit();
    QtDialogLauncher launcher;
    FormDialog dialog(form, launcher, parent);
    BuildDialog(dialog);
    dialog.Prepare();
    dialog.show();
    QApplication::processEvents();
    save(&dialog, name);
    dialog.hide();
}

// Runs picture with the item in an empty list (a list dialog shows nothing
// of an empty one), then takes it away again.
template <class R>
void Lending(CDornoDoc& doc, ItemList<R>& list, R& item, int (CDornoDoc::*add)(const R&),
             int (CDornoDoc::*remove)(const std::string&), const std::function<void()>& picture) {
    const bool lend = list.Count() == 0 && (doc.*add)(item);
    picture();
    if (lend) (doc.*remove)(item.m_strName);
}

void TakeItemDialogs(CDornoDoc& doc, QWidget* parent, const PictureSaver& save) {
    using namespace dialogs;
    const bool modified = doc.IsModified();
    {
        SourceForm source(doc);
        Picture(source, parent, QStringLiteral("dialog-source"), save);
    }
    CSource source;
    doc.GetCurrentSource(source);
    {
        CSource copy;
        copy.CopyFrom(source);
        SourceAdvancedForm advanced(copy);
        Picture(advanced, parent, QStringLiteral("dialog-source-advanced"), save);
        ArrayLawForm law(copy, false);
        Picture(law, parent, QStringLiteral("dialog-source-array"), save);
        copy.m_nArray = copy.m_nArray2 = 1;
        float front = 0, back = 0;
        doc.ComputeArrayTimeDelay(copy, front, back, 1);
        SourceArrayTimeDelayForm delays(doc.m_strMessage, copy.m_fPreZeroTime,
                                        copy.m_fPostZeroTime);
        doc.m_strMessage.clear();
        Picture(delays, parent, QStringLiteral("dialog-source-array-time-delay"), save);
    }
    {
        ReceiverForm receiver(doc);
        Picture(receiver, parent, QStringLiteral("dialog-receiver"), save);
        CReceiver copy;
        doc.GetCurrentReceiver(copy);
        ReceiverAdvancedForm advanced(copy);
        Picture(advanced, parent, QStringLiteral("dialog-receiver-advanced"), save);
        ArrayLawForm law(copy, true);
        Picture(law, parent, QStringLiteral("dialog-receiver-array"), save);
    }
    {
        TimeFunctionForm function(doc, "Sine Gaussian Pulse,3,1,2e+06,2.5e-07", 1.5e-6f);
        function.OnInit();
        function.Preview();
        Picture(function, parent, QStringLiteral("dialog-time-function"), save, true);
        UserFilesForm files;
        files.m_strPath[0] = doc.m_strUserFile1;
        files.m_strPath[1] = doc.m_strUserFile2;
        Picture(files, parent, QStringLiteral("dialog-user-files"), save);
    }
    doc.AllocElectrodeList();
    CElectrode electrode;
    electrode.m_strName = "Top";
    electrode.m_fX0 = electrode.m_fY0 = 0.002f;
    electrode.m_fX1 = electrode.m_fY1 = 0.006f;
    Lending(doc, doc.m_Electrodes, electrode, &CDornoDoc::AddElectrode, &CDornoDoc::DeleteElectrode,
            [&] {
                ElectrodeForm form(doc);
                Picture(form, parent, QStringLiteral("dialog-electrode"), save);
            });
    doc.AllocElectrodePairList();
    CElectrodePair pair;
    pair.m_strName = "Pair";
    pair.m_fX0 = pair.m_fY0 = 0.002f;
    pair.m_fX1 = pair.m_fY1 = 0.006f;
    pair.m_fGap = 0.0005f;
    pair.m_strTimeFunctionA = "Sine Pulse,2,1,2e+06";
    pair.m_strTimeFunctionB = "Zero";
    Lending(doc, doc.m_ElectrodePairs, pair, &CDornoDoc::AddElectrodePair,
            &CDornoDoc::DeleteElectrodePair, [&] {
                ElectrodePairForm form(doc);
                Picture(form, parent, QStringLiteral("dialog-electrode-pair"), save);
            });
    doc.SetModifiedFlag(modified);
}

const app_qt::ScreenshotSceneRegistration
    kItemDialogs({"dialogs-items", std::vector<std::string>(std::begin(kNames), std::end(kNames)),
                  [](app_qt::ScreenshotContext& c) { TakeItemDialogs(c.doc, &c.main, c.save); }});

} // namespace

} // namespace dialogs_qt
