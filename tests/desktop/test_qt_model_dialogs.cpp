// The model dialogs of job parameters, absorbing faces, comment, boundary
// conditions, materials and the material library, opened on the example
// model in the desktop as their commands open them: what each control shows
// comes from the document, what is typed reaches it on OK, Cancel leaves it,
// and the message boxes on the way are real and answered.
#include "dialogs/BoundaryConditionForm.h"
#include "dialogs/CommentForm.h"
#include "dialogs/InfiniteBoundaryForm.h"
#include "dialogs/JobParametersForm.h"
#include "dialogs/MaterialLibrary.h"
#include "dialogs/MaterialLibraryForm.h"
#include "dialogs/MaterialPropertyForm.h"
#include "dialogs/MaterialQuantities.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "engine/NodeFlags.h"

#include "DesktopTestSupport.h"
#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using desktop_test::ShellFixture;
using dialogs_qt::FormDialog;

namespace {

// Takes the place of a title in a step. Matches then goes by the window's class and does not
// compare its title at all.
constexpr const char* kFileChooser = "(file chooser)";

// Acts on the modal windows as they come up, in order: each step waits for
// a window of its title (kFileChooser: Qt's file dialog) and runs from the
// event loop, so that it may press a button that opens a further window,
// which the next steps take while it waits. A window no step expects is
// closed after a while, as a failure, so that nothing waits for ever.
class DialogScript {
public:
    using Act = std::function<void(QWidget*)>;
    // Polling starts at once, so a script has to be built before the call that opens its first
    // window: that call returns only when the window has closed. The timer is a member, so it
    // stops with the script's scope and cannot fire into a script that is gone.
    explicit DialogScript(std::vector<std::pair<QString, Act>> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    // True once every step has been started. The tests read it after the dialog call has returned,
    // so that a window that never came up is noticed.
    bool Done() const { return m_next == m_steps.size(); }

private:
    static bool Matches(QWidget* w, const QString& title) {
        if (title == QLatin1String(kFileChooser)) return qobject_cast<QFileDialog*>(w) != nullptr;
        return w->windowTitle() == title;
    }

    void Poll() {
        QWidget* top = QApplication::activeModalWidget();
        // The timer may tick again before a queued step has run; without the pending flag the same
        // step would be queued twice.
        if (m_pending || !top || !top->isVisible()) return;
        // Done is tested first because m_next is one past the last step at the end and must not
        // index the list.
        if (!Done() && Matches(top, m_steps[m_next].first)) {
            m_waited = 0;
            m_pending = true;
            // The flag is cleared and m_next advanced before the act is called. An act that opens
            // a further window returns only when that window has closed, and the polling that goes
            // on meanwhile has to find the next step ready.
            QTimer::singleShot(0, top, [this, top] {
                m_pending = false;
                const Act act = m_steps[m_next++].second;
                act(top);
            });
            return;
        }
        // Only ticks that see a visible modal window fitting no step are counted. At 10 a tick the
        // failure comes on tick 2000, after about 20 seconds; a window that fits sets the count
        // back to zero.
        if ((m_waited += 10) < 20000) return;
        ADD_FAILURE() << "unexpected window '" << top->windowTitle().toStdString() << "'";
        m_waited = 0;
        // Rejecting the window lets the call that waits on it return, so the test goes on to its
        // checks instead of hanging.
        if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
    }

    std::vector<std::pair<QString, Act>> m_steps;
    std::size_t m_next = 0;
    bool m_pending = false;
    int m_waited = 0;
    QTimer m_timer;
};

FormDialog* Dialog(QWidget* w) {
    auto* d = qobject_cast<FormDialog*>(w);
    EXPECT_NE(d, nullptr) << w->windowTitle().toStdString();
    return d;
}

// What the widget of a control shows: a text, or "1" / "0" for a check box.
// Every control shows what its form member holds.
std::string Shown(QWidget* top, int control) {
    return dialog_test::Shown(Dialog(top)->Binder().Widget(control));
}

std::vector<std::string> ShownAll(QWidget* top, const std::vector<int>& controls) {
    // The check is given the whole dialog and not the listed controls, so a stale control that a
    // test does not list can be reported too.
    EXPECT_EQ(dialog_test::Mismatches(*Dialog(top)), std::vector<int>{})
        << "controls that do not show their member in " << top->windowTitle().toStdString();
    std::vector<std::string> shown;
    for (int c : controls) shown.push_back(Shown(top, c));
    return shown;
}

// Types a text over what a control shows, as a user does.
void Type(QWidget* top, int control, const QString& text) {
    QWidget* w = Dialog(top)->Binder().Widget(control);
    // An editable combo box takes its typing through its line edit, so from here on it is handled
    // like a plain edit box.
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setFocus();
        // With everything selected, the first key replaces the old text. Otherwise a "9" typed
        // into a box showing "3" would be added to the 3.
        e->selectAll();
        QTest::keyClicks(e, text);
        return;
    }
    auto* p = qobject_cast<QPlainTextEdit*>(w);
    ASSERT_NE(p, nullptr) << control;
    p->setFocus();
    p->selectAll();
    // A line break has to be typed as the Return key, so the text is sent line by line: "a new
    // comment\nin two lines" becomes two runs of keys with one Return between them.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(p, Qt::Key_Return);
        QTest::keyClicks(p, lines[i]);
    }
}

