// The excitation of a time step: after the sweep, boundary conditions hold
// displacement components at zero and sources prescribe the next level on
// their footprints (or, for pressure sources, the displacement that carries
// the traction); point sources drive a spherical shell of nodes. Items whose
// time is over are released and the footprints rebuilt without them.
#include "engine/Excitation.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace {

// Writes the prescribed displacements of one time step straight into the next-level fields.
// ApplyExcitation runs the stages in a fixed order: build the point-source shells if needed, zero
// the boundary nodes, compute pressure tractions, clear the source footprints, add the source
// signals, and last overwrite the point-source shells. The tractions have to read the swept field
// before the footprints are cleared, and the clearing has to be complete before any signal is
// added. Items that expire are only marked on the way; the footprints are rebuilt once, at the
// end.
const char kForceSourceError[] = "Force Source Erorr. Contact the author.";
const char kNoMemory[] = "Not enough memory to run the model";

// Leaves a failure's text for the caller to report. The same text again in
// a later step of the run is not given a second time.
int Fail(CDornoDoc& doc, const std::string& text) {
    // The result is 0 on both paths, so callers can return it directly. An empty text is never
    // treated as a repeat. The text may be the document's own m_strMessage, so it is compared
    // before that string is cleared.
    if (!text.empty() && text == doc.m_strExcitationFailure) {
        doc.m_strMessage.clear();
        return 0;
    }
    doc.m_strMessage = text;
    doc.m_strExcitationFailure = text;
    return 0;
}

std::string UnknownOrientation(const char* kind, const std::string& name, int code) {
    // A long name is cut so that the whole message fits in 511 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "The orientation %d of %s '%s' is not valid.", code, kind,
                  name.c_str());
    return buf;
}

// The next level of U, V and W, addressed by component 0, 1 or 2. At takes x, y, z although the
// fields are stored as z, y, x, and it does no range check, so callers must pass nodes inside the
// grid.
struct NextLevel {
    NodeField f[3];
    float& At(int k, int x, int y, int z) const { return f[k][z][y][x]; }
};

// ---- Boundary conditions ----------------------------------------------------

// Components that a boundary condition holds at zero, as a bit per axis
// (1 = U, 2 = V, 4 = W); -1 for an unknown orientation.
int BoundaryZeroedComponents(int orientation, int longitudinalFixed, int shearFixed) {
    // A flag counts only when it is exactly 1. Orientation 2 with only the longitudinal flag gives
    // 2, which is V alone; with only the shear flag it gives 5, which is U and W. Orientation 0
    // has no axis to separate the modes, so either flag holds all three components.
    const bool l = longitudinalFixed == 1, s = shearFixed == 1;
    switch (orientation) {
    case 0:
        return (l || s) ? 7 : 0;
    case 1:
        return (l ? 1 : 0) | (s ? 6 : 0);
    case 2:
        return (l ? 2 : 0) | (s ? 5 : 0);
    case 3:
        return (l ? 4 : 0) | (s ? 3 : 0);
    default:
        return -1;
    }
}

// ---- Pressure sources --------------------------------------------------------

bool HasPressureData(const CSource& s) {
    // Both ComputeTractions and DriveSource ask this, so a source with short arrays is skipped by
    // the first and driven without tractions by the second. A negative element count turns into a
    // huge size and also gives false.
    const auto n = static_cast<std::size_t>(s.m_nElementCount);
    for (const auto& c : s.m_pCellMaterial)
        if (c.Size() < n) return false;
    return s.m_pTractionOffset.Size() >= n && s.m_pTractionFactor.Size() >= n;
}

CellStiffness CellOf(const CDornoDoc& doc, std::uint8_t material) {
    // Material 255 is refused even when the table is long enough to contain it; such a cell gets
    // the default stiffness.
    if (material == 255 || material >= doc.m_Materials.Count()) return CellStiffness{};
    const CMaterialProperty& m = doc.m_Materials[material];
    if (m.m_nOrthotropic == 1) return OrthotropicCellStiffness(m.m_fStiffness);
    return IsotropicCellStiffness(m.m_fLambda, m.m_fMu);
}

