// Worker threads: started with the run, each with its index, restarted when
// one has ended, and all joined when the run ends, so that none outlives it.
#include "support/ModelBuilders.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

// Threads of this process as the system counts them.
int ProcessThreads() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Threads:") {
            int n = 0;
            status >> n;
            return n;
        }
    }
    return -1;
}

// The count once it has settled on `expected` (an ended thread leaves the
// system's count a moment after it has been joined), or the last one seen.
int ProcessThreadsSettlingOn(int expected) {
    int n = ProcessThreads();
    for (int i = 0; i < 1000 && n != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = ProcessThreads();
    }
    return n;
}

// The count before a run; one thread is started and joined first, since a
// sanitizer's runtime may add a thread of its own at the first thread start.
// Threads joined just before may still be counted for a moment, so the
// baseline is the count once it has stayed the same for 50 ms.
int BaselineThreads() {
    std::thread([] {}).join();
    int n = ProcessThreads();
    for (int same = 0, i = 0; same < 50 && i < 2000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int now = ProcessThreads();
        same = now == n ? same + 1 : 0;
        n = now;
    }
    return n;
}

bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

void Prepare(CDornoDoc& d, int threads) {
    test_models::GiveObject(d, 4, 4, 4,
                            [](int x, int, int) { return std::uint8_t(x < 2 ? 0 : 1); });
    test_models::AddMaterial(d, {0});
    test_models::AddMaterial(d, {1, 1});
    test_models::SetGrid(d, 1.0f);
    d.m_nThreadTotal = static_cast<short>(threads);
    ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
    d.m_U[2][2][2] = d.m_Um[2][2][2] = 1e-6f;
}

int RunningWorkers(const CDornoDoc& d) {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += d.m_pStarted[i] != 0;
    return n;
}

TEST(Workers, ManyRunsStartTheirWorkersAndLeaveNoneBehind) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    Prepare(d, 1);
    const int baseline = BaselineThreads();
    ASSERT_GT(baseline, 0);
    for (int run = 0; run < 200; ++run) {
        const int total = run % 10; // 0 and 9 stand for 1 and 8
        const int sweeping = std::clamp(total, 1, 8);
        d.m_nThreadTotal = static_cast<short>(total);
        ASSERT_EQ(d.StartWorkerThreads(1), 1);
        // Workers 1 to ThreadTotal - 1 run, each under its own index.
        EXPECT_EQ(d.m_pStarted[0], 0);
        for (int i = 1; i < 8; ++i)
            ASSERT_EQ(d.m_pStarted[i] != 0, i < sweeping) << run << " " << i;
        ASSERT_EQ(ProcessThreadsSettlingOn(baseline + sweeping - 1), baseline + sweeping - 1)
            << run;
        d.m_bRunning = 1;
        for (int s = 0; s < 2; ++s) ASSERT_EQ(d.TimeStep(), 1);
        d.m_bRunning = 0;
        d.StopWorkerThreads();
        ASSERT_EQ(RunningWorkers(d), 0) << run;
        ASSERT_EQ(ProcessThreadsSettlingOn(baseline), baseline) << run;
    }
}

TEST(Workers, AWorkerThatHasEndedIsStartedAgainWithItsIndex) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    Prepare(d, 4);
    ASSERT_EQ(RunningWorkers(d), 3);
    // Released while the run is not active, every worker ends.
    d.m_bRunning = 0;
    ASSERT_EQ(d.StartWorkerThreads(0), 1);
    ASSERT_TRUE(WaitUntil([&] { return RunningWorkers(d) == 0; }));
    // The next step starts workers 1, 2 and 3 again before releasing them.
    d.m_bRunning = 1;
    ASSERT_EQ(d.TimeStep(), 1);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(d.m_pStarted[i] != 0, i < 4) << i;
    d.m_bRunning = 0;
    d.StopWorkerThreads();
    EXPECT_EQ(RunningWorkers(d), 0);
}

TEST(Workers, ThreadProcedureRefusesBadParametersAndARunningIndex) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    Prepare(d, 3);
    EXPECT_EQ(CDornoDoc::SolverThreadProc(nullptr, 1), -1);
    EXPECT_EQ(CDornoDoc::SolverThreadProc(&d, 0), -1);
    EXPECT_EQ(CDornoDoc::SolverThreadProc(&d, 8), -1);
    EXPECT_EQ(CDornoDoc::SolverThreadProc(&d, 2), -1); // worker 2 runs
    EXPECT_EQ(d.m_pStarted[2], 1);
    d.m_bRunning = 1;
    EXPECT_EQ(d.TimeStep(), 1);
    EXPECT_EQ(RunningWorkers(d), 2);
}

// A new preparation ends the workers of the earlier one, and a document that
// goes away ends its workers first.
TEST(Workers, NoWorkerOutlivesItsRunOrItsDocument) {
    testing_support::FakeUi ui;
    const int baseline = BaselineThreads();
    {
        CDornoDoc d;
        Prepare(d, 8);
        d.m_nThreadTotal = 3;
        ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
        EXPECT_EQ(RunningWorkers(d), 2);
        EXPECT_EQ(ProcessThreadsSettlingOn(baseline + 2), baseline + 2);
        d.m_bRunning = 1;
        ASSERT_EQ(d.TimeStep(), 1);
        d.m_bRunning = 0;
    }
    EXPECT_EQ(ProcessThreadsSettlingOn(baseline), baseline);
}

} // namespace
