// The plot options and the batch job dialogs on the desktop: what each
// control shows, what typing and the buttons do to the curve store and the
// job list, and a whole batch run from the dialog in the desktop.
#include "app/BatchRunner.h"
#include "app/MultiJobsForm.h"
#include "app/PlotOptionsForm.h"
#include "app/RunMultiJobs.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "platform/qt/QtUi.h"
#include "support/ModelBuilders.h"
#include "support/PlotStores.h"
#include "support/TempDir.h"

#include "DialogTestSupport.h"
#include "ShellFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dialog_test;
using testing_support::FillStore;
using testing_support::SampledCurve;

namespace {

// Gives the tests a Qt user interface and a launcher. The platform layer holds a pointer to the
// member `ui`, so TearDown clears it before the fixture is destroyed.
class PlotDialogs : public ::testing::Test {
protected:
    void SetUp() override { platform::SetUi(&ui); }
    void TearDown() override { platform::SetUi(nullptr); }

    platform::QtUi ui;
    dialogs_qt::QtDialogLauncher launcher;
};

// Three receiver curves and settings unlike the defaults.
void FillReceiverStore(CPlotData& p) {
    auto ramp = [](int j) { return 0.1 * j; };
    // The first two curves share the name "Probe" and differ in the prefix. The delete test relies
    // on this: deleting "Probe" removes both and leaves "L - Bottom".
    FillStore(p, {SampledCurve(8, 0.0f, 1e-7f, ramp, "L - Probe"),
                  SampledCurve(8, 0.0f, 1e-7f, ramp, "T - Probe"),
                  SampledCurve(8, 0.0f, 1e-7f, ramp, "L - Bottom")});
    // Hides the second curve and not the first, so the Disable box has to follow the curve chosen
    // in the legend.
    p.m_pHidden[1] = 1;
    p.m_strMainTitle = "Echo";
    p.m_strXTitle = "t";
    p.m_strYTitle = "u";
    // The automatic ends are crossed, minimum on x and maximum on y, so a mix-up of axes or ends
    // shows in the texts.
    p.m_bXMinAuto = 1;
    p.m_bXMaxAuto = 0;
    p.m_fXMax = 2.5e-7f;
    p.m_bYMinAuto = 0;
    p.m_fYMin = -2.5f;
    p.m_bYMaxAuto = 1;
    p.m_fXScale = 1e-6f;
    p.m_fYScale = 0.5f;
    p.m_nXTicks = 7;
    p.m_nYTicks = 3;
    p.m_bXGrid = 1;
    p.m_bYGrid = 0;
}

} // namespace