void TypeAll(QWidget* top, const std::vector<int>& controls, const std::vector<QString>& texts) {
    // Pairs the two lists by position, so texts needs an entry for each control. The controls are
    // typed into in list order, and the form sees the edits in that order.
    for (std::size_t i = 0; i < controls.size(); ++i) Type(top, controls[i], texts[i]);
}

// Turns the box over and does not set it: a box that is ticked already ends up unticked.
void Tick(QWidget* top, int control) {
    qobject_cast<QCheckBox*>(Dialog(top)->Binder().Widget(control))->click();
}

// Clicks the visible button whose text, without its mnemonic, is `text`.
void Click(QWidget* top, const QString& text) {
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
        if (b->text().remove(QLatin1Char('&')) == text && b->isVisible()) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in "
                  << top->windowTitle().toStdString();
}

// A message box: its text kept, then a button clicked.
DialogScript::Act Answer(QStringList& said, const QString& button) {
    // The list is captured by reference and must outlive the script; the button text is copied. A
    // box without the label adds an empty string, so the number of entries still equals the number
    // of boxes answered.
    return [&said, button](QWidget* box) {
        auto* text = box->findChild<QLabel*>(QStringLiteral("text"));
        said << (text ? text->text() : QString());
        Click(box, button);
    };
}

class ModelDialogs : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Start();
        ASSERT_NE(Model(), nullptr);
        // Starts each test with an unmodified document, so that IsModified later tells whether a
        // dialog changed it.
        Model()->SetModifiedFlag(false);
    }
    dialogs::DialogLauncher& Launcher() { return dialogs::ProgramLauncher(); }
};

// The job dialog's boxes in their order.
const std::vector<int> kJobBoxes = {
    dialogs::kJobTimeStepScale, dialogs::kJobMaxFreq,     dialogs::kJobMinWaveLength,
    dialogs::kJobDuration,      dialogs::kJobDispFreq,    dialogs::kJobPointPerCycle,
    dialogs::kJobDispType,      dialogs::kJobDispScale,   dialogs::kJobInterfaceBright,
    dialogs::kJobSaveFreq,      dialogs::kJobThreadTotal, dialogs::kJobCMax,
    dialogs::kJobDumpFirst,     dialogs::kJobDumpLast,    dialogs::kJobDumpInterval,
};

} // namespace

