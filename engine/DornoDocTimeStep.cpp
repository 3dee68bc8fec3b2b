// One time step of a run: the sweep over all z-planes, shared between the
// user-interface thread and the workers, then the absorbing faces, the
// excitation and the rotation of the three time levels.
#include "engine/NodeFlags.h"
#include "engine/Sweep.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

int CDornoDoc::PumpInterval(int I, int J) {
    const std::int64_t cells = std::int64_t(I) * std::int64_t(J);
    if (cells <= 0) return 1;
    // About once per 0x78000 cells of x-y planes.
    return int(0x78000 / cells) + 1;
}

bool CDornoDoc::NextLevelCanReplacePrevious() const {
    if (!m_pNodeFlags) return false;
    for (int i = 0; i < m_Receivers.Count(); ++i)
        if (m_Receivers[i].m_nDataType == ReceiverAcceleration) return false;
    return !AnyNodeHas(m_pNodeFlags, m_nI, m_nJ, m_nK, NodeFlagDamping);
}

int CDornoDoc::StepWorker(int index) {
    // Written over the previous level, the next level's buffers hold the
    // previous values (TimeStep exchanged the two).
    const bool over = m_bNextOverPrevious != 0;
    const NodeField Um = over ? m_Up : m_Um, Vm = over ? m_Vp : m_Vm, Wm = over ? m_Wp : m_Wm;
    const SweepArrays a{m_U,      Um,           m_Up,         m_V,
                        Vm,       m_Vp,         m_W,          Wm,
                        m_Wp,     m_pPotential, m_pNodeFlags, m_pCoefIndex,
                        m_pCoefU, m_pCoefV,     m_pCoefW,     m_Materials.m_nCapacity,
                        m_nI,     m_nJ,         m_nK};
    const int planes = m_nK + 1, rows = m_nJ + 1;
    const int bands = std::clamp(m_nSweepBands, 1, std::max(rows, 1));
    const int units = planes * bands;
    const bool shared = m_nRunThreads > 1;
    // The units are the row bands of the planes, band by band: a thread
    // sweeps a band along z, so the rows of the planes around it are still
    // in its cache. Each thread starts at its own share and walks on from
    // there, taking whatever no other thread has taken yet.
    const int start = shared ? int(std::int64_t(index) * units / m_nRunThreads) : 0;
    // Only the user-interface thread pumps, before plane z when z is a
    // multiple of the interval, once per plane: the count runs over every
    // plane, including those that other threads take. The band at which it
    // pumps moves on with z, spreading the pumps over the step.
    const int pump = index == 0 ? PumpInterval(m_nI, m_nJ) : 0;
    for (int i = 0; i < units; ++i) {
        int u = start + i;
        if (u >= units) u -= units;
        const int band = u / planes, z = u - band * planes;
        if (pump && z % pump == 0 && band == (z / pump) % bands) PumpMessages();
        if (shared) {
            // The claim records which thread swept the unit: 1 + its index.
            std::uint8_t unclaimed = 0;
            if (!std::atomic_ref<std::uint8_t>(m_pPlaneClaims[u])
                     .compare_exchange_strong(unclaimed, std::uint8_t(index + 1),
                                              std::memory_order_acq_rel))
                continue;
        }
        const int y0 = int(std::int64_t(band) * rows / bands);
        const int y1 = int(std::int64_t(band + 1) * rows / bands) - 1;
        SweepRows(a, z, y0, y1);
    }
    return 1;
}

int CDornoDoc::TimeStep() {
    // The workers and claims of the run, as run preparation set them up.
    const bool shared = m_nRunThreads > 1 && m_pPlaneClaims && m_nSweepBands >= 1 &&
                        m_nPlaneClaimCount == std::int64_t(m_nK + 1) * m_nSweepBands;
    if (!shared) m_nRunThreads = 1;
    // The next level goes over the previous one: the previous values move
    // into the next level's buffers, and the previous level's buffers are
    // left over until the rotation makes them the next level again, which
    // the following step exchanges once more.
    const bool over = m_bNextOverPrevious != 0;
    const auto exchange = [this] {
        std::swap(m_Um, m_Up);
        std::swap(m_Vm, m_Vp);
        std::swap(m_Wm, m_Wp);
    };
    if (over) exchange();
    if (shared) {
        // No worker is inside a sweep here, so the claims are cleared plainly.
        std::memset(m_pPlaneClaims, 0, std::size_t(m_nPlaneClaimCount));
        if (!StartWorkerThreads(0)) {
            WaitForWorkers();
            if (over) exchange(); // nothing was swept: the levels stay as they were
            return 0;
        }
        m_strProgressText = "All threads are running.";
        ShowProgressText();
    }
    StepWorker(0);
    if (shared) {
        WaitForWorkers();
        m_strProgressText = "All threads done.";
    }

    ApplyAbsorbingFaces();
    // A failed excitation ends the run as failed; its text is reported once
    // (a repeated failure comes back without a text).
    const int excited = ApplyExcitation();
    if (!excited && !m_strMessage.empty())
        ReportMessage(m_strMessage, platform::MsgIconInformation);

    // previous <- current <- next <- previous, by pointer exchange.
    NodeField* levels[3][3] = {{&m_Um, &m_U, &m_Up}, {&m_Vm, &m_V, &m_Vp}, {&m_Wm, &m_W, &m_Wp}};
    for (auto& l : levels) {
        NodeField oldPrevious = *l[0];
        *l[0] = *l[1];
        *l[1] = *l[2];
        *l[2] = oldPrevious;
    }
    return excited ? 1 : 0;
}
