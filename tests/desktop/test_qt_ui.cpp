/*
 * Drives a QtUi through real modal dialogs and checks what its blocking calls return. Each test
 * first hands WhenModal a callback, then makes the call that opens the dialog; the callback runs
 * while that call is still waiting, reads the widgets and presses a button, which lets the call
 * return. The callback therefore has to be registered before the call. Results leave the callback
 * through captured locals, which the test checks once the dialog is closed.
 */
#include "platform/qt/QtUi.h"

#include "DesktopTestSupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

using desktop_test::WhenModal;
using platform::QtUi;

namespace {

// The text is compared as Qt stores it, mnemonic ampersand included, so "&Yes" matches and "Yes"
// does not. The nullptr for a missing button is what the help test uses to prove that a box has no
// Help button.
QPushButton* Button(QWidget* box, const QString& text) {
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

TEST(QtUi, MessageBoxAnswersWithItsButtons) {
    QtUi ui;
    struct Case {
        unsigned type;
        QString press;
        int answer;
    };
    const Case cases[] = {
        {platform::MsgYesNo | platform::MsgIconQuestion, "&Yes", platform::AnswerYes},
        {platform::MsgYesNo | platform::MsgIconQuestion, "&No", platform::AnswerNo},
        {platform::MsgYesNoCancel, "Cancel", platform::AnswerCancel},
        {platform::MsgOk | platform::MsgIconExclamation, "OK", platform::AnswerOk},
    };
    for (const Case& c : cases) {
        QString shown;
        // Capturing by reference is sound because MessageBox below runs the callback before this
        // iteration ends. The label is read here, while the box exists, and the click then closes
        // it.
        WhenModal([&](QWidget* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("text"))->text();
            Button(box, c.press)->click();
        });
        EXPECT_EQ(ui.MessageBox("Do it?", c.type, 0), c.answer) << c.press.toStdString();
        EXPECT_EQ(shown, QStringLiteral("Do it?"));
    }
    // Escape: Cancel where there is one, OK for a plain box.
    WhenModal([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
    EXPECT_EQ(ui.MessageBox("Stop?", platform::MsgOkCancel, 0), platform::AnswerCancel);
}

TEST(QtUi, HelpKeepsTheBoxOpenAndShowsItsOwnTopicEachTime) {
    QtUi ui;
    std::vector<unsigned> topics;
    QtUi::Hooks hooks;
    // Clearing the global id after the first press shows that the box remembers its own topic: the
    // second press must still report 0x10000 + 32844 = 98380, not 0.
    hooks.showHelp = [&](unsigned topic) {
        topics.push_back(topic);
        platform::MessageBoxHelpId = 0; // as the help of another box would leave it
    };
    ui.SetHooks(hooks);
    bool stillOpen = false;
    WhenModal([&](QWidget* box) {
        ASSERT_NE(Button(box, "&Help"), nullptr);
        Button(box, "&Help")->click();
        Button(box, "&Help")->click();
        // Has to be read before "&No" closes the box, or it would say nothing about the Help
        // presses.
        stillOpen = box->isVisible();
        Button(box, "&No")->click();
    });
    platform::MessageBoxHelpId = 0x10000 + 32844;
    EXPECT_EQ(ui.MessageBox("Binary?", platform::MsgYesNo, 0x10000 + 32844), platform::AnswerNo);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(topics, (std::vector<unsigned>{0x10000 + 32844, 0x10000 + 32844}));
    // Without a help id there is no Help button.
    bool hasHelp = true;
    WhenModal([&](QWidget* box) {
        hasHelp = Button(box, "&Help") != nullptr;
        Button(box, "OK")->click();
    });
    ui.MessageBox("Done.", platform::MsgOk, 0);
    EXPECT_FALSE(hasHelp);
}

TEST(QtUi, WaitCursorNestsAndIsLiftedUnderDialogs) {
    QtUi ui;
    ui.BeginWaitCursor();
    ui.BeginWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Qt::CursorShape underDialog = Qt::WaitCursor;
    WhenModal([&](QWidget* box) {
        // The dialog must put an arrow override over the wait cursor; were the override merely
        // removed, overrideCursor() would be null here.
        underDialog = QGuiApplication::overrideCursor()->shape();
        Button(box, "OK")->click();
    });
    ui.MessageBox("Look.", platform::MsgOk, 0);
    EXPECT_EQ(underDialog, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Two begins need two ends: the depth goes from 2 to 1 here and the cursor stays, then from 1
    // to 0 below and it is gone.
    ui.EndWaitCursor();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    ui.EndWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ui.EndWaitCursor(); // one too many changes nothing
    EXPECT_EQ(ui.WaitDepth(), 0);
}

TEST(QtUi, FileChooserIsQtsOwnWithTheRequestsSettings) {
    QtUi ui;
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "pcx";
    // Pairs of label and pattern separated by bars, closed by a double bar. The two pairs become
    // two Qt name filters, with "*.*" turned into "*", as Qt's "*.*" would miss names without a
    // dot.
    request.filter = "PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*||";
    request.initialFolder = "/tmp";
    request.overwritePrompt = true;
    QStringList filters;
    QString folder;
    bool confirms = false;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // The name is given without an extension; the ".pcx" expected in the result comes from
        // defaultExt.
        desktop_test::AcceptFileDialog(dialog, QStringLiteral("/tmp/kelvane-chooser-test"));
    });
    std::vector<std::string> chosen;
    ASSERT_TRUE(ui.ChooseFile(request, chosen));
    EXPECT_EQ(filters, (QStringList{"PCX Files (*.pcx)", "All Files (*)"}));
    EXPECT_EQ(folder, QStringLiteral("/tmp"));
    EXPECT_TRUE(confirms);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], "/tmp/kelvane-chooser-test.pcx");
    WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // chosen still holds the path of the first call, so this also shows that a cancelled chooser
    // empties the list.
    EXPECT_FALSE(ui.ChooseFile(request, chosen));
    EXPECT_TRUE(chosen.empty());
}