TEST_F(PlotDialogs, PlotOptionsShowTypeAndStoreEveryControl) {
    using namespace app;
    CDornoDoc doc;
    // A reference into the document, so the checks after OK read the store that the dialog wrote
    // to.
    CPlotData& p = doc.m_PlotReceiver;
    FillReceiverStore(p);

    // What opens, for the receiver plot and for the spectrum (no Insert).
    for (const char kind : {'r', 'f'}) {
        SCOPED_TRACE(kind);
        CPlotData& store = *PlotStoreOfKind(doc, kind);
        // Gives the spectrum the same contents, so that one list of expected texts serves both
        // kinds.
        if (kind == 'f') store.CopyFrom(p);
        std::vector<std::string> shown;
        std::vector<int> wrong;
        bool insertShown = false;
        QString title;
        WhenDialog([&](FormDialog& d) {
            title = d.windowTitle();
            wrong = Mismatches(d);
            // The texts are collected in this order, and the expected list below has to follow it.
            for (int c : {kPlotMainTitle, kPlotXTitle, kPlotYTitle, kPlotXMin, kPlotXMax, kPlotYMin,
                          kPlotYMax, kPlotXScale, kPlotYScale, kPlotXTicks, kPlotYTicks, kPlotXGrid,
                          kPlotYGrid, kPlotLegend, kPlotDisable})
                shown.push_back(Shown(d.Binder().Widget(c)));
            insertShown = d.Binder().Widget(kPlotInsert)->isVisibleTo(&d);
            // Closes without storing anything, so the next part starts from the same settings.
            d.reject();
        });
        OpenPlotOptions(doc, kind, launcher);
        EXPECT_EQ(title, QStringLiteral("Plot Options"));
        EXPECT_TRUE(wrong.empty());
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"Echo", "t", "u", "Auto", "2.5e-07", "-2.5", "Auto",
                                            "1e-06", "0.5", "7", "3", "1", "0", "L - Probe", "0"}));
        EXPECT_EQ(insertShown, kind == 'r');
    }

    // Typing into every control, then OK.
    WhenDialog([&](FormDialog& d) {
        Retype(d, kPlotMainTitle, QStringLiteral("Pulse"));
        Retype(d, kPlotXTitle, QStringLiteral("time"));
        Retype(d, kPlotYTitle, QStringLiteral("amp"));
        Retype(d, kPlotXMin, QStringLiteral("1e-7"));
        Retype(d, kPlotXMax, QStringLiteral("Auto"));
        Retype(d, kPlotYMin, QStringLiteral("auto")); // not the keyword: the number 0
        Retype(d, kPlotYMax, QStringLiteral("3"));
        Retype(d, kPlotXScale, QStringLiteral("2e-6"));
        Retype(d, kPlotYScale, QStringLiteral("4"));
        Retype(d, kPlotXTicks, QStringLiteral("5"));
        Retype(d, kPlotYTicks, QStringLiteral("9"));
        // Tick toggles: the x grid goes from 1 to 0 and the y grid from 0 to 1.
        Tick(d, kPlotXGrid);
        Tick(d, kPlotYGrid);
        Retype(d, kPlotLegend, QStringLiteral("L - Top"));
        // Acts on the first curve, which is the one the legend shows, and hides it.
        Tick(d, kPlotDisable);
        Click(&d, QStringLiteral("OK"));
    });
    EXPECT_EQ(OpenPlotOptions(doc, 'r', launcher), dialogs::ButtonOk);
    EXPECT_EQ(p.m_strMainTitle, "Pulse");
    EXPECT_EQ(p.m_strXTitle, "time");
    EXPECT_EQ(p.m_strYTitle, "amp");
    EXPECT_EQ(p.m_bXMinAuto, 0);
    // Compared with a tolerance because 1e-7 has no exact float; values such as 0, 3 and 4 have
    // one and are compared exactly.
    EXPECT_FLOAT_EQ(p.m_fXMin, 1e-7f);
    // The word "Auto" turns the automatic end back on in place of the number 2.5e-7.
    EXPECT_EQ(p.m_bXMaxAuto, 1);
    EXPECT_EQ(p.m_bYMinAuto, 0);
    EXPECT_EQ(p.m_fYMin, 0.0f);
    EXPECT_EQ(p.m_bYMaxAuto, 0);
    EXPECT_EQ(p.m_fYMax, 3.0f);
    EXPECT_FLOAT_EQ(p.m_fXScale, 2e-6f);
    EXPECT_EQ(p.m_fYScale, 4.0f);
    EXPECT_EQ(p.m_nXTicks, 5);
    EXPECT_EQ(p.m_nYTicks, 9);
    EXPECT_EQ(p.m_bXGrid, 0);
    EXPECT_EQ(p.m_bYGrid, 1);
    EXPECT_EQ(*p.m_pLegend[0], "L - Top");
    EXPECT_EQ(p.m_pHidden[0], 1);

    // Cancel leaves the store; a refused tick count keeps the dialog open on
    // its box.
    QString refusal;
    // Typed text is taken over as a whole or not at all: the valid title "Lost" is entered along
    // with the tick count 1, and the refusal must keep both out of the store.
    bool focusOnTicks = false;
    WhenDialog([&](FormDialog& d) {
        Retype(d, kPlotMainTitle, QStringLiteral("Lost"));
        Retype(d, kPlotYTicks, QStringLiteral("1"));
        // Must exist before the click on Apply, since the message box opens during that click.
        MessageBoxAnswerer ok;
        Click(&d, QStringLiteral("&Apply"));
        // value(0) gives an empty string when no box appeared, so the check below fails cleanly
        // instead of reading past the end of the list.
        refusal = ok.said.value(0);
        // Read before Cancel, while the dialog is still open and has a focus.
        focusOnTicks = d.focusWidget() == d.Binder().Widget(kPlotYTicks);
        Click(&d, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(OpenPlotOptions(doc, 'r', launcher), dialogs::ButtonCancel);
    EXPECT_EQ(refusal, QStringLiteral("Please enter an integer between 2 and 100."));
    EXPECT_TRUE(focusOnTicks);
    EXPECT_EQ(p.m_strMainTitle, "Pulse");
    EXPECT_EQ(p.m_nYTicks, 9);
}

TEST_F(PlotDialogs, PlotOptionsDeleteAsksAndShowsTheCurvesThatRemain) {
    using namespace app;
    CDornoDoc doc;
    FillReceiverStore(doc.m_PlotReceiver);
    QStringList said;
    std::string legendAfter;
    bool legendEnabled = false, deleteAllEnabled = true;
    WhenDialog([&](FormDialog& d) {
        {
            // Lives in its own block so that it is gone before the answerer for the second
            // question is made; its messages are copied out first.
            MessageBoxAnswerer yes(QStringLiteral("&Yes"));
            Click(&d, QStringLiteral("&Delete"));
            said = yes.said;
        }
        // Read between the two deletions, when the legend should have moved on to a curve that
        // remains.
        legendAfter = Shown(d.Binder().Widget(kPlotLegend));
        {
            MessageBoxAnswerer yes(QStringLiteral("&Yes"));
            Click(&d, QStringLiteral("Delete &All"));
            // Appended, so the final list holds both questions in the order they were asked.
            said += yes.said;
        }
        // No curves: the curve's controls are greyed.
        legendEnabled = d.Binder().Widget(kPlotLegend)->isEnabled();
        deleteAllEnabled = d.Binder().Widget(kPlotDeleteAll)->isEnabled();
        Click(&d, QStringLiteral("OK"));
    });
    OpenPlotOptions(doc, 'r', launcher);
    EXPECT_EQ(said, (QStringList{QStringLiteral("Curve \"Probe\" will be deleted, continue?"),
                                 QStringLiteral("All plot data will be deleted, continue?")}));
    // Both "Probe" curves went with a single deletion; otherwise "T - Probe" would be shown here.
    EXPECT_EQ(legendAfter, "L - Bottom");
    EXPECT_FALSE(legendEnabled);
    EXPECT_FALSE(deleteAllEnabled);
    EXPECT_EQ(doc.m_PlotReceiver.m_nCount, 0);
}

TEST_F(PlotDialogs, MultiJobsRowsPagesAndRun) {
    using namespace app;
    testing_support::TempDir dir;
    // A job list is a header line, one model path per line and a closing line. Twelve jobs do not
    // fit into the ten rows of a page, so a second page is needed.
    std::string text = "<<KelvaneBatchJobList>>\n";
    for (int i = 1; i <= 12; ++i) text += "/m/" + std::to_string(i) + ".kvl\n";
    const std::string list = dir.File("jobs.kvj");
    testing_support::WriteFileBytes(list, text + "<<EndKelvaneBatchJobList>>\n");

    // Outlives the dialogs run over it, so the jobs can be read after Run and the form can be
    // opened again.
    MultiJobsForm form(dir.path().string());
    std::vector<std::string> firstPage, secondPage;
    std::vector<bool> secondPageInUse;
    QString statusFirst, statusSecond, title;
    QStringList said;
    WhenDialog([&](FormDialog& d) {
        title = d.windowTitle();
        AnswerNextFileDialog(QString::fromStdString(list));
        Click(&d, QStringLiteral("&Load"));
        for (int row = 0; row < kJobRows; ++row)
            firstPage.push_back(Shown(d.Binder().Widget(JobPathControl(row))));
        statusFirst = qobject_cast<QLabel*>(d.Binder().Widget(kJobsStatus))->text();
        // Edits in the sixth row and a mark in the first survive the pages.
        Retype(d, JobPathControl(5), QStringLiteral("/m/six.kvl"));
        Tick(d, JobMarkControl(0));
        Click(&d, QStringLiteral("&Down"));
        for (int row = 0; row < kJobRows; ++row)
            secondPage.push_back(Shown(d.Binder().Widget(JobPathControl(row))));
        statusSecond = qobject_cast<QLabel*>(d.Binder().Widget(kJobsStatus))->text();
        // Rows beyond the last job are empty and disabled; on the second page the first two are in
        // use.
        for (int row = 0; row < kJobRows; ++row)
            secondPageInUse.push_back(d.Binder().Widget(JobPathControl(row))->isEnabled());
        // Back to the first page, where the marked job is; the edit in the sixth row has to come
        // through both page changes.
        Click(&d, QStringLiteral("&Up"));
        {
            // The deletion asks first, so the answer has to be ready before the click.
            MessageBoxAnswerer yes(QStringLiteral("&Yes"));
            Click(&d, QStringLiteral("Del Selected"));
            said = yes.said;
        }
        // A row typed just before Run is taken too.
        Retype(d, JobPathControl(1), QStringLiteral("/m/typed.kvl"));
        Click(&d, QStringLiteral("&Run"));
    });
    // The callback above runs inside this call, so the values it collects can be checked from here
    // on.
    ASSERT_EQ(launcher.Run(form), dialogs::ButtonOk);
    EXPECT_EQ(title, QStringLiteral("Multi Jobs Control Panel"));
    EXPECT_EQ(firstPage.front(), "/m/1.kvl");
    EXPECT_EQ(firstPage.back(), "/m/10.kvl");
    EXPECT_EQ(statusFirst, QString::fromStdString(list + "\nJob No.: 1-10, total: 12"));
    EXPECT_EQ(secondPage,
              (std::vector<std::string>{"/m/11.kvl", "/m/12.kvl", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(statusSecond, QString::fromStdString(list + "\nJob No.: 11-12, total: 12"));
    EXPECT_EQ(secondPageInUse, (std::vector<bool>{true, true, false, false, false, false, false,
                                                  false, false, false}));
    EXPECT_EQ(said,
              QStringList{QStringLiteral("Do you want to delete all marked jobs in the session?")});
    // Of the twelve jobs, 1 was deleted, 3 became "typed" and 6 became "six", which leaves eleven
    // in their old order.
    std::vector<std::string> expected = {"/m/2.kvl", "/m/typed.kvl", "/m/4.kvl", "/m/5.kvl",
                                         "/m/six.kvl"};
    for (int i = 7; i <= 12; ++i) expected.push_back("/m/" + std::to_string(i) + ".kvl");
    EXPECT_EQ(form.Jobs(), expected);

    // Cancel runs nothing.
    WhenDialog([](FormDialog& d) { Click(&d, QStringLiteral("&Cancel")); });
    EXPECT_EQ(launcher.Run(form), dialogs::ButtonCancel);
}

namespace {

// Adds nothing to the shell fixture; it gives the test below a suite name of its own.
class BatchRun : public desktop_test::ShellFixture {};

} // namespace

// Two tiny models run from the batch dialog in the desktop: the batch's
// document shows its model window while it runs and takes its windows with
// it when it closes.
TEST_F(BatchRun, JobsRunInAWindowThatClosesWithThem) {
    const std::vector<std::string> models =
        test_models::SaveTinyRuns(dir.path().string(), {"one", "two"});
    // ASSERT, because the two paths are indexed right after it.
    ASSERT_EQ(models.size(), 2u);
    const std::string list = dir.File("two.kvj");
    testing_support::WriteFileBytes(list, "<<KelvaneBatchJobList>>\n" + models[0] + "\n" +
                                              models[1] + "\n<<EndKelvaneBatchJobList>>\n");
    Start(false);
    // Counted once the shell is up, so that windows it opens by itself do not count as the
    // batch's.
    const qsizetype before = Main().Area()->subWindowList().size();
    qsizetype during = 0;
    // The batch runs inside one blocking call, so its window can be seen only from an event
    // handled during that call. The timer samples the number of windows and keeps the highest.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { during = std::max(during, Main().Area()->subWindowList().size()); });
    watch.start(5);
    // Set up before OnRunMultiJobs, which opens the dialog itself and returns after the whole
    // batch.
    WhenDialog([&](FormDialog& d) {
        AnswerNextFileDialog(QString::fromStdString(list));
        Click(&d, QStringLiteral("&Load"));
        Click(&d, QStringLiteral("&Run"));
    });
    // The answers are used in order: "&Yes" to start the jobs, "&No" to the question at the end.
    MessageBoxAnswerer answers({QStringLiteral("&Yes"), QStringLiteral("&No")});
    const int status =
        app::OnRunMultiJobs(dialogs::ProgramLauncher(), base.string(), dir.path().string());
    watch.stop();
    desktop_test::Spin();
    EXPECT_EQ(status, app::BatchRanToEnd);
    // ASSERT, since the two messages are indexed below.
    ASSERT_EQ(answers.said.size(), 2);
    EXPECT_TRUE(
        answers.said[0].startsWith(QStringLiteral("This program is going to run the jobs")));
    EXPECT_TRUE(answers.said[1].startsWith(QStringLiteral("Jobs are finished.")));
    // The peak has to exceed the count from before the batch, and the next check requires the
    // count to have returned to it.
    EXPECT_GT(during, before) << "the batch shows its model window";
    EXPECT_EQ(Main().Area()->subWindowList().size(), before);
    // The log is written to the base folder, not next to the models. An entry for both names shows
    // that the batch went on after its first job.
    const std::string log = testing_support::ReadFileBytes((base / "wave.log").string());
    EXPECT_NE(log.find("(one.kvl) The job ran to its end"), std::string::npos) << log;
    EXPECT_NE(log.find("(two.kvl) The job ran to its end"), std::string::npos) << log;
}