// Fills the traction offset and factor of every footprint node of an active
// pressure source; 0 when a node with stiffness has a normal without a
// dominant axis.
int ComputeTractions(CDornoDoc& doc, CSource& s, const NextLevel& next) {
    if (!HasPressureData(s)) return 1;
    const float h[3] = {doc.m_hx, doc.m_hy, doc.m_hz};
    const int last[3] = {doc.m_nI, doc.m_nJ, doc.m_nK};
    for (int i = 0; i < s.m_nElementCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        CellStiffness cells[8];
        for (int p = 0; p < 8; ++p) cells[p] = CellOf(doc, s.m_pCellMaterial[p][at]);
        float sums[3];
        StiffnessSums(cells, sums);
        // One vanishing sum is enough to give the node no traction. The test comes before the axis
        // check, so a node without stiffness does not make the step fail over the source's normal.
        if (sums[0] <= 1e-20f || sums[1] <= 1e-20f || sums[2] <= 1e-20f) {
            s.m_pTractionOffset[at] = 0.0f;
            s.m_pTractionFactor[at] = 0.0f;
            continue;
        }
        const int a = StrictDominantAxis(s.m_fNormal);
        if (a < 0) return 0;

        const int node[3] = {s.m_pX[at], s.m_pY[at], s.m_pZ[at]};
        TractionNode v;
        for (int k = 0; k < 3; ++k) v.own[k] = next.At(k, node[0], node[1], node[2]);
        bool onEdge[3];
        for (int k = 0; k < 3; ++k) {
            // Component k is read only at the two neighbours along axis k. A neighbour outside the
            // grid is replaced by the node's own value, so the difference on that side is zero. At
            // x = 0 the lower neighbour would be -1, so minus[0] is the node's own U and onEdge[0]
            // is true.
            int lo[3] = {node[0], node[1], node[2]};
            int hi[3] = {node[0], node[1], node[2]};
            --lo[k];
            ++hi[k];
            v.minus[k] = lo[k] >= 0 ? next.At(k, lo[0], lo[1], lo[2]) : v.own[k];
            v.plus[k] = hi[k] <= last[k] ? next.At(k, hi[0], hi[1], hi[2]) : v.own[k];
            onEdge[k] = node[k] == 0 || node[k] == last[k];
        }
        s.m_pTractionOffset[at] = TractionOffset(cells, sums, a, v, h);
        s.m_pTractionFactor[at] = TractionFactor(sums, a, s.m_fNormal[a], h, onEdge);
    }
    return 1;
}

// ---- Sources ------------------------------------------------------------------

// A signal through the program-wide memo, except at the memo's own "no
// step" value, which would return the last item's value.
float SignalAt(CDornoDoc& doc, bool longitudinal, int step, float dt, float delay, float duration,
               const std::string& spec) {
    constexpr int kMemoEmptyStep = -32760;
    // This path takes the same inputs but bypasses the memo, so the value is computed for this
    // item.
    if (step == kMemoEmptyStep) return doc.TimeFunctionValue(step, dt, delay, duration, spec);
    return longitudinal ? doc.LongitudinalSignalAt(step, dt, delay, duration, spec, 0)
                        : doc.ShearSignalAt(step, dt, delay, duration, spec, 0);
}

