/*
 * Runs one small form through the Qt launcher and checks that dialog and form agree, both for an
 * id whose widgets a binder builds and for an id without one. SampleForm keeps its committed
 * values apart from the members bound to widgets: OnInit fills the bound members, typing and
 * clicks change them, and OnOk copies them back once the count is accepted. The fixture installs a
 * QtUi for each test and records help topics. Its Run hands over the action before starting the
 * launcher, because the launcher returns only with the dialog's answer.
 */
#include "dialogs/qt/QtDialogLauncher.h"

#include "dialogs/FormFields.h"
#include "platform/qt/QtUi.h"

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using desktop_test::ShellFixture;
using dialog_test::ButtonOf;
using dialog_test::Choose;
using dialog_test::Retype;
using dialog_test::Shown;
using dialogs::FieldReader;
using dialogs::FieldTable;
using dialogs::FormResult;
using dialogs_qt::FormDialog;

namespace {

// A form with a field of every kind: a name, a count from 1 to 10 whose
// double a label shows as it is typed, a check box that enables the choice
// and shows the More button, which writes into the name.
class SampleForm : public dialogs::Form {
public:
    // The values run on from 101, so kName to kChoice are 101 to 105 and a test can loop over them
    // as a range.
    enum Control { kName = 101, kCount, kDouble, kTicked, kChoice, kMore };
    explicit SampleForm(int id) : m_id(id) {}

    // The committed values. OnInit reads them and only a successful OnOk writes them, so after a
    // cancel they are what they were before the dialog opened.
    std::string name = "first";
    int count = 3, ticked = 1, choice = 2;

    // The members bound to the widgets. They may hold unfinished or refused input such as "99" for
    // the count, so nothing outside the dialog's run should be judged by them.
    std::string nameText, countText, doubleText;
    int tickedState = 0, choiceIndex = 0;
    int cancels = 0;

    int DialogId() const override { return m_id; }
    std::string Title() const override { return "Sample"; }
    unsigned HelpId() const override { return 0x10000 + 4242; }
    void BindFields(FieldTable& t) override {
        t.Text(kName, nameText);
        t.Text(kCount, countText);
        t.Label(kDouble, doubleText);
        t.Check(kTicked, tickedState);
        t.Choice(kChoice, choiceIndex);
    }
    // Overwrites every bound member, so a form that is run again after a cancel shows "first" and
    // not the abandoned "edited".
    void OnInit() override {
        nameText = name;
        countText = dialogs::FormatInteger(count);
        doubleText = dialogs::FormatInteger(2 * count);
        tickedState = ticked;
        choiceIndex = choice;
    }
    // The count is checked before anything is stored. With "99" the reader refuses, the function
    // returns early, and the name typed beside it is not committed either.
    FormResult OnOk() override {
        FieldReader r;
        int c = 0;
        r.Integer(kCount, countText, 1, 10, c);
        if (!r.ok()) return r.result();
        name = nameText;
        count = c;
        ticked = tickedState;
        choice = choiceIndex;
        return FormResult::Accept();
    }
    void OnCancel() override { ++cancels; }
    FormResult OnButton(int control, dialogs::DialogLauncher&) override {
        if (control == kMore) nameText = "more";
        return FormResult::Accept();
    }
    // Follows each edit of the count: "7" gives "14", and text that does not parse gives "?". The
    // range 1 to 10 is not applied here, only in OnOk.
    void OnEdited(int control) override {
        long long v = 0;
        if (control == kCount)
            doubleText = dialogs::ParseInteger(countText, v) ? dialogs::FormatInteger(2 * v) : "?";
    }
    // Both this and IsShown read the bound tick state, not the committed one, so a click takes
    // effect while the dialog is still open.
    bool IsEnabled(int control) const override { return control != kChoice || tickedState; }
    bool IsShown(int control) const override { return control != kMore || tickedState; }

private:
    int m_id;
};

constexpr int kBoundId = 9001;     // has a binder
constexpr int kGeneratedId = 9002; // has none

// The binder builds its widgets out of tab order; the table's order holds.
const dialogs_qt::DialogBinding<SampleForm> kSampleBinding(kBoundId, [](FormDialog& d,
                                                                        SampleForm&) {
    auto* layout = new QVBoxLayout(&d);
    // The count box is created before the name box on purpose. Tab order must still go from name
    // to count, as BindFields lists them, which ValuesSurvivePushAndPull checks.
    QLineEdit* count = d.Edit(SampleForm::kCount);
    QLineEdit* name = d.Edit(SampleForm::kName);
    layout->addWidget(name);
    layout->addWidget(count);
    layout->addWidget(d.Label(SampleForm::kDouble));
    layout->addWidget(d.Check(SampleForm::kTicked, QStringLiteral("Ticked")));
    for (QAbstractButton* b :
         d.Radios(SampleForm::kChoice,
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
             ->buttons())
        layout->addWidget(b);
    layout->addWidget(d.Button(SampleForm::kMore, QStringLiteral("More")));
    layout->addWidget(d.StandardButtons());
});

// The widget that Tab moves the focus to.
QWidget* NextTabStop(QWidget* w) {
    // Skips widgets in the chain that do not take focus by Tab, such as labels. The chain is a
    // ring, so the loop stops at w itself if no other widget qualifies.
    QWidget* next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}

class QtDialogLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::QtUi::Hooks hooks;
        hooks.showHelp = [this](unsigned topic) { topics.push_back(topic); };
        ui.SetHooks(hooks);
        platform::SetUi(&ui);
    }
    // The installed pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { platform::SetUi(nullptr); }

