// kelvane-screenshots' pictures of the model dialogs of boundary
// conditions, materials, the job parameters, the comment and the material
// library: each dialog opened on the example as its command opens it
// (through the program's launcher), its nested dialogs opened from their
// buttons, each photographed and closed. What the pictures change in the
// example (a boundary condition added to show one, the maximum frequency
// that WaveLength writes, the overlay) is put back afterwards.
#include "app/qt/ScreenshotScenes.h"
#include "dialogs/BoundaryConditionForm.h"
#include "dialogs/CommentForm.h"
#include "dialogs/JobParametersForm.h"
#include "dialogs/MaterialPropertyForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace dialogs_qt {

namespace {

// One window of a script: the title it must have, the picture taken of it
// ("" for none) and the button then pressed ("" closes it as Escape does).
struct Step {
    QString title;
    QString picture;
    QString press;
};

// Walks a script over the modal windows as they come up. Each press is made
// from the event loop, never from the timer's own handler, so that a button
// that opens a further dialog leaves the timer free to find it.
class Script {
public:
    Script(std::vector<Step> steps, const std::function<void(QWidget*, const QString&)>& save)
        : m_steps(std::move(steps)), m_save(save) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    bool Done() const { return m_next == m_steps.size(); }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_pressing || !modal || !modal->isVisible()) return;
        if (Done() || modal->windowTitle() != m_steps[m_next].title) {
            // A window the script does not know: closed, so that nothing waits.
            std::fprintf(stderr, "kelvane-screenshots: unexpected window '%s'\n",
                         modal->windowTitle().toLocal8Bit().constData());
            Press(modal, QString());
            return;
        }
        const Step& step = m_steps[m_next++];
        if (!step.picture.isEmpty()) m_save(modal, step.picture);
        Press(modal, step.press);
    }

    void Press(QWidget* modal, const QString& text) {
        m_pressing = true;
        QTimer::singleShot(0, modal, [this, modal, text] {
            m_pressing = false;
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->text() == text && b->isVisible()) {
                    b->click();
                    return;
                }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
    }

    std::vector<Step> m_steps;
    const std::function<void(QWidget*, const QString&)>& m_save;
    std::size_t m_next = 0;
    bool m_pressing = false;
    QTimer m_timer;
};

// The pictures, in the order the families below take them.
const char* const kPictures[] = {
    "dialog-job-parameters",
    "dialog-job-wavelength",
    "dialog-comment",
    "dialog-boundary-condition-empty",
    "dialog-boundary-condition",
    "dialog-boundary-condition-advanced",
    "dialog-infinite-boundary-condition",
    "dialog-material-property",
    "dialog-material-library",
    "dialog-material-library-item",
};

void TakeModelDialogs(app_qt::ScreenshotContext& c) {
    CDornoDoc& doc = c.doc;
    const std::string displayKind = doc.m_strDisplayKind;
    const float maxFreq = doc.m_fMaxFreq;
    const bool modified = doc.IsModified();
    const auto picture = [](int i) { return QString::fromUtf8(kPictures[i]); };
    const QString job = QStringLiteral("Job Parameters");
    const QString bc = QStringLiteral("Boundary Condition");
    const QString material = QStringLiteral("Material Property");
    const QString library = QStringLiteral("Material Library");
    const struct {
        std::vector<Step> steps;
        std::function<void()> open;
    } families[] = {
        {{{job, picture(0), QStringLiteral("&WaveLength")},
          {QStringLiteral("Information"), picture(1), QStringLiteral("OK")},
          {job, QString(), QString()}},
         [&] { dialogs::RunJobParametersDialog(doc, dialogs::ProgramLauncher()); }},
        {{{QStringLiteral("Comment"), picture(2), QString()}},
         [&] { dialogs::RunCommentDialog(doc, dialogs::ProgramLauncher()); }},
        {{{bc, picture(3), QStringLiteral("Add")},
          {bc, picture(4), QStringLiteral("Advanced")},
          {QStringLiteral("Advanced Boundary Condition"), picture(5), QString()},
          {bc, QString(), QStringLiteral("Infinite BC")},
          {QStringLiteral("Infinite Boundary Condition"), picture(6), QString()},
          {bc, QString(), QString()}},
         [&] { dialogs::RunBoundaryConditionDialog(doc, dialogs::ProgramLauncher()); }},
        {{{material, picture(7), QStringLiteral("&Library")},
          {library, picture(8), QStringLiteral("&Modify")},
          {material, picture(9), QString()},
          {library, QString(), QString()},
          {material, QString(), QString()}},
         [&] { dialogs::RunMaterialPropertyDialog(doc, dialogs::ProgramLauncher()); }},
    };
    for (const auto& family : families) {
        Script script(family.steps, c.save);
        family.open();
        if (!script.Done())
            std::fprintf(stderr, "kelvane-screenshots: '%s' did not show all its windows\n",
                         family.steps.front().title.toLocal8Bit().constData());
    }

    doc.DeleteBoundaryCondition("New");
    doc.m_fMaxFreq = maxFreq;
    doc.m_strDisplayKind = displayKind;
    if (doc.ShowObjectSlice(doc.m_nSliceIndex, doc.m_nSliceDir)) {
        doc.UpdateDib();
        doc.UpdateAllViews(nullptr, 'a');
    }
    doc.SetModifiedFlag(modified);
}

const app_qt::ScreenshotSceneRegistration kModelDialogs(
    {"dialogs-model", std::vector<std::string>(std::begin(kPictures), std::end(kPictures)),
     TakeModelDialogs});

} // namespace

} // namespace dialogs_qt