void DriveSource(CDornoDoc& doc, CSource& s, int index, const NextLevel& next, float t,
                 std::int64_t delaySteps) {
    const float dt = doc.m_dt;
    // The results are dropped; these calls are made for their effect on the shared memo, before
    // this source asks for its own signals.
    doc.LongitudinalSignalAt(0, dt, 0, 0, s.m_strLTimeFunction, 1);
    doc.ShearSignalAt(0, dt, 0, 0, s.m_strSTimeFunction, 1);

    const bool lMode = s.m_nLMode != 0, sMode = s.m_nSMode != 0;
    // Element delays are used only when both arrays cover all elements; otherwise the nodes share
    // the source delay alone.
    const bool array = s.m_nArray == 1 && s.m_pDelayL.Size() >= std::size_t(s.m_nElementCount) &&
                       s.m_pDelayS.Size() >= std::size_t(s.m_nElementCount);
    const int pressureAxis = (s.m_nSignalType == SignalPressure && HasPressureData(s))
                                 ? StrictDominantAxis(s.m_fNormal)
                                 : -1;
    for (int i = 0; i < s.m_nElementCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Channel -1 drives all elements. Nodes of other channels are skipped here but were
        // already cleared by ApplyExcitation, so they get nothing from this source.
        if (s.m_nActiveChannel != -1 && s.m_nActiveChannel != s.m_pChannelIndex[at]) continue;
        std::int64_t nodeDelay = 0;
        if (array) {
            if (lMode) nodeDelay = s.m_pDelayL[at];
            if (sMode) nodeDelay = s.m_pDelayS[at];
        }
        const int n = DelayedStep(doc.m_nStep, delaySteps + nodeDelay);
        float sum[3] = {0.0f, 0.0f, 0.0f};
        if (lMode) {
            const float vL =
                SignalAt(doc, true, n, dt, s.m_fPreZeroTime, s.m_fLDuration, s.m_strLTimeFunction);
            // Weights are stored as x, y, z triples per node: the y weight of node 5 is at index 3
            // * 5 + 1 = 16.
            for (int k = 0; k < 3; ++k) sum[k] = vL * s.m_pWeightL[3 * at + k];
            if (pressureAxis >= 0) {
                const int a = pressureAxis;
                // For a pressure source the longitudinal part is replaced by one displacement
                // along the dominant axis. The offset carries the response of the surrounding
                // field, so it is added even when the signal is zero. The shear part has to come
                // after this, because the loop below overwrites sum.
                const float along = s.m_pTractionFactor[at] * vL * s.m_pWeightL[3 * at + a] +
                                    s.m_pTractionOffset[at];
                for (int k = 0; k < 3; ++k) sum[k] = k == a ? along : 0.0f;
            }
        }
        if (sMode) {
            const float vS =
                SignalAt(doc, false, n, dt, s.m_fPreZeroTime, s.m_fSDuration, s.m_strSTimeFunction);
            for (int k = 0; k < 3; ++k) sum[k] += vS * s.m_pWeightS[3 * at + k];
        }
        // Adding, not assigning, lets sources that share a node superpose. It relies on the
        // footprints having been cleared earlier in the same step.
        for (int k = 0; k < 3; ++k) next.At(k, s.m_pX[at], s.m_pY[at], s.m_pZ[at]) += sum[k];
    }

    // The emitted signal: the source delay alone, at the first node's weights.
    float r[3] = {0.0f, 0.0f, 0.0f};
    if (s.m_nElementCount > 0) {
        const int n = DelayedStep(doc.m_nStep, delaySteps);
        if (lMode) {
            const float vL =
                SignalAt(doc, true, n, dt, s.m_fPreZeroTime, s.m_fLDuration, s.m_strLTimeFunction);
            for (int k = 0; k < 3; ++k) r[k] = vL * s.m_pWeightL[k];
        }
        if (sMode) {
            const float vS =
                SignalAt(doc, false, n, dt, s.m_fPreZeroTime, s.m_fSDuration, s.m_strSTimeFunction);
            for (int k = 0; k < 3; ++k) r[k] += vS * s.m_pWeightS[k];
        }
    }
    // The plotted pair is the weighted signal projected on the source's normal and shear vectors.
    // It contains no traction terms, and a source without elements plots zeros.
    const float alongNormal = r[0] * s.m_fNormal[0] + r[1] * s.m_fNormal[1] + r[2] * s.m_fNormal[2];
    const float alongShear = r[0] * s.m_fShear[0] + r[1] * s.m_fShear[1] + r[2] * s.m_fShear[2];
    // Two curves per item, numbered after the receivers: with 3 receivers, source 1 uses curves 8
    // and 9.
    const int curve = 2 * (doc.m_Receivers.Count() + index);
    doc.m_PlotReceiver.SetPoint(t, alongNormal, curve, doc.m_nStep);
    doc.m_PlotReceiver.SetPoint(t, alongShear, curve + 1, doc.m_nStep);
}

// ---- Point sources ----------------------------------------------------------

// The part of the cube c +- half that lies on nodes 0 <= x < I, 0 <= y < J,
// 0 <= z < K.
struct CubeRange {
    // Both bounds are inclusive. The clamp to 2^40 keeps c - half and c + half from overflowing.
    // With c = 2, half = 5 and 20 cells the range is 0 to 7; with c = 30 it is 25 to 19, which is
    // empty, so loops over it do nothing.
    std::int64_t lo[3], hi[3];
    CubeRange(const PointSourceGeometry& g, std::int64_t half, const CDornoDoc& doc) {
        const std::int64_t cells[3] = {doc.m_nI, doc.m_nJ, doc.m_nK};
        const std::int64_t limit = std::int64_t(1) << 40;
        half = std::clamp(half, -limit, limit);
        for (int k = 0; k < 3; ++k) {
            const std::int64_t c = std::clamp(g.c[k], -limit, limit);
            lo[k] = std::max<std::int64_t>(c - half, 0);
            hi[k] = std::min<std::int64_t>(c + half, cells[k] - 1);
        }
    }
};

