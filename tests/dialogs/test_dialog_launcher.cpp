#include "dialogs/DialogLauncher.h"

#include "support/FakeLauncher.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using dialogs::ButtonCancel;
using dialogs::ButtonHelp;
using dialogs::ButtonOk;
using dialogs::FieldReader;
using dialogs::FieldTable;
using dialogs::FormResult;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::Step;

namespace {

enum { kLength = 1001, kCount = 1002, kHidden = 1003, kMore = 1004, kNested = 1005 };

// A length kept in metres and shown in millimetres, a count, a hidden box,
// a button that opens a nested dialog and one that changes the texts.
class LengthForm : public dialogs::Form {
public:
    float length = 0.001f; // metres
    int count = 3;
    int inits = 0;
    int cancels = 0;
    LengthForm* nested = nullptr;
    int nestedAnswer = 0;

    std::string lengthText, countText, hiddenText;

    int DialogId() const override { return 500; }
    std::string Title() const override { return "Length"; }
    unsigned HelpId() const override { return 0x10000 + 500; }
    void BindFields(FieldTable& t) override {
        t.Text(kLength, lengthText);
        t.Text(kCount, countText);
        t.Text(kHidden, hiddenText);
    }
    void OnInit() override {
        ++inits;
        lengthText = dialogs::FormatNumber(static_cast<float>(length * 1000.0));
        countText = dialogs::FormatInteger(count);
    }
    FormResult OnOk() override {
        FieldReader r;
        float mm = 0;
        int n = 0;
        r.Number(kLength, lengthText, 0, 1e11, mm);
        r.Integer(kCount, countText, 1, 10, n);
        if (!r.ok()) return r.result();
        length = static_cast<float>(mm / 1000.0);
        count = n;
        return FormResult::Accept();
    }
    void OnCancel() override { ++cancels; }
    FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override {
        if (control == kMore) countText = "10";
        if (control == kNested && nested) nestedAnswer = launcher.Run(*nested);
        return FormResult::Accept();
    }
    bool IsShown(int control) const override { return control != kHidden; }
};

} // namespace

TEST(DialogLauncher, OkStoresAcceptedValuesAndCancelKeepsTheOldOnes) {
    FakeUi ui;
    FakeLauncher launcher;
    LengthForm form;

    launcher.Answer({{kLength, "2.5"}, {kCount, "7"}});
    EXPECT_EQ(launcher.Run(form), ButtonOk);
    EXPECT_FLOAT_EQ(form.length, 0.0025f);
    EXPECT_EQ(form.count, 7);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].dialogId, 500);
    EXPECT_EQ(launcher.opened[0].shown.at(kLength), "1");
    EXPECT_EQ(launcher.opened[0].shown.at(kCount), "3");

    // Typed, then cancelled: the stored values stay, and the next opening
    // shows them again.
    launcher.Answer({{kLength, "9"}}, ButtonCancel);
    EXPECT_EQ(launcher.Run(form), ButtonCancel);
    EXPECT_EQ(launcher.Run(form), ButtonCancel); // no script: cancelled
    EXPECT_FLOAT_EQ(form.length, 0.0025f);
    EXPECT_EQ(launcher.opened[2].shown.at(kLength), "2.5");
    EXPECT_EQ(form.inits, 3);
    EXPECT_EQ(form.cancels, 2);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DialogLauncher, ARefusalIsShownAndTheDialogStaysOpenWithNothingStored) {
    FakeUi ui;
    FakeLauncher launcher;
    LengthForm form;

    // A good length with a bad count stores neither; fixing the count then
    // stores both.
    launcher.scripts.push_back(
        {Step{{{kLength, "4"}, {kCount, "11"}}, ButtonOk}, Step{{{kCount, "10"}}, ButtonOk}});
    EXPECT_EQ(launcher.Run(form), ButtonOk);
    ASSERT_EQ(launcher.refusals.size(), 1u);
    EXPECT_EQ(launcher.refusals[0].control, kCount);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between 1 and 10.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
    EXPECT_FLOAT_EQ(form.length, 0.004f);
    EXPECT_EQ(form.count, 10);

    // Refused and then left: cancelled, nothing stored.
    launcher.Answer({{kLength, "-1"}});
    EXPECT_EQ(launcher.Run(form), ButtonCancel);
    EXPECT_FLOAT_EQ(form.length, 0.004f);
    EXPECT_EQ(ui.messages.back().text, "Please enter a number between 0 and 1e+11.");
}

TEST(DialogLauncher, ButtonsHelpAndNestedDialogs) {
    FakeUi ui;
    FakeLauncher launcher;
    LengthForm outer, inner;
    outer.nested = &inner;

    // Help shows the topic; a button changes a text; a nested dialog takes
    // the next script; the outer dialog then closes with OK.
    launcher.scripts.push_back(
        {Step{{}, ButtonHelp}, Step{{}, kMore}, Step{{}, kNested}, Step{{}, ButtonOk}});
    launcher.Answer({{kCount, "5"}});
    EXPECT_EQ(launcher.Run(outer), ButtonOk);
    EXPECT_EQ(ui.helpTopics, std::vector<unsigned>{0x10000 + 500});
    EXPECT_EQ(outer.count, 10);
    EXPECT_EQ(outer.nestedAnswer, ButtonOk);
    EXPECT_EQ(inner.count, 5);
    EXPECT_EQ(launcher.opened.size(), 2u);
}