    // Runs the form; `act` works on its dialog once it shows.
    int Run(SampleForm& form, std::function<void(FormDialog&)> act) {
        dialog_test::WhenDialog(std::move(act));
        return launcher.Run(form);
    }

    platform::QtUi ui;
    dialogs_qt::QtDialogLauncher launcher;
    std::vector<unsigned> topics;
};

} // namespace

TEST_F(QtDialogLauncherTest, ValuesSurvivePushAndPull) {
    for (const int id : {kBoundId, kGeneratedId}) {
        SCOPED_TRACE(id);
        SampleForm form(id);
        std::vector<std::string> opened;
        bool choiceEnabledAfterUntick = true;
        bool tabOrder = false;
        const int answer = Run(form, [&](FormDialog& d) {
            dialogs_qt::FormBinder& b = d.Binder();
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Sample"));
            // Covers the name, count, double, tick and choice in that order, which is the order of
            // the expected "first", "3", "6", "1", "2".
            for (int c = SampleForm::kName; c <= SampleForm::kChoice; ++c)
                opened.push_back(Shown(b.Widget(c)));
            tabOrder = NextTabStop(b.Widget(SampleForm::kName)) == b.Widget(SampleForm::kCount);
            Retype(d, SampleForm::kName, QStringLiteral("second"));
            Retype(d, SampleForm::kCount, QStringLiteral("7"));
            EXPECT_EQ(Shown(b.Widget(SampleForm::kDouble)), "14") << "the label follows the typing";
            Choose(d, SampleForm::kChoice, 1);
            qobject_cast<QCheckBox*>(b.Widget(SampleForm::kTicked))->click();
            // Unticking disables the choice, but the index 1 chosen just before is still committed
            // on OK.
            choiceEnabledAfterUntick = b.Widget(SampleForm::kChoice)->isEnabled();
            ButtonOf(&d, QStringLiteral("OK"))->click();
        });
        EXPECT_EQ(opened, (std::vector<std::string>{"first", "3", "6", "1", "2"}));
        EXPECT_TRUE(tabOrder);
        EXPECT_FALSE(choiceEnabledAfterUntick);
        EXPECT_EQ(answer, dialogs::ButtonOk);
        EXPECT_EQ(form.name, "second");
        EXPECT_EQ(form.count, 7);
        EXPECT_EQ(form.ticked, 0);
        EXPECT_EQ(form.choice, 1);
        EXPECT_EQ(form.cancels, 0);
    }
}