std::int64_t SquaredDistance(const PointSourceGeometry& g, std::int64_t x, std::int64_t y,
                             std::int64_t z) {
    const std::int64_t dx = x - g.c[0], dy = y - g.c[1], dz = z - g.c[2];
    return dx * dx + dy * dy + dz * dz;
}

bool OnShell(const PointSourceGeometry& g, std::int64_t x, std::int64_t y, std::int64_t z) {
    // Distances are in node steps. Near the sphere the squared distance changes by about 2 *
    // rPrime per step, so the band is roughly 0.435 of a step on either side. For rPrime = 10 it
    // accepts squares between 91.3 and 108.7: offset (9, 4, 0) with 97 is on the shell, (9, 3, 0)
    // with 90 is not. A radius of 0 accepts no node.
    const auto d2 = static_cast<float>(SquaredDistance(g, x, y, z));
    return std::fabs(d2 - g.rPrime * g.rPrime) < 0.87f * g.rPrime;
}

// Builds the shell lists of every point source in the per-source arrays.
int BuildPointSourceShells(CDornoDoc& doc) {
    // Lists from an earlier build are released first, since step 0 builds again even when lists
    // are present.
    doc.FreeSourceNodeArrays();
    if (!doc.AllocSourceNodeArrays()) return 0;
    const float h[3] = {doc.m_hx, doc.m_hy, doc.m_hz};
    const int sources = std::min(doc.m_Sources.Count(), doc.m_nSourceSlots);
    for (int k = 0; k < sources; ++k) {
        const CSource& s = doc.m_Sources[k];
        if (s.m_nPointSource == 0) continue;
        const PointSourceGeometry g = MakePointSourceGeometry(s.m_fCenter, s.m_fRadius, h);
        const CubeRange cube(g, g.m, doc);
        // The cube is walked twice, first to count and then to fill. Both passes must use the same
        // range and the same test, or the fill would run past the arrays.
        std::int64_t count = 0;
        for (std::int64_t x = cube.lo[0]; x <= cube.hi[0]; ++x)
            for (std::int64_t y = cube.lo[1]; y <= cube.hi[1]; ++y)
                for (std::int64_t z = cube.lo[2]; z <= cube.hi[2]; ++z)
                    if (OnShell(g, x, y, z)) ++count;
        if (count == 0) continue;
        // The count is kept as an int, so a larger shell is reported as a lack of memory instead
        // of being truncated.
        if (count > INT_MAX) {
            doc.m_strMessage = kNoMemory;
            return 0;
        }
        const auto n = static_cast<std::size_t>(count);
        for (int a = 0; a < 3; ++a) {
            doc.m_pSourceWork[a][k] = new (std::nothrow) int[n];
            if (!doc.m_pSourceWork[a][k]) {
                doc.m_strMessage = kNoMemory;
                return 0;
            }
        }
        std::size_t i = 0;
        for (std::int64_t x = cube.lo[0]; x <= cube.hi[0]; ++x)
            for (std::int64_t y = cube.lo[1]; y <= cube.hi[1]; ++y)
                for (std::int64_t z = cube.lo[2]; z <= cube.hi[2]; ++z)
                    if (OnShell(g, x, y, z)) {
                        doc.m_pSourceWork[0][k][i] = static_cast<int>(x);
                        doc.m_pSourceWork[1][k][i] = static_cast<int>(y);
                        doc.m_pSourceWork[2][k][i] = static_cast<int>(z);
                        ++i;
                    }
        // The count is set last, once all three coordinate lists are filled.
        doc.m_pSourceShellCount[k] = static_cast<int>(count);
    }
    return 1;
}

bool ShellListsPresent(const CDornoDoc& doc) {
    // Only the outer tables are checked. A missing list for a single source is normal, as with a
    // source that is not a point source or whose shell misses the grid.
    if (!doc.m_pSourceShellCount) return false;
    for (int** work : doc.m_pSourceWork)
        if (!work) return false;
    return true;
}

