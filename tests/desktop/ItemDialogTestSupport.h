// Helpers of the item dialogs' desktop tests: the 10 mm test object, the
// dialog of a given id answered from inside its event loop (nested dialogs
// too), message boxes and file choosers answered, and widgets read and
// typed into as a user does.
#pragma once

#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "model/Transducer.h"
#include "platform/qt/QtUi.h"
#include "support/ModelBuilders.h"

#include "DesktopTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace desktop_test {

// The Qt user interface and launcher, on a 10 mm cube of 0.1 mm voxels with
// an aluminium-like material on gray level 0.
class ItemDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::QtUi::Hooks hooks;
        hooks.showHelp = [this](unsigned topic) { helpTopics.push_back(topic); };
        ui.SetHooks(hooks);
        platform::SetUi(&ui);
        test_models::MakeObject(doc, 100, 100, 100, 0);
        test_models::AddMaterial(doc, "Al", 0, 2700, 5.1e10f, 2.6e10f);
    }
    void TearDown() override {
        CancelPendingHelpers();
        platform::SetUi(nullptr);
    }

    platform::QtUi ui;
    dialogs_qt::QtDialogLauncher launcher;
    CDornoDoc doc;
    std::vector<unsigned> helpTopics;
};

// A disc of the given radius (mm) centred at (x, y, z) mm, facing along
// the normal, with the shear direction given.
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

// Acts on the dialog of that id as soon as it is the modal window on top (a
// nested dialog opens inside its opener's press, so arm this before the
// press). A dialog that act leaves open is cancelled, so that a failed step
// ends the session.
inline void WhenDialog(int dialogId, std::function<void(dialogs_qt::FormDialog&)> act) {
    auto* timer = HelperTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, dialogId, act] {
        auto* d = qobject_cast<dialogs_qt::FormDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d->Form().DialogId() != dialogId) return;
        timer->stop();
        timer->deleteLater();
        act(*d);
        if (d->isVisible()) d->reject();
    });
    timer->start(10);
}

// Answers the next message box with the button of that text and keeps what
// it said and its title.
struct Said {
    QString text, title;
};
inline void AnswerMessageBox(const QString& button, std::shared_ptr<Said> said) {
    auto* timer = HelperTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, button, said] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->objectName() != QStringLiteral("KelvaneMessageBox"))
            return;
        timer->stop();
        timer->deleteLater();
        if (auto* text = box->findChild<QLabel*>(QStringLiteral("text"))) said->text = text->text();
        said->title = box->windowTitle();
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->text() == button) {
                b->click();
                return;
            }
        if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
    });
    timer->start(10);
}

// Chooses the path in the next file chooser.
inline void ChooseInFileDialog(const std::string& path) {
    WhenModal([path](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(chooser, nullptr) << "a file chooser was expected";
        AcceptFileDialog(chooser, QString::fromStdString(path));
    });
}

// The widget of a control.
inline QWidget* W(dialogs_qt::FormDialog& d, int control) {
    return d.Binder().Widget(control);
}

// What a control shows: an edit's or combo's text, a label's, a check
// box's state as "0" or "1".
inline std::string Shown(dialogs_qt::FormDialog& d, int control) {
    QWidget* w = W(d, control);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    if (auto* r = qobject_cast<QRadioButton*>(w)) return r->text().toStdString();
    return "?";
}

// What each of the controls shows.
inline std::map<int, std::string> ShownAll(dialogs_qt::FormDialog& d,
                                           std::initializer_list<int> controls) {
    std::map<int, std::string> shown;
    for (const int c : controls) shown[c] = Shown(d, c);
    return shown;
}

inline bool Visible(dialogs_qt::FormDialog& d, int control) {
    QWidget* w = W(d, control);
    return w && w->isVisibleTo(&d);
}

// Types a new text into an edit box or an editable combo, as a user does.
inline void Type(dialogs_qt::FormDialog& d, int control, const std::string& text) {
    QWidget* w = W(d, control);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << "control " << control << " takes no typing";
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
}

// Picks an entry of a combo's list, as a user does.
inline void Pick(dialogs_qt::FormDialog& d, int control, const std::string& entry) {
    auto* combo = qobject_cast<QComboBox*>(W(d, control));
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks a check box, a radio button or a push button of a control.
inline void Click(dialogs_qt::FormDialog& d, int control) {
    auto* button = qobject_cast<QAbstractButton*>(W(d, control));
    ASSERT_NE(button, nullptr) << "control " << control << " is no button";
    button->click();
}

// The dialog's button with that text.
inline QAbstractButton* ButtonText(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

inline void ClickText(dialogs_qt::FormDialog& d, const QString& text) {
    QAbstractButton* b = ButtonText(&d, text);
    ASSERT_NE(b, nullptr) << text.toStdString();
    b->click();
}

} // namespace desktop_test
