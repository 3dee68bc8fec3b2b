// Helpers of the item dialogs' desktop tests, beside DialogTestSupport.h:
// the 10 mm test object with the Qt user interface and launcher, discs
// placed in mm, the dialog of a given id answered once it is on top (so a
// nested dialog's helper can be armed before the press that opens it), and
// controls read, typed into and clicked by their form's control.
#pragma once

#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "model/Transducer.h"
#include "platform/qt/QtUi.h"
#include "support/ModelBuilders.h"

#include "DesktopTestSupport.h"
#include "DialogTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace item_dialog_test {

using dialogs_qt::FormDialog;

// The Qt user interface and launcher, on a 10 mm cube of 0.1 mm voxels with
// an aluminium-like material on gray level 0.
class ItemDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetUi(&ui);
        test_models::MakeObject(doc, 100, 100, 100, 0);
        test_models::AddMaterial(doc, "Al", 0, 2700, 5.1e10f, 2.6e10f);
    }
    void TearDown() override {
        desktop_test::CancelPendingHelpers();
        platform::SetUi(nullptr);
    }

    platform::QtUi ui;
    dialogs_qt::QtDialogLauncher launcher;
    CDornoDoc doc;
};

// A disc of the given radius (mm) centred at (x, y, z) mm, facing along the
// normal, with the shear direction given.
struct Disc {
    float centre[3], normal[3], shear[3], radius;
};
inline void PlaceDisc(CTransducer& t, const Disc& disc) {
    for (int a = 0; a < 3; ++a) {
        t.m_fCenter[a] = disc.centre[a] * 1e-3f;
        t.m_fNormal[a] = disc.normal[a];
        t.m_fShear[a] = disc.shear[a];
    }
    t.m_fRadius = disc.radius * 1e-3f;
}

// Acts on the dialog of that id as soon as it is the modal window on top. A
// dialog that act leaves open is cancelled, so that a failed step ends the
// session.
inline void WhenDialogOf(int dialogId, std::function<void(FormDialog&)> act) {
    auto* timer = desktop_test::HelperTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, dialogId, act] {
        auto* d = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d->Form().DialogId() != dialogId) return;
        timer->stop();
        timer->deleteLater();
        act(*d);
        if (d->isVisible()) d->reject();
    });
    timer->start(10);
}

inline QWidget* W(FormDialog& d, int control) {
    return d.Binder().Widget(control);
}

// What each of the controls shows (dialog_test::Shown).
inline std::map<int, std::string> ShownAll(FormDialog& d, std::initializer_list<int> controls) {
    std::map<int, std::string> shown;
    for (const int c : controls) shown[c] = dialog_test::Shown(W(d, c));
    return shown;
}

inline bool Visible(FormDialog& d, int control) {
    QWidget* w = W(d, control);
    return w && w->isVisibleTo(&d);
}

// Types a new text into an edit box or an editable combo, as a user does.
inline void Type(FormDialog& d, int control, const std::string& text) {
    auto* combo = qobject_cast<QComboBox*>(W(d, control));
    if (!combo) return dialog_test::Retype(d, control, QString::fromStdString(text));
    QLineEdit* edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << "control " << control << " takes no typing";
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
}

// Picks an entry of a combo's list, as a user does.
inline void Pick(FormDialog& d, int control, const std::string& entry) {
    auto* combo = qobject_cast<QComboBox*>(W(d, control));
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks the check box, radio button or push button of a control.
inline void ClickControl(FormDialog& d, int control) {
    auto* button = qobject_cast<QAbstractButton*>(W(d, control));
    ASSERT_NE(button, nullptr) << "control " << control << " is no button";
    button->click();
}

} // namespace item_dialog_test