void DrivePointSource(CDornoDoc& doc, const CSource& s, int k, const NextLevel& next) {
    const float dt = doc.m_dt;
    const std::int64_t delaySteps = DelayInSteps(s.m_fDelay, dt);
    // With the longitudinal mode off the value is 0, which still pins the shell nodes at zero
    // displacement.
    const float vL = s.m_nLMode == 1 ? doc.TimeFunctionValue(DelayedStep(doc.m_nStep, delaySteps),
                                                             dt, s.m_fPreZeroTime, s.m_fLDuration,
                                                             s.m_strLTimeFunction)
                                     : 0.0f;
    const float h[3] = {doc.m_hx, doc.m_hy, doc.m_hz};
    const PointSourceGeometry g = MakePointSourceGeometry(s.m_fCenter, s.m_fRadius, h);

    // The ball inside the shell is held still, once.
    const CubeRange inner(g, g.m / 2, doc);
    // The scan stops at the first node lacking any bit of the hold mask, so the marking below is
    // skipped in later steps once the whole inner cube is held.
    bool allHeld = true;
    for (std::int64_t z = inner.lo[2]; allHeld && z <= inner.hi[2]; ++z)
        for (std::int64_t y = inner.lo[1]; allHeld && y <= inner.hi[1]; ++y)
            for (std::int64_t x = inner.lo[0]; x <= inner.hi[0]; ++x)
                if ((doc.m_pNodeFlags[z][y][x] & NodeFlagHoldMask) != NodeFlagHoldMask) {
                    allHeld = false;
                    break;
                }
    if (!allHeld) {
        const float r2 = g.rPrime * g.rPrime;
        for (std::int64_t z = inner.lo[2]; z <= inner.hi[2]; ++z)
            for (std::int64_t y = inner.lo[1]; y <= inner.hi[1]; ++y)
                for (std::int64_t x = inner.lo[0]; x <= inner.hi[0]; ++x)
                    if (static_cast<float>(SquaredDistance(g, x, y, z)) < r2)
                        doc.m_pNodeFlags[z][y][x] |= NodeFlagHoldMask;
    }

    const int count = doc.m_pSourceShellCount[k];
    const int* xs = doc.m_pSourceWork[0][k];
    const int* ys = doc.m_pSourceWork[1][k];
    const int* zs = doc.m_pSourceWork[2][k];
    // A source whose shell has no node in the grid ends here, after its inner nodes have been
    // marked.
    if (count <= 0 || !xs || !ys || !zs) return;
    for (int i = 0; i < count; ++i) {
        const int x = xs[i], y = ys[i], z = zs[i];
        doc.m_pNodeFlags[z][y][x] |= NodeFlagHoldMask;
        const float d[3] = {static_cast<float>(x - g.c[0]), static_cast<float>(y - g.c[1]),
                            static_cast<float>(z - g.c[2])};
        // The signal is spread along the unit vector from the centre. For offset (3, 4, 0) and vL
        // = 2 the length is 5 and the node gets (1.2, 1.6, 0). The values are assigned, so they
        // replace what boundary conditions or footprints left at that node.
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // The centre itself has no outward direction.
        for (int a = 0; a < 3; ++a) next.At(a, x, y, z) = length > 0.0f ? vL * d[a] / length : 0.0f;
    }
}

// The delay functions cannot give an array source's element delays when the
// speed of a mode in use is 0; the rebuild would report that for every node.
const char* ArrayDelayError(const CDornoDoc& doc) {
    // Inactive sources are checked too, and the first problem found is returned; null means that
    // the rebuild may go ahead.
    for (int i = 0; i < doc.m_Sources.Count(); ++i) {
        const CSource& s = doc.m_Sources[i];
        if (s.m_nArray != 1) continue;
        if (s.m_nLMode != 0 && s.m_fLSpeed == 0.0f)
            return "Internal Error: Source longitudinal time delay can't be defined.";
        if (s.m_nSMode != 0 && s.m_fSSpeed == 0.0f)
            return "Internal Error: Source shear time delay can't be defined.";
    }
    return nullptr;
}

} // namespace