TEST_F(ModelDialogs, JobParametersAbsorbingFacesAndComment) {
    CDornoDoc& doc = *Model();
    // The document's units differ from those in the boxes: 3e6 is shown as "3", 0.002 as "2" and
    // 2e-5 as "20". The checks after OK cover the way back, where a typed "1.5" becomes 0.0015.
    JobParameterValues v;
    v.timeStepScale = 0.5f;
    v.maxFreq = 3e6f;
    v.minWaveLength = 0.002f;
    v.duration = 2e-5f;
    v.dispFreq = 4;
    v.pointPerCycle = 12;
    v.dispType = "U and V";
    v.dispScale = 2.5f;
    v.interfaceBright = 70;
    v.saveFreq = 6;
    v.threadTotal = 3;
    v.cMaxK = 40;
    v.dumpFirst = 10;
    v.dumpLast = 90;
    v.dumpInterval = 20;
    doc.SetJobParameters(v);
    doc.SetModifiedFlag(false);

    // Cancel leaves the values; OK takes every box, the thread total capped
    // at 8 with its message.
    std::vector<std::string> opened;
    QStringList said;
    {
        DialogScript script({
            {"Job Parameters",
             [&](QWidget* d) {
                 // The boxes are read before anything is typed, so the list holds what the
                 // document supplied.
                 opened = ShownAll(d, kJobBoxes);
                 Type(d, dialogs::kJobMaxFreq, "9");
                 Click(d, "Cancel");
             }},
        });
        dialogs::RunJobParametersDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"0.5", "3", "2", "20", "4", "12", "U and V", "2.5",
                                                "70", "6", "3", "40", "10", "90", "20"}));
    EXPECT_FLOAT_EQ(doc.m_fMaxFreq, 3e6f);
    EXPECT_FALSE(doc.IsModified());
    {
        DialogScript script({
            {"Job Parameters",
             [&](QWidget* d) {
                 // The texts go with kJobBoxes by position. The eleventh, "12", is the thread
                 // total, the one value that is not stored as typed.
                 TypeAll(d, kJobBoxes,
                         {"0.25", "4", "1.5", "30", "7", "14", "W only", "3.5", "80", "9", "12",
                          "50", "5", "95", "15"});
                 Click(d, "OK");
             }},
            {"Kelvane", Answer(said, "OK")},
        });
        dialogs::RunJobParametersDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    // Exactly one message is expected, because the list is compared as a whole; the Cancel run
    // before it has no message step.
    EXPECT_EQ(said, QStringList{"The maximum thread number is 8. The total thread number is "
                                "reset to 8."});
    JobParameterValues got;
    doc.GetJobParameters(got);
    EXPECT_FLOAT_EQ(got.timeStepScale, 0.25f);
    EXPECT_FLOAT_EQ(got.maxFreq, 4e6f);
    EXPECT_FLOAT_EQ(got.minWaveLength, 0.0015f);
    EXPECT_FLOAT_EQ(got.duration, 3e-5f);
    EXPECT_EQ(got.dispFreq, 7);
    EXPECT_EQ(got.pointPerCycle, 14);
    EXPECT_EQ(got.dispType, "W only");
    EXPECT_FLOAT_EQ(got.dispScale, 3.5f);
    EXPECT_EQ(got.interfaceBright, 80);
    EXPECT_EQ(got.saveFreq, 9);
    EXPECT_EQ(got.threadTotal, 8);
    EXPECT_EQ(got.cMaxK, 50u);
    EXPECT_EQ(got.dumpFirst, 5);
    EXPECT_EQ(got.dumpLast, 95);
    EXPECT_EQ(got.dumpInterval, 15);
    EXPECT_TRUE(doc.IsModified());

    // The absorbing faces: each box its face bit, every one turned over.
    doc.m_nInfiniteBCIndex = FaceMinX | FaceMaxY | FaceMaxZ;
    doc.m_fInfiniteFactor = 0.75f;
    // Cleared again before each dialog; otherwise the change made by the previous one would
    // satisfy the IsModified check that follows.
    doc.SetModifiedFlag(false);
    std::vector<int> faces;
    for (int f = 0; f < 6; ++f) faces.push_back(dialogs::kInfiniteFace + f);
    std::vector<std::string> ticked;
    std::string factor;
    {
        DialogScript script({
            {"Infinite Boundary Condition",
             [&](QWidget* d) {
                 ticked = ShownAll(d, faces);
                 factor = Shown(d, dialogs::kInfiniteFactor);
                 // Every box is clicked once, so the result must be the complement of the starting
                 // set. A box tied to the wrong bit would show up either in the opening state or
                 // in the stored value.
                 for (int f : faces) Tick(d, f);
                 Type(d, dialogs::kInfiniteFactor, "1.5");
                 Click(d, "OK");
             }},
        });
        dialogs::RunInfiniteBoundaryDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    // The boxes stand in the order min and max of X, then Y, then Z. MinX, MaxY and MaxZ therefore
    // tick the boxes at index 0, 3 and 5.
    EXPECT_EQ(ticked, (std::vector<std::string>{"1", "0", "0", "1", "0", "1"}));
    EXPECT_EQ(factor, "0.75");
    EXPECT_EQ(doc.m_nInfiniteBCIndex, FaceMaxX | FaceMinY | FaceMinZ);
    EXPECT_FLOAT_EQ(doc.m_fInfiniteFactor, 1.5f);
    EXPECT_TRUE(doc.IsModified());

    // The comment: lines typed into the text box become the comment.
    doc.m_strComment = "first line\nsecond line";
    doc.SetModifiedFlag(false);
    std::string comment;
    {
        DialogScript script({
            {"Comment",
             [&](QWidget* d) {
                 comment = Shown(d, dialogs::kCommentText);
                 Type(d, dialogs::kCommentText, "a new comment\nin two lines");
                 Click(d, "OK");
             }},
        });
        dialogs::RunCommentDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(comment, "first line\nsecond line");
    EXPECT_EQ(doc.m_strComment, "a new comment\nin two lines");
    EXPECT_TRUE(doc.IsModified());

    // A model whose comment begins with "<AutoDisplay>" shows it once read.
    std::string text = testing_support::ReadFileBytes(model);
    // The 10 characters replaced are the tag and its line break. They are put back with the marker
    // line behind them, so the model's own comment still follows.
    text.replace(text.find("<Comment>\n"), 10, "<Comment>\n<AutoDisplay> Read me first.\n");
    const std::string path = (base / "Data/auto.kvl").string();
    testing_support::WriteFileBytes(path, text);
    std::string shown;
    {
        DialogScript script({
            {"Comment",
             [&](QWidget* d) {
                 shown = Shown(d, dialogs::kCommentText);
                 Click(d, "Cancel");
             }},
        });
        // Here opening the file brings up the comment dialog by itself, so the script has to be
        // waiting before OpenFile is called.
        ASSERT_NE(shell->OpenFile(path), nullptr);
        EXPECT_TRUE(script.Done());
    }
    // Tests for a prefix: a search that may only match at position 0 returns 0 when the text
    // begins with the line. The rest of the comment is left open.
    EXPECT_EQ(shown.rfind("<AutoDisplay> Read me first.\n", 0), 0u) << shown;
}

TEST_F(ModelDialogs, BoundaryConditionPlacedOnAFaceAndByItsCorners) {
    // The example block is 24 x 8 x 16 mm and has no boundary condition.
    using namespace dialogs;
    CDornoDoc& doc = *Model();
    const std::vector<int> boxes = {kListNumber, kListName,  kBcLocation,     kBcHSize, kBcVSize,
                                    kBcHOffset,  kBcVOffset, kBcLongitudinal, kBcShear};
    std::vector<std::string> empty, added, chosen, reopened, corners, advanced;
    QStringList said;
    {
        DialogScript script({
            {"Boundary Condition",
             [&](QWidget* d) {
                 empty = ShownAll(d, boxes);
                 Click(d, "Add");
                 added = ShownAll(d, boxes);
                 Type(d, kListName, "Bottom");
                 // The sizes and offsets are typed while the location is still "Min. X", so that
                 // the change of face afterwards shows whether they are kept.
                 TypeAll(d, {kBcHSize, kBcVSize, kBcHOffset, kBcVOffset}, {"4", "2", "1", "0.5"});
                 Tick(d, kBcLongitudinal);
                 Tick(d, kBcShear);
                 // The location list closed on "Min. Y".
                 auto* combo = qobject_cast<QComboBox*>(Dialog(d)->Binder().Widget(kBcLocation));
                 // The choice is made through the popup and the Return key, as a user makes it,
                 // because the question about the whole face belongs to the list closing. What
                 // follows the answer is a separate step, which cannot start before the question
                 // has been dealt with.
                 combo->showPopup();
                 combo->view()->setCurrentIndex(
                     combo->model()->index(combo->findText("Min. Y"), 0));
                 QTest::keyClick(combo->view(), Qt::Key_Return);
             }},
            // Not the whole face: the rectangle keeps its sizes and offsets.
            {"Kelvane", Answer(said, "No")},
            {"Boundary Condition",
             [&](QWidget* d) {
                 chosen = ShownAll(d, boxes);
                 Click(d, "OK");
             }},
        });
        RunBoundaryConditionDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    // With no item in the list the number is 0, the texts are empty and the numbers show as "0".
    EXPECT_EQ(empty, (std::vector<std::string>{"Boundary Condition No.: 0", "", "", "0", "0", "0",
                                               "0", "0", "0"}));
    // A new item covers the whole "Min. X" face of the block: 8 along y by 16 along z, without
    // offsets. It starts with longitudinal ticked and shear not, and the two clicks reverse that.
    EXPECT_EQ(added, (std::vector<std::string>{"Boundary Condition No.: 1", "New", "Min. X", "8",
                                               "16", "0", "0", "1", "0"}));
    EXPECT_EQ(said, QStringList{"Do you want to cover the entire face with this BC?"});
    EXPECT_EQ(chosen, (std::vector<std::string>{"Boundary Condition No.: 1", "Bottom", "Min. Y",
                                                "4", "2", "1", "0.5", "0", "1"}));
    ASSERT_EQ(doc.m_BoundaryConditions.Count(), 1);
    const CBoundaryCondition& bc = doc.m_BoundaryConditions[0];
    EXPECT_EQ(bc.m_strName, "Bottom");
    // H along z from 5 to 9 mm, V along x from 10.5 to 12.5 mm.
    const float expected[4][3] = {{10.5f, 0, 5}, {12.5f, 0, 5}, {12.5f, 0, 9}, {10.5f, 0, 9}};
    // An offset is the face's centre minus the rectangle's centre. Along z the centre is 8, so
    // offset 1 puts it at 7 and size 4 spans 5 to 9; along x it is 12 - 0.5 = 11.5, and size 2
    // spans 10.5 to 12.5. The corners are stored in metres, hence the factor 1000.
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(bc.m_fCorners[p][a] * 1000, expected[p][a], 1e-4) << p << " " << a;
    EXPECT_EQ(bc.m_nLModeFixed, 0);
    EXPECT_EQ(bc.m_nSModeFixed, 1);
    EXPECT_TRUE(doc.IsModified());

    // Again: the item as stored; the advanced dialog's corners, a refused
    // number on the way, and Cancel, which leaves the list.
    const std::vector<int> points = {kAdvancedPoint + 0, kAdvancedPoint + 1, kAdvancedPoint + 2,
                                     kAdvancedPoint + 6, kAdvancedPoint + 7, kAdvancedPoint + 8};
    // Both are used for an identity check only, after the dialog has closed, and must not be
    // followed there.
    QWidget* focused = nullptr;
    QWidget* hSize = nullptr;
    {
        DialogScript script({
            {"Boundary Condition",
             [&](QWidget* d) {
                 reopened = ShownAll(d, boxes);
                 Click(d, "Advanced");
                 // Click returns only after the advanced dialog has been closed, so the boxes
                 // already show the rectangle worked out from its corners.
                 advanced = ShownAll(d, boxes);
                 hSize = Dialog(d)->Binder().Widget(kBcHSize);
                 Type(d, kBcHSize, "four");
                 Click(d, "Apply");
                 // Read once the message box has been answered and before Cancel, while the dialog
                 // still has a focus of its own.
                 focused = Dialog(d)->focusWidget();
                 Click(d, "Cancel");
             }},
            {"Advanced Boundary Condition",
             [&](QWidget* d) {
                 corners = ShownAll(d, points);
                 // A rectangle on the top face: x from 2 to 6, y from 1 to 3.
                 const float top[4][3] = {{2, 1, 16}, {2, 3, 16}, {6, 3, 16}, {6, 1, 16}};
                 // Each corner takes three controls in a row for x, y and z, so corner 2 begins at
                 // kAdvancedPoint + 6. That is why the list of points above reads two opposite
                 // corners.
                 for (int p = 0; p < 4; ++p)
                     for (int a = 0; a < 3; ++a)
                         Type(d, kAdvancedPoint + 3 * p + a, QString::number(top[p][a]));
                 Click(d, "OK");
             }},
            {"Kelvane", Answer(said, "OK")},
        });
        RunBoundaryConditionDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(reopened, chosen);
    EXPECT_EQ(corners, (std::vector<std::string>{"10.5", "0", "5", "12.5", "0", "9"}));
    // The typed corners lie at z 16 and so give "Max. Z". Their centre is x 4, y 2 against the
    // face's 12 and 4, which makes the offsets 8 and 2 with sizes 4 and 2.
    EXPECT_EQ(advanced, (std::vector<std::string>{"Boundary Condition No.: 1", "Bottom", "Max. Z",
                                                  "4", "2", "8", "2", "0", "1"}));
    // Entry 0 is still the question from the first script. Reading with value gives an empty
    // string if the second message never came, where an index out of range would be an error.
    EXPECT_EQ(said.value(1), QStringLiteral("Please enter a number."));
    EXPECT_EQ(focused, hSize) << "a refused number keeps the focus on its box";
    // The corners accepted in the advanced dialog lived only in the open form; after Cancel the
    // document still has the first rectangle.
    EXPECT_NEAR(doc.m_BoundaryConditions[0].m_fCorners[0][0] * 1000, 10.5, 1e-4);
}

TEST_F(ModelDialogs, MaterialPropertyDerivesWhatItShowsAndStoresWhatIsTyped) {
    using namespace dialogs;
    CDornoDoc& doc = *Model();
    ASSERT_EQ(doc.m_Materials.Count(), 1);
    {
        CMaterialProperty& m = doc.m_Materials[0];
        m.m_strName = "Plastic";
        m.m_fDensity = 1000;
        m.m_fLambda = 2e9f;
        m.m_fMu = 1e9f;
        m.m_nGrayLevel = 7;
        m.m_fEta = 0.3f;
        m.m_fPhi = 0.1f;
    }
    // Taken before the dialog runs, because OK overwrites this material with the values for
    // "Glass".
    const MaterialTexts undamped = DeriveMaterialTexts(doc.m_Materials[0], 1e6f);
    std::vector<int> boxes = {kListNumber, kListName,   kMatDensity, kMatLambda, kMatMu,
                              kMatGray,    kMatDamping, kMatEta,     kMatPhi,    kMatFrequency};
    for (int i = 0; i < kMaterialTextCount; ++i) boxes.push_back(MaterialTextControl(i));
    std::vector<std::string> opened;
    std::string dampedAlpha, libraryShown;
    QStringList said;
    {
        DialogScript script({
            {"Material Property",
             [&](QWidget* d) {
                 opened = ShownAll(d, boxes);
                 libraryShown = Dialog(d)->Binder().Widget(kMatLibrary)->isVisible() ? "1" : "0";
                 // Damping re-derives at once; the list changes at OK.
                 Tick(d, kMatDamping);
                 dampedAlpha = Shown(d, MaterialTextControl(kTextAlphaL));
                 // The question is answered "No" while this click waits, so the typing that
                 // follows still goes to the same, only material.
                 Click(d, "Delete");
                 TypeAll(d,
                         {kListName, kMatDensity, kMatLambda, kMatMu, kMatGray, kMatEta, kMatPhi,
                          kMatFrequency},
                         {"Glass", "2500", "3000", "2000", "9", "0.5", "2", "2"});
                 Click(d, "OK");
             }},
            {"Kelvane", Answer(said, "No")},
        });
        RunMaterialPropertyDialog(doc, Launcher());
        EXPECT_TRUE(script.Done());
    }
    // The display frequency outlives the dialog. It is read for the check below and then put back
    // to 1e6, so that a later dialog in the same process does not open with the typed 2 MHz.
    const float frequency = DisplayFrequency();
    SetDisplayFrequency(1e6f);
    // The derived texts as the form words them, at the opening's 1 MHz.
    std::vector<std::string> expected = {
        "Material No.: 1", "Plastic", "1000", "2000", "1000", "7", "0", "0.3", "0.3", "1"};
    for (const std::string& t : undamped.text) expected.push_back(t);
    EXPECT_EQ(opened, expected);
    // Ten box texts come before the derived ones, so index 10 is the first of those. The speed is
    // the root of (lambda + 2 mu) / density: 4e9 / 1000 is 4e6, and its root is 2000.
    EXPECT_EQ(expected[10], "VL = 2000 (m/s)");
    EXPECT_EQ(libraryShown, "1");
    EXPECT_NE(dampedAlpha, "AlphaL = 0 (dB/cm)");
    EXPECT_EQ(said, QStringList{"Are you sure you want to delete Material 'Plastic'?"});
    ASSERT_EQ(doc.m_Materials.Count(), 1);
    const CMaterialProperty& m = doc.m_Materials[0];
    EXPECT_EQ(m.m_strName, "Glass");
    EXPECT_FLOAT_EQ(m.m_fDensity, 2500);
    EXPECT_FLOAT_EQ(m.m_fLambda, 3e9f);
    EXPECT_FLOAT_EQ(m.m_fMu, 2e9f);
    EXPECT_EQ(m.m_nGrayLevel, 9);
    EXPECT_EQ(m.m_nDamping, 1);
    EXPECT_FLOAT_EQ(m.m_fEta, 0.5f);
    // The phi box shows the stored value plus two thirds of eta. On opening, 0.1 + 0.3 * 2 / 3
    // gives "0.3"; on OK, the typed 2 with eta 0.5 is stored as about 1.667.
    EXPECT_NEAR(m.m_fPhi, 2 - 0.5 * 2 / 3, 1e-6);
    EXPECT_FLOAT_EQ(frequency, 2e6f);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ModelDialogs, MaterialLibraryAddsToTheModelAndSaves) {
    using namespace dialogs;
    namespace fs = std::filesystem;
    CDornoDoc& doc = *Model();
    fs::copy_file(fs::path(KELVANE_BUILD_DIR) / "Library/Standard.mpd",
                  base / "Library/Standard.mpd");
    MaterialLibrary library;
    // The library reads from the test's own folder, into which the standard file was copied, so
    // saving leaves the build's file alone.
    library.m_strFolder = (base / "Library").string();
    const std::string saved = (base / "Library/Mine.mpd").string();
    // The file name and page label come first, then a tick box and a name for each of the four
    // rows, which makes ten texts in all.
    std::vector<int> page = {kLibFileName, kLibPage};
    for (int j = 0; j < 4; ++j) {
        page.push_back(kLibSelect + j);
        page.push_back(kLibName + j);
    }
    std::vector<std::string> opened, afterAdd;
    std::string shownAfter;
    QStringList said;
    {
        DialogScript script({
            {"Material Property", [&](QWidget* d) { Click(d, "Library"); }},
            {"Material Library",
             [&](QWidget* d) {
                 opened = ShownAll(d, page);
                 Tick(d, kLibSelect + 0);
                 Tick(d, kLibSelect + 1);
                 // Renames the third material without ticking it, so the new name belongs to the
                 // library and must not bring Steel into the model.
                 Type(d, kLibName + 2, "Steel 304");
                 // Water is added; the model has an Aluminium already.
                 Click(d, "Add to Model");
                 afterAdd = ShownAll(d, page);
                 // This opens the file chooser. The step for it comes after the one for the
                 // refusal message, since the script takes windows strictly in the order listed.
                 Click(d, "Save");
                 Click(d, "OK");
             }},
            {"Info", Answer(said, "OK")},
            {kFileChooser,
             [&](QWidget* w) {
                 desktop_test::AcceptFileDialog(qobject_cast<QFileDialog*>(w),
                                                QString::fromStdString(saved));
             }},
            {"Material Property",
             [&](QWidget* d) {
                 shownAfter = Shown(d, kListName);
                 Click(d, "OK");
             }},
        });
        RunMaterialPropertyDialog(doc, Launcher(), library);
        EXPECT_TRUE(script.Done());
    }
    const std::string standard = (base / "Library/Standard.mpd").string();
    // The file holds three materials, so the fourth row has an empty name.
    EXPECT_EQ(opened, (std::vector<std::string>{standard, "Material From No.: 1", "0", "Water", "0",
                                                "Aluminium", "0", "Steel", "0", ""}));
    EXPECT_EQ(said, QStringList{"Item 'Aluminium' can not be added"});
    // Adding clears both ticks, that of the refused Aluminium included, and the renamed third row
    // stays as typed.
    EXPECT_EQ(afterAdd, (std::vector<std::string>{standard, "Material From No.: 1", "0", "Water",
                                                  "0", "Aluminium", "0", "Steel 304", "0", ""}));
    // Back in the property dialog the list has moved on to the material just added.
    EXPECT_EQ(shownAfter, "Water");
    ASSERT_EQ(doc.m_Materials.Count(), 2);
    EXPECT_EQ(doc.m_Materials[1].m_strName, "Water");
    EXPECT_EQ(library.Items()[2].m_strName, "Steel 304");
    // The file saved reads back with the renamed material.
    MaterialLibrary reread;
    // A fresh library is used so that the name can only come from the file and not from what the
    // first one holds in memory.
    ASSERT_EQ(reread.ReadLibraryFile(saved, Launcher()), 1);
    ASSERT_EQ(reread.Items().Count(), 3);
    EXPECT_EQ(reread.Items()[2].m_strName, "Steel 304");
}