TEST_F(QtDialogLauncherTest, RefusalKeepsTheDialogOnItsControlAndCancelRestores) {
    // Each way of leaving the dialog has to give the same result: ButtonCancel as the answer and
    // exactly one call of OnCancel.
    const std::vector<std::pair<const char*, std::function<void(FormDialog&)>>> cancels = {
        {"Cancel", [](FormDialog& d) { ButtonOf(&d, QStringLiteral("Cancel"))->click(); }},
        {"Escape", [](FormDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](FormDialog& d) { d.close(); }},
    };
    for (const int id : {kBoundId, kGeneratedId})
        for (const auto& [how, cancel] : cancels) {
            SCOPED_TRACE(std::to_string(id) + " " + how);
            SampleForm form(id);
            QString said;
            bool openAfterRefusal = false;
            QWidget* focused = nullptr;
            QWidget* countBox = nullptr;
            const int answer = Run(form, [&](FormDialog& d) {
                countBox = d.Binder().Widget(SampleForm::kCount);
                Retype(d, SampleForm::kName, QStringLiteral("edited"));
                Retype(d, SampleForm::kCount, QStringLiteral("99"));
                // Must exist before Enter is pressed, since the refusal's message box would
                // otherwise hold up the test with nobody to answer it.
                dialog_test::MessageBoxAnswerer answerer;
                // Enter presses the default button, OK.
                QTest::keyClick(d.Binder().Widget(SampleForm::kName), Qt::Key_Return);
                // Joining the texts makes a second, unexpected message fail the comparison as
                // well.
                said = answerer.said.join(QLatin1Char('|'));
                openAfterRefusal = d.isVisible();
                focused = d.focusWidget();
                cancel(d);
            });
            EXPECT_EQ(said, QStringLiteral("Please enter an integer between 1 and 10."));
            EXPECT_TRUE(openAfterRefusal);
            // Enter was pressed in the name box, so the focus has moved to the refused control.
            // Only the addresses are compared; neither pointer is followed after the dialog has
            // closed.
            EXPECT_EQ(focused, countBox);
            EXPECT_EQ(answer, dialogs::ButtonCancel);
            EXPECT_EQ(form.cancels, 1);
            EXPECT_EQ(form.name, "first");
            EXPECT_EQ(form.count, 3);
            std::string reopened;
            Run(form,
                [&](FormDialog& d) { reopened = Shown(d.Binder().Widget(SampleForm::kName)); });
            EXPECT_EQ(reopened, "first");
        }
}

TEST_F(QtDialogLauncherTest, ButtonsFollowTheFormAndHelpShowsItsTopic) {
    SampleForm form(kBoundId);
    QString afterMore;
    bool moreShownTicked = false, moreShownUnticked = true;
    Run(form, [&](FormDialog& d) {
        QAbstractButton* more = ButtonOf(&d, QStringLiteral("More"));
        // Asks whether the button would show with its dialog, which depends on the form's IsShown
        // and not on the state of the window itself.
        moreShownTicked = more->isVisibleTo(&d);
        more->click();
        afterMore = qobject_cast<QLineEdit*>(d.Binder().Widget(SampleForm::kName))->text();
        ButtonOf(&d, QStringLiteral("&Help"))->click();
        // A shortcut reaches only the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(&d, Qt::Key_F1);
        qobject_cast<QCheckBox*>(d.Binder().Widget(SampleForm::kTicked))->click();
        moreShownUnticked = more->isVisibleTo(&d);
        d.reject();
    });
    EXPECT_TRUE(moreShownTicked);
    EXPECT_FALSE(moreShownUnticked);
    EXPECT_EQ(afterMore, QStringLiteral("more")) << "a button's changes are shown";
    // One entry comes from the Help button and one from F1; both must pass on the form's HelpId.
    EXPECT_EQ(topics, (std::vector<unsigned>{0x10000 + 4242, 0x10000 + 4242}));
}

TEST_F(ShellFixture, TheDesktopInstallsTheProgramLauncher) {
    Start(false);
    EXPECT_NE(dynamic_cast<dialogs_qt::QtDialogLauncher*>(&dialogs::ProgramLauncher()), nullptr);
    Stop();
    // Headless again: every dialog is cancelled without a window.
    SampleForm form(kBoundId);
    EXPECT_EQ(dialogs::ProgramLauncher().Run(form), dialogs::ButtonCancel);
    EXPECT_EQ(form.cancels, 1);
}