int CDornoDoc::ApplyExcitation() {
    // The spacings are tested as not greater than zero, so that a NaN is refused as well.
    if (!m_Up || !m_Vp || !m_Wp || !m_pNodeFlags || m_nI < 1 || m_nJ < 1 || m_nK < 1 ||
        !(m_hx > 0.0f) || !(m_hy > 0.0f) || !(m_hz > 0.0f))
        return Fail(*this, "The grid of the model is not set up.");
    const NextLevel next{{m_Up, m_Vp, m_Wp}};
    const float dt = m_dt;
    const float t = static_cast<float>(m_nStep) * dt;

    // The point-source shells are built at the first step of every run
    // (fresh or restarted: the run's end releases them).
    if (m_nStep == 0 || !ShellListsPresent(*this)) {
        // Forgetting the last failure lets a new run report the same text again.
        m_strExcitationFailure.clear();
        if (!BuildPointSourceShells(*this)) return Fail(*this, m_strMessage);
    }

    bool released = false;
    for (int b = 0; b < m_BoundaryConditions.Count(); ++b) {
        CBoundaryCondition& bc = m_BoundaryConditions[b];
        if (bc.m_bActive != 1) continue;
        // A condition that expires now is still applied below for this step; from the next step on
        // it is skipped as inactive.
        if (bc.m_bDurationOnly == 1 &&
            IsReleased(bc.m_nOrientation, bc.m_nLModeFixed, bc.m_nSModeFixed, t,
                       bc.m_fDelay + bc.m_fLDuration, bc.m_fDelay + bc.m_fSDuration)) {
            bc.m_bActive = 0;
            released = true;
        }
        const int zeroed =
            BoundaryZeroedComponents(bc.m_nOrientation, bc.m_nLModeFixed, bc.m_nSModeFixed);
        if (zeroed < 0)
            return Fail(*this,
                        UnknownOrientation("boundary condition", bc.m_strName, bc.m_nOrientation));
        // The orientation is checked before this, so an unknown one fails the step even when the
        // condition has no node lists.
        if (!bc.m_pNodeX || !bc.m_pNodeY || !bc.m_pNodeZ) continue;
        for (int i = 0; i < bc.m_nNodeCount; ++i)
            for (int k = 0; k < 3; ++k)
                if (zeroed & (1 << k))
                    next.At(k, bc.m_pNodeX[i], bc.m_pNodeY[i], bc.m_pNodeZ[i]) = 0;
    }

    // All tractions are computed before any footprint is cleared. They read the nodes and their
    // neighbours, so clearing one source first would feed zeros to another beside it.
    for (int i = 0; i < m_Sources.Count(); ++i) {
        CSource& s = m_Sources[i];
        if (s.m_nActive == 1 && s.m_nSignalType == SignalPressure &&
            !ComputeTractions(*this, s, next))
            return Fail(*this, kForceSourceError);
    }

    // Clearing needs its own pass: done inside the driving loop, a later source would wipe the sum
    // an earlier one had left on a shared node.
    for (int i = 0; i < m_Sources.Count(); ++i) {
        const CSource& s = m_Sources[i];
        if (s.m_nActive != 1) continue;
        for (int n = 0; n < s.m_nElementCount; ++n) {
            const auto at = static_cast<std::size_t>(n);
            for (int k = 0; k < 3; ++k) next.At(k, s.m_pX[at], s.m_pY[at], s.m_pZ[at]) = 0;
        }
    }

    for (int i = 0; i < m_Sources.Count(); ++i) {
        CSource& s = m_Sources[i];
        if (s.m_nActive != 1) continue;
        const std::int64_t delaySteps = DelayInSteps(s.m_fDelay, dt);
        // Only pulse-echo sources expire by time, and only for them is the normal axis checked to
        // be 0 to 3.
        if (s.m_nPulseEcho == 1) {
            if (s.m_nNormalAxis < 0 || s.m_nNormalAxis > 3)
                return Fail(*this, UnknownOrientation("source", s.m_strName, s.m_nNormalAxis));
            // With delay 2, duration 5, pre-zero time 1 and post-zero time 3 the limit is 11.
            const float lLimit = s.m_fDelay + s.m_fLDuration + s.m_fPreZeroTime + s.m_fPostZeroTime;
            const float sLimit = s.m_fDelay + s.m_fSDuration + s.m_fPreZeroTime + s.m_fPostZeroTime;
            if (IsReleased(s.m_nNormalAxis, s.m_nLMode, s.m_nSMode, t, lLimit, sLimit)) {
                s.m_nActive = 0;
                released = true;
            }
        }
        // A source released just above is still driven for this step.
        DriveSource(*this, s, i, next, t, delaySteps);
    }

    // The shell tables are indexed by source slot, so sources beyond the allocated slots must not
    // be looked up.
    const int slots = std::min(m_Sources.Count(), m_nSourceSlots);
    for (int k = 0; k < slots; ++k) {
        const CSource& s = m_Sources[k];
        // The active flag is read after the release loop, so a point source released in this step
        // no longer drives its shell.
        if (s.m_nPointSource != 0 && s.m_nActive == 1) DrivePointSource(*this, s, k, next);
    }

    // The rebuild waits until all loops are done, because they walk the footprints that it
    // replaces. The delay check goes first, so that an impossible delay gives one message.
    if (released) {
        if (const char* error = ArrayDelayError(*this)) return Fail(*this, error);
        if (!InitGridObjects(m_nStep, dt, nullptr)) return Fail(*this, m_strMessage);
    }
    return 1;
}
