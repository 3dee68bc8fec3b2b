// Worker threads of a run. Worker i (1 to ThreadTotal - 1) lives from the end
// of run preparation to the end of the run. Between steps it waits on its own
// lock and signal; the user-interface thread releases every worker at the
// start of a step, sweeps itself, and then waits until no worker is inside
// its sweep. The planes of a step are shared out through atomic claims, so
// each plane is swept by exactly one thread whichever threads wake up.
#include "model/DornoDoc.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <system_error>

namespace {

constexpr int kMaxSweepThreads = 8;

// State of one worker, guarded by its lock.
enum WorkerState {
    kWorkerIdle = 0,     // waiting for a release
    kWorkerReleased = 1, // released into this step's sweep
    kWorkerSweeping = 2, // inside its sweep
    kWorkerEnd = 3,      // told to end
};

} // namespace

int CDornoDoc::SweepBandCount(int I, int J, int K, int threads) {
    const std::int64_t rows = std::int64_t(J) + 1, planes = std::int64_t(K) + 1;
    if (rows < 1 || planes < 1) return 1;
    // A band's rows of the current level of U, V and W on three planes
    // (9 x (height + 2) rows) stay in a core's own cache while the band is
    // swept along z, so each value comes from memory about once a step.
    constexpr std::int64_t kCacheBytes = 192 * 1024;
    const std::int64_t rowBytes = 9 * 4 * (std::int64_t(I) + 1);
    const std::int64_t height = std::max<std::int64_t>(1, kCacheBytes / rowBytes - 2);
    std::int64_t bands = (rows + height - 1) / height;
    // Thin models: enough units for every thread to take several.
    if (threads > 1) bands = std::max(bands, (8 * std::int64_t(threads) + planes - 1) / planes);
    return int(std::clamp<std::int64_t>(bands, 1, std::min<std::int64_t>(rows, 4096)));
}

int CDornoDoc::SweepThreadCount() const {
    return std::clamp(int(m_nThreadTotal), 1, kMaxSweepThreads);
}

int CDornoDoc::SolverThreadProc(CDornoDoc* doc, int index) {
    if (!doc || index < 1 || index >= kMaxSweepThreads) return -1;
    int notRunning = 0;
    if (!doc->m_pStarted[index].compare_exchange_strong(notRunning, 1)) return -1;

    std::condition_variable& signal = doc->m_WorkerSignal[index];
    int& state = doc->m_nWorkerState[index];
    std::unique_lock<std::mutex> held(doc->m_pWorkerLocks[index]);
    signal.notify_all(); // the starter waits until the worker runs
    for (;;) {
        signal.wait(held, [&] { return state != kWorkerIdle; });
        // The run flags are written by the user-interface thread only while
        // no worker is released, so they are read here under the lock.
        if (state == kWorkerEnd || !doc->m_bRunning || doc->m_bWorkerExit) break;
        state = kWorkerSweeping;
        held.unlock();
        doc->StepWorker(index);
        held.lock();
        state = kWorkerIdle;
        signal.notify_all();
    }
    state = kWorkerIdle;
    doc->m_pStarted[index] = 0;
    signal.notify_all();
    return 0;
}

int CDornoDoc::LaunchWorker(int index) {
    // A worker that has ended is joined before its successor starts.
    if (m_WorkerThreads[index].joinable()) m_WorkerThreads[index].join();
    {
        std::lock_guard<std::mutex> lock(m_pWorkerLocks[index]);
        m_nWorkerState[index] = kWorkerIdle;
    }
    try {
        m_WorkerThreads[index] = std::thread(SolverThreadProc, this, index);
    } catch (const std::system_error&) {
        return 0;
    }
    std::unique_lock<std::mutex> lock(m_pWorkerLocks[index]);
    m_WorkerSignal[index].wait(lock, [&] { return m_pStarted[index].load() != 0; });
    return 1;
}

int CDornoDoc::StartWorkerThreads(int start) {
    if (start) {
        // Workers of an earlier run end before this run's start.
        StopWorkerThreads();
        delete[] m_pPlaneClaims;
        m_nPlaneClaimCount = 0;
        m_nSweepBands = SweepBandCount(m_nI, m_nJ, m_nK, SweepThreadCount());
        const std::int64_t units = std::int64_t(m_nK + 1) * m_nSweepBands;
        m_pPlaneClaims =
            units > 0 && units <= INT32_MAX ? new (std::nothrow) std::uint8_t[units]() : nullptr;
        if (!m_pPlaneClaims) {
            m_nSweepBands = 1;
            m_strMessage = "No space for MultiThread\n";
            return 0;
        }
        m_nPlaneClaimCount = int(units);
        m_bWorkerExit = 0;
        m_nRunThreads = SweepThreadCount();
        for (int i = 1; i < m_nRunThreads; ++i) {
            if (!LaunchWorker(i)) {
                m_strMessage = "Failed to create multithreads\n";
                StopWorkerThreads();
                return 0;
            }
        }
        return 1;
    }

    // Release every worker into this step's sweep, restarting any that ended.
    for (int i = 1; i < m_nRunThreads; ++i) {
        if (!m_pStarted[i].load() && !LaunchWorker(i)) {
            m_strMessage = "Failed to create multithreads\n";
            return 0;
        }
        {
            std::lock_guard<std::mutex> lock(m_pWorkerLocks[i]);
            m_nWorkerState[i] = kWorkerReleased;
        }
        m_WorkerSignal[i].notify_all();
    }
    return 1;
}

void CDornoDoc::WaitForWorkers() {
    for (int i = 1; i < m_nRunThreads; ++i) {
        std::unique_lock<std::mutex> lock(m_pWorkerLocks[i]);
        // A release not yet taken up is withdrawn: the user-interface
        // thread's own sweep has already claimed every plane.
        if (m_nWorkerState[i] == kWorkerReleased) m_nWorkerState[i] = kWorkerIdle;
        m_WorkerSignal[i].wait(lock, [&] { return m_nWorkerState[i] == kWorkerIdle; });
    }
}

void CDornoDoc::StopWorkerThreads() {
    m_bWorkerExit = 1;
    for (int i = 1; i < kMaxSweepThreads; ++i) {
        if (!m_WorkerThreads[i].joinable()) continue;
        {
            std::lock_guard<std::mutex> lock(m_pWorkerLocks[i]);
            m_nWorkerState[i] = kWorkerEnd;
        }
        m_WorkerSignal[i].notify_all();
    }
    for (int i = 1; i < kMaxSweepThreads; ++i) {
        if (m_WorkerThreads[i].joinable()) m_WorkerThreads[i].join();
        m_nWorkerState[i] = kWorkerIdle;
        m_pStarted[i] = 0;
    }
    m_nRunThreads = 1;
}
