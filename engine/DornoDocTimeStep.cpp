// One time step of a run: the sweep over all z-planes, shared between the
// user-interface thread and the workers, then the absorbing faces, the
// excitation and the rotation of the three time levels.
#include "engine/Sweep.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <atomic>
#include <cstring>

int CDornoDoc::PumpInterval(int I, int J) {
    const std::int64_t cells = std::int64_t(I) * std::int64_t(J);
    if (cells <= 0) return 1;
    // About once per 0x78000 cells of x-y planes.
    return int(0x78000 / cells) + 1;
}

int CDornoDoc::StepWorker(int index) {
    const SweepArrays a{m_U,      m_Um,         m_Up,         m_V,
                        m_Vm,     m_Vp,         m_W,          m_Wm,
                        m_Wp,     m_pPotential, m_pNodeFlags, m_pCoefIndex,
                        m_pCoefU, m_pCoefV,     m_pCoefW,     m_Materials.m_nCapacity,
                        m_nI,     m_nJ,         m_nK};
    const bool shared = m_nRunThreads > 1;
    // Only the user-interface thread pumps; its count runs over every plane,
    // including those that other threads take.
    const int pump = index == 0 ? PumpInterval(m_nI, m_nJ) : 0;
    for (int z = 0; z <= m_nK; ++z) {
        if (pump && z % pump == 0) PumpMessages();
        if (shared) {
            // The claim records which thread swept the plane: 1 + its index.
            std::uint8_t unclaimed = 0;
            if (!std::atomic_ref<std::uint8_t>(m_pPlaneClaims[z])
                     .compare_exchange_strong(unclaimed, std::uint8_t(index + 1),
                                              std::memory_order_acq_rel))
                continue;
        }
        SweepPlane(a, z);
    }
    return 1;
}

int CDornoDoc::TimeStep() {
    // The workers and claims of the run, as run preparation set them up.
    const bool shared = m_nRunThreads > 1 && m_pPlaneClaims && m_nPlaneClaimCount == m_nK + 1;
    if (!shared) m_nRunThreads = 1;
    if (shared) {
        // No worker is inside a sweep here, so the claims are cleared plainly.
        std::memset(m_pPlaneClaims, 0, std::size_t(m_nPlaneClaimCount));
        if (!StartWorkerThreads(0)) {
            WaitForWorkers();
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
