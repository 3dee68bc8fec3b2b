// Footprints of the grid objects: the nodes that every boundary condition,
// source and receiver covers, with their weights, delays and channels, and
// the hold bits that boundary conditions and sources set in the node flags.
#include "engine/Apodization.h"
#include "engine/Footprints.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "model/TransducerGeometry.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Turns boundary conditions, sources and receivers into lists of grid nodes and marks the nodes
// that boundary conditions and sources hold. InitGridObjects drives the work: it clears the hold
// bits, builds the boundary lists and sets their bits, does the same for the sources, and builds
// the receivers only when it is given a material map. Each builder counts its nodes in one pass,
// allocates, and fills the arrays in a second pass, so both passes must use the same ranges and
// the same test. A failure travels up as 0, with the reason in m_strMessage.
const char* const kNoMemory = "Not enough memory to run the model";

// Returns 0 so that a builder can set the message and fail in a single return statement.
int NoMemory(CDornoDoc& doc) {
    doc.m_strMessage = kNoMemory;
    return 0;
}

// The grid as the footprints see it.
struct Grid {
    // Node spacing along x, y and z. InitGridObjects refuses a spacing that is not positive before
    // it makes a Grid.
    float h[3];
    // Node indices run from 0 to cells[axis] inclusive: 10 cells have 11 nodes.
    int cells[3];
    float tolerance; // largest distance of a node from an item's plane
    // The document's own flag map, not a copy, so bits set through a Grid are seen by the whole
    // document.
    NodeByteMap flags;

    float Position(int axis, int node) const { return static_cast<float>(node) * h[axis]; }
    // The upper bounds are inclusive because an axis has one more node than it has cells.
    bool HasNode(int x, int y, int z) const {
        return x >= 0 && x <= cells[0] && y >= 0 && y <= cells[1] && z >= 0 && z <= cells[2];
    }
};

// ---- Boundary conditions --------------------------------------------------

bool IsBoundaryNode(const CBoundaryCondition& bc, const Grid& g, int x, int y, int z) {
    const float p[3] = {g.Position(0, x), g.Position(1, y), g.Position(2, z)};
    // Signed distance of the node from the plane through the first corner. This is a true length
    // only for a unit normal, which the comparison with the tolerance relies on.
    const float d = bc.m_fNormal[0] * (p[0] - bc.m_fCorners[0][0]) +
                    bc.m_fNormal[1] * (p[1] - bc.m_fCorners[0][1]) +
                    bc.m_fNormal[2] * (p[2] - bc.m_fCorners[0][2]);
    // The negated comparison also rejects a distance that is NaN. Nodes that pass lie near the
    // infinite plane; the quadrilateral test below then limits them to the item's area.
    if (!(std::fabs(d) <= g.tolerance)) return false;
    return CDornoDoc::IsNodeInQuadrilateral(
               p, static_cast<float>(g.cells[0]) * g.h[0], static_cast<float>(g.cells[1]) * g.h[1],
               static_cast<float>(g.cells[2]) * g.h[2], g.h[0], g.h[1], g.h[2], bc.m_fCorners) != 0;
}

// Searches the box of nodes around the item's corners and keeps those that IsBoundaryNode accepts.
// The old footprint is released first, so a failure does not bring it back. Returns 0 only for a
// count beyond int or a failed allocation.
int BuildBoundaryFootprint(CBoundaryCondition& bc, const Grid& g) {
    bc.FreeFootprint();
    const float lowest[3] = {bc.GetMinX(), bc.GetMinY(), bc.GetMinZ()};
    const float highest[3] = {bc.GetMaxX(), bc.GetMaxY(), bc.GetMaxZ()};
    int lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        // The box only narrows the search. An item lying flat across an axis can have lo equal to
        // hi there, which scans one layer of nodes.
        lo[k] = NearestNodeIndex(lowest[k], g.h[k], g.cells[k]);
        hi[k] = NearestNodeIndex(highest[k], g.h[k], g.cells[k]);
    }
    // Counted in 64 bits, since the node product of a large box can exceed an int.
    std::int64_t count = 0;
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x)
                if (IsBoundaryNode(bc, g, x, y, z)) ++count;
    // Covering no node is not an error: the item simply holds nothing.
    if (count == 0) return 1;
    if (count > INT_MAX) return 0;
    const auto n = static_cast<std::size_t>(count);
    int* nx = new (std::nothrow) int[n];
    int* ny = new (std::nothrow) int[n];
    int* nz = new (std::nothrow) int[n];
    // delete[] accepts a null pointer, so all three can be released whichever allocation failed.
    if (!nx || !ny || !nz) {
        delete[] nx;
        delete[] ny;
        delete[] nz;
        return 0;
    }
    // The same ranges and test as in the count make i end at n, which keeps the writes inside the
    // arrays.
    std::size_t i = 0;
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x)
                if (IsBoundaryNode(bc, g, x, y, z)) {
                    nx[i] = x;
                    ny[i] = y;
                    nz[i] = z;
                    ++i;
                }
    // Pointers and count are handed over together, once the arrays are filled.
    bc.m_pNodeX = nx;
    bc.m_pNodeY = ny;
    bc.m_pNodeZ = nz;
    bc.m_nNodeCount = static_cast<int>(count);
    return 1;
}

// The bits are ORed in, so a node shared by several items collects the holds of all of them,
// whatever their order.
void HoldBoundaryNodes(const CBoundaryCondition& bc, const Grid& g) {
    const std::uint8_t bits =
        BoundaryHoldBits(bc.m_nOrientation, bc.m_nLModeFixed, bc.m_nSModeFixed);
    if (!bits || !bc.m_pNodeX || !bc.m_pNodeY || !bc.m_pNodeZ) return;
    for (int i = 0; i < bc.m_nNodeCount; ++i)
        g.flags[bc.m_pNodeZ[i]][bc.m_pNodeY[i]][bc.m_pNodeX[i]] |= bits;
}

// ---- Sources and receivers ------------------------------------------------

// The part of a disc's footprint that sources and receivers share: the node
// range, the channel grid and the radius within which nodes belong.
struct DiscFootprint {
    // Both ends are inclusive; the scans run from lo up to and including hi.
    int lo[3] = {0, 0, 0};
    int hi[3] = {0, 0, 0};
    // A total of 0 means no channel grid and 1 a single channel for all nodes. Only above 1 is a
    // channel index stored per node.
    ChannelGrid channels;
    int widened = 0; // the footprint reaches 1.42 R (square aperture or channel grid)
    // The reach of the footprint, not the item's own radius: weights and the receiver's inside
    // marks still use the unwidened radius.
    float radius = 0;
};

// Fills the node range and channel grid; 0 when the grid has more channels
// than a 16-bit channel count holds.
int MakeDiscFootprint(const float centre[3], const float normal[3], float radius,
                      const float pitch[3], int squareRegion, const Grid& g, DiscFootprint& f) {
    // The node range has to be known first, because MakeChannelGrid works from f.lo and f.hi.
    DiscGridRange(centre, normal, radius, f.lo, f.hi, g.h[0], g.h[1], g.h[2], g.cells[0],
                  g.cells[1], g.cells[2]);
    f.channels = MakeChannelGrid(normal, f.lo, f.hi, pitch[0], pitch[1], pitch[2]);
    // Tested before the callers narrow the total to 16 bits: 32767 channels pass, 32768 are
    // refused.
    if (f.channels.total > INT16_MAX) return 0;
    f.widened = (squareRegion == 1 || f.channels.total >= 1) ? 1 : 0;
    // A square of half side R has its corners at about 1.414 R, so 1.42 R takes them in. A radius
    // of 10 mm then reaches 14.2 mm.
    f.radius = f.widened ? 1.42f * radius : radius;
    return 1;
}

// Offset d of node (x, y, z) from the centre and its distance r; true when
// the node lies within the footprint radius and the plane tolerance.
bool IsDiscNode(const DiscFootprint& f, const float centre[3], const float normal[3], const Grid& g,
                int x, int y, int z, float d[3], float& r) {
    // d and r are overwritten for rejected nodes too; the callers use them only after a true
    // result.
    d[0] = g.Position(0, x) - centre[0];
    d[1] = g.Position(1, y) - centre[1];
    d[2] = g.Position(2, z) - centre[2];
    r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(r <= f.radius)) return false;
    // Height above the disc plane, for a unit normal. Nodes on both sides count, so the footprint
    // is a thin slab cut out of a sphere.
    const float above = normal[0] * d[0] + normal[1] * d[1] + normal[2] * d[2];
    return std::fabs(above) <= g.tolerance;
}

// Every node takes the mean longitudinal and shear delay of its channel (the
// truncated quotient; 0 for a channel without nodes). With one channel all
// nodes belong to it.
int AverageChannelDelays(int n, std::int64_t channelCount, const std::int16_t* channel,
                         std::int16_t* delayL, std::int16_t* delayS) {
    // Without a channel grid every node keeps its own delay, and this counts as success.
    if (channelCount < 1 || n <= 0) return 1;
    const auto c = static_cast<std::size_t>(channelCount);
    // The sums are 64-bit because 16-bit delays add up quickly: 100,000 nodes with a delay of
    // 30,000 give 3,000,000,000, too much for a 32-bit int. The trailing () sets the arrays to
    // zero.
    auto* sumL = new (std::nothrow) std::int64_t[c]();
    auto* sumS = new (std::nothrow) std::int64_t[c]();
    auto* nodes = new (std::nothrow) std::int64_t[c]();
    int ok = sumL && sumS && nodes;
    if (ok) {
        // The channel array is read only when there are several channels, since the builders do
        // not fill it otherwise. An index out of range falls back to channel 0 instead of reaching
        // outside the sums.
        auto channelOf = [&](int i) {
            const int k = channelCount > 1 ? channel[i] : 0;
            return k >= 0 && static_cast<std::size_t>(k) < c ? static_cast<std::size_t>(k) : 0;
        };
        for (int i = 0; i < n; ++i) {
            const std::size_t k = channelOf(i);
            sumL[k] += delayL[i];
            sumS[k] += delayS[i];
            ++nodes[k];
        }
        for (std::size_t k = 0; k < c; ++k)
            if (nodes[k] > 0) {
                // Delays of 3, 4 and 6 sum to 13, and 13 / 3 gives all three nodes a delay of 4.
                // From here on the sums hold means.
                sumL[k] /= nodes[k];
                sumS[k] /= nodes[k];
            }
        for (int i = 0; i < n; ++i) {
            const std::size_t k = channelOf(i);
            // A mean lies between the smallest and largest 16-bit delay, so narrowing it back
            // loses nothing.
            delayL[i] = static_cast<std::int16_t>(sumL[k]);
            delayS[i] = static_cast<std::int16_t>(sumS[k]);
        }
    }
    // Reached on success and failure alike. After a failed allocation the delays are unchanged.
    delete[] sumL;
    delete[] sumS;
    delete[] nodes;
    return ok;
}

// The cell materials and traction arrays of a pressure source, kept across a
// rebuild during a run (no map to read the cells from).
struct PressureData {
    // One array for each of the eight cells around a node, indexed by footprint node.
    RunArray<std::uint8_t> cells[8];
    RunArray<float> offset, factor;

    // Swaps instead of copying, so one call takes the arrays out of the source and a second call
    // puts them back.
    void Exchange(CSource& s) {
        for (int p = 0; p < 8; ++p) cells[p].Swap(s.m_pCellMaterial[p]);
        offset.Swap(s.m_pTractionOffset);
        factor.Swap(s.m_pTractionFactor);
    }
    // Only the sizes are compared. The kept data therefore belongs to the right nodes only if the
    // rebuilt footprint has the same nodes in the same order.
    bool Fits(std::size_t n) const {
        for (const auto& c : cells)
            if (c.Size() != n) return false;
        return offset.Size() == n && factor.Size() == n;
    }
};

// Fills the source's per-node arrays. With a null `map` a pressure source keeps the cell and
// traction data of its earlier build. Every failure sets m_strMessage and returns 0.
int BuildSourceFootprint(CDornoDoc& doc, CSource& s, const Grid& g, float dt, std::uint8_t*** map) {
    float pitch[3];
    s.GetChannelPitch(pitch[0], pitch[1], pitch[2], g.h[0], g.h[1], g.h[2]);
    DiscFootprint f;
    if (!MakeDiscFootprint(s.m_fCenter, s.m_fNormal, s.m_fRadius, pitch, s.m_nSquareRegion, g, f)) {
        s.FreeWorkArrays();
        doc.m_strMessage =
            "The channel grid of source '" + s.m_strName + "' has too many channels.";
        return 0;
    }
    // Fits in 16 bits, because MakeDiscFootprint has refused larger totals.
    s.m_nGroupCount = static_cast<std::int16_t>(f.channels.total);

    float d[3], r;
    std::int64_t count = 0;
    for (int z = f.lo[2]; z <= f.hi[2]; ++z)
        for (int y = f.lo[1]; y <= f.hi[1]; ++y)
            for (int x = f.lo[0]; x <= f.hi[0]; ++x)
                if (IsDiscNode(f, s.m_fCenter, s.m_fNormal, g, x, y, z, d, r)) ++count;
    if (count > INT_MAX) {
        s.FreeWorkArrays();
        return NoMemory(doc);
    }
    const int n = static_cast<int>(count);

    const bool array = s.m_nArray == 1;
    const bool pressure = s.m_nSignalType == SignalPressure;
    PressureData kept;
    // The data must leave the source before AllocWorkArrays sets up its arrays anew; it is swapped
    // back afterwards.
    if (pressure && !map) kept.Exchange(s);
    if (!s.AllocWorkArrays(n, array ? 1 : 0, (pressure && map) ? 1 : 0)) return NoMemory(doc);
    if (pressure && !map && n > 0) {
        if (!kept.Fits(static_cast<std::size_t>(n))) {
            // No cells to keep (the footprint was never built with a map):
            // vacuum cells, which give the node no traction.
            int ok = 1;
            // Once an allocation fails, ok short-circuits the remaining ones.
            for (auto& c : kept.cells) {
                ok = ok && c.Alloc(static_cast<std::size_t>(n));
                for (std::size_t i = 0; ok && i < c.Size(); ++i) c[i] = 255;
            }
            ok = ok && kept.offset.Alloc(static_cast<std::size_t>(n)) &&
                 kept.factor.Alloc(static_cast<std::size_t>(n));
            if (!ok) {
                s.FreeWorkArrays();
                return NoMemory(doc);
            }
        }
        // Puts back either the kept data or the vacuum cells, so the arrays have n entries in both
        // cases.
        kept.Exchange(s);
    }
    // Set before the fill loop asks the source for its delays.
    if (array) s.m_fTimeStep = dt;

    const float R = s.m_fRadius;
    int i = 0;
    for (int z = f.lo[2]; z <= f.hi[2]; ++z)
        for (int y = f.lo[1]; y <= f.hi[1]; ++y)
            for (int x = f.lo[0]; x <= f.hi[0]; ++x) {
                if (!IsDiscNode(f, s.m_fCenter, s.m_fNormal, g, x, y, z, d, r)) continue;
                const auto at = static_cast<std::size_t>(i);
                if (pressure && map) {
                    std::uint8_t cells[8];
                    EightCellMaterials(map, g.cells[0], g.cells[1], g.cells[2], x, y, z, cells);
                    for (int p = 0; p < 8; ++p) s.m_pCellMaterial[p][at] = cells[p];
                }
                s.m_pX[at] = x;
                s.m_pY[at] = y;
                s.m_pZ[at] = z;
                // Normalised by R and not by the widened radius, so the window keeps its shape
                // when the footprint reaches 1.42 R.
                const float u = NormalisedRadius(r, R);
                const float wl = ApodizationValue(u, s.m_strLWindow);
                const float ws = ApodizationValue(u, s.m_strSWindow);
                for (int k = 0; k < 3; ++k) {
                    // Three floats per node, side by side: node 5 uses entries 15, 16 and 17.
                    // Longitudinal weights point along the normal, shear weights along m_fShear.
                    s.m_pWeightL[3 * at + k] = wl * s.m_fNormal[k];
                    s.m_pWeightS[3 * at + k] = ws * s.m_fShear[k];
                }
                if (array) {
                    s.m_pDelayL[at] = s.LongitudinalDelaySteps(d[0], d[1], d[2], f.widened, &doc);
                    s.m_pDelayS[at] = s.ShearDelaySteps(d[0], d[1], d[2], f.widened, &doc);
                }
                if (f.channels.total > 1)
                    s.m_pChannelIndex[at] =
                        static_cast<std::int16_t>(f.channels.ChannelOf(x, y, z));
                ++i;
            }
    // Has to wait until the loop is done, since a mean needs all the nodes of its channel.
    if (array && !AverageChannelDelays(n, f.channels.total, s.m_pChannelIndex.Data(),
                                       s.m_pDelayL.Data(), s.m_pDelayS.Data())) {
        s.FreeWorkArrays();
        return NoMemory(doc);
    }
    return 1;
}

// ORs the source's hold bits into its nodes and, when m_nVoidBacking is 1, sets the full hold mask
// on the nodes behind them.
void HoldSourceNodes(const CSource& s, const Grid& g) {
    const std::uint8_t bits =
        SourceHoldBits(s.m_nNormalAxis, s.m_nShearAxis, s.m_nLMode, s.m_nSMode);
    const int n = s.m_nElementCount;
    if (n <= 0 || !s.m_pX.IsAllocated()) return;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        g.flags[s.m_pZ[at]][s.m_pY[at]][s.m_pX[at]] |= bits;
    }
    if (s.m_nVoidBacking != 1) return;
    // The nodes behind the aperture (against the normal) are held still.
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Depths run from 1.5 to 4.5 nodes and are truncated. For the normal (0, 0, 1) this holds
        // z - 1 to z - 4. Steps of a quarter node keep a slanted unit normal from skipping an
        // index on any axis.
        for (int step = 0; step <= 12; ++step) {
            const float depth = 1.5f + 0.25f * static_cast<float>(step);
            const int x = s.m_pX[at] - static_cast<int>(depth * s.m_fNormal[0]);
            const int y = s.m_pY[at] - static_cast<int>(depth * s.m_fNormal[1]);
            const int z = s.m_pZ[at] - static_cast<int>(depth * s.m_fNormal[2]);
            // Nodes behind the aperture may lie outside the grid, for example when the source sits
            // on a face.
            if (g.HasNode(x, y, z)) g.flags[z][y][x] |= NodeFlagHoldMask;
        }
    }
}

// Builds a receiver's footprint; 0 when its arrays cannot be allocated.
// `linesOk` becomes 0 when its delay lines cannot be allocated (the
// footprint itself stays).
int BuildReceiverFootprint(CDornoDoc& doc, CReceiver& rc, const Grid& g, float dt,
                           std::uint8_t*** map, int& linesOk) {
    // Reset first, so that a receiver refused below does not keep the channel count of an earlier
    // build.
    rc.m_nGroupCount = 0;
    float pitch[3];
    rc.GetChannelPitch(pitch[0], pitch[1], pitch[2], g.h[0], g.h[1], g.h[2]);
    DiscFootprint f;
    if (!MakeDiscFootprint(rc.m_fCenter, rc.m_fNormal, rc.m_fRadius, pitch, rc.m_nSquareRegion, g,
                           f)) {
        rc.FreeChannels();
        doc.m_strMessage =
            "The channel grid of receiver '" + rc.m_strName + "' has too many channels.";
        return 0;
    }
    rc.m_nGroupCount = static_cast<std::int16_t>(f.channels.total);

    // Nodes on the high faces have no cell of their own index and take the last one: with 10 cells
    // along x, node 10 reads cell 9. The map must not be null here, which InitGridObjects ensures.
    auto cellAt = [&](int x, int y, int z) {
        return map[z < g.cells[2] ? z : g.cells[2] - 1][y < g.cells[1] ? y : g.cells[1] - 1]
                  [x < g.cells[0] ? x : g.cells[0] - 1];
    };
    float d[3], r;
    // Nodes in vacuum cells (255) are left out here and in the fill loop alike, so a receiver that
    // overhangs the object lists only nodes in material.
    std::int64_t count = 0;
    for (int z = f.lo[2]; z <= f.hi[2]; ++z)
        for (int y = f.lo[1]; y <= f.hi[1]; ++y)
            for (int x = f.lo[0]; x <= f.hi[0]; ++x)
                if (IsDiscNode(f, rc.m_fCenter, rc.m_fNormal, g, x, y, z, d, r) &&
                    cellAt(x, y, z) != 255)
                    ++count;
    if (count > INT_MAX) {
        rc.FreeChannels();
        return NoMemory(doc);
    }
    const int n = static_cast<int>(count);
    const bool array = rc.m_nArray == 1;
    if (!rc.AllocChannels(n, array ? 1 : 0)) return NoMemory(doc);
    if (array) rc.m_fTimeStep = dt;

    const float R = rc.m_fRadius;
    int i = 0;
    for (int z = f.lo[2]; z <= f.hi[2]; ++z)
        for (int y = f.lo[1]; y <= f.hi[1]; ++y)
            for (int x = f.lo[0]; x <= f.hi[0]; ++x) {
                if (!IsDiscNode(f, rc.m_fCenter, rc.m_fNormal, g, x, y, z, d, r)) continue;
                const std::uint8_t cell = cellAt(x, y, z);
                if (cell == 255) continue;
                const auto at = static_cast<std::size_t>(i);
                // Compared with R itself, which tells the nodes of the disc from those that only
                // the widened footprint adds.
                rc.m_pInside[at] = r <= R ? 1 : 0;
                rc.m_pX[at] = x;
                rc.m_pY[at] = y;
                rc.m_pZ[at] = z;
                const float u = NormalisedRadius(r, R);
                // Plain factors, one per node, unlike the source's weights, which are vectors.
                rc.m_pWeightL[at] = ApodizationValue(u, rc.m_strLWindow);
                rc.m_pWeightS[at] = ApodizationValue(u, rc.m_strSWindow);
                rc.m_pCellMaterial[at] = cell;
                if (array) {
                    rc.m_pDelayL[at] = rc.LongitudinalDelaySteps(d[0], d[1], d[2], f.widened, &doc);
                    rc.m_pDelayS[at] = rc.ShearDelaySteps(d[0], d[1], d[2], f.widened, &doc);
                }
                if (f.channels.total > 1)
                    rc.m_pChannelIndex[at] =
                        static_cast<std::int16_t>(f.channels.ChannelOf(x, y, z));
                ++i;
            }
    // A receiver without nodes needs no delay lines and is not a failure.
    if (array && n > 0) {
        if (!AverageChannelDelays(n, f.channels.total, rc.m_pChannelIndex.Data(),
                                  rc.m_pDelayL.Data(), rc.m_pDelayS.Data()) ||
            !rc.AllocDelayLines())
            linesOk = 0;
    }
    return 1;
}

} // namespace

// InitGridObjects calls this at step 0 only; a rebuild at a later step leaves the active marks as
// they are.
void CDornoDoc::ReactivateItems() {
    for (int i = 0; i < m_BoundaryConditions.Count(); ++i) m_BoundaryConditions[i].m_bActive = 1;
    for (int i = 0; i < m_Sources.Count(); ++i) m_Sources[i].m_nActive = 1;
}

// Compares the quadrilateral's area with the areas that the node spans with its four edges. They
// agree for a node inside and grow apart outside. The corners must follow each other around the
// outline.
int CDornoDoc::IsNodeInQuadrilateral(const float node[3], float lengthX, float lengthY,
                                     float lengthZ, float hx, float hy, float hz,
                                     const float corners[4][3]) {
    const float length[3] = {lengthX, lengthY, lengthZ};
    const float h[3] = {hx, hy, hz};
    float p[4][3];
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k) {
            // A corner a little inside a domain face lies on it.
            float v = corners[c][k];
            const float toLow = std::fabs(v);
            const float toHigh = std::fabs(v - length[k]);
            // Only the nearer face can attract a corner. With a spacing of 0.1 and a length of 10,
            // 0.05 moves to 0, 9.95 moves to 10 and 0.2 stays.
            if (toLow < toHigh) {
                if (toLow < h[k]) v = 0.0f;
            } else if (toHigh < h[k]) {
                v = length[k];
            }
            p[c][k] = v;
        }
    const float a = ParallelogramArea(p[2], p[3], p[0]) + ParallelogramArea(p[0], p[1], p[2]);
    // A quadrilateral without area, or with a NaN corner, contains no node. This also keeps the
    // division below away from zero.
    if (!(a >= 1e-20f)) return 0;
    const float s = ParallelogramArea(p[0], p[1], node) + ParallelogramArea(p[1], p[2], node) +
                    ParallelogramArea(p[2], p[3], node) + ParallelogramArea(p[3], p[0], node);
    // For a unit square both sums are 2 with the node at its centre, so q is 0. A node one side
    // length beyond an edge, level with the centre, gives 4 against 2 and q = 1. The difference is
    // relative, so the limit does not depend on the item's size.
    const auto q = static_cast<float>(std::fabs(double(a) - double(s)) / a);
    return q <= 1e-6f ? 1 : 0;
}

// Rebuilds footprints and hold bits. Without a `materialMap` the receivers are left untouched and
// pressure sources keep their cell data.
int CDornoDoc::InitGridObjects(int step, float dt, std::uint8_t*** materialMap) {
    if (step == 0) ReactivateItems();
    if (!m_pNodeFlags || !(m_hx > 0.0f) || !(m_hy > 0.0f) || !(m_hz > 0.0f) || m_nI < 1 ||
        m_nJ < 1 || m_nK < 1) {
        m_strMessage = "The grid of the model is not set up.";
        return 0;
    }
    const Grid g{
        {m_hx, m_hy, m_hz}, {m_nI, m_nJ, m_nK}, PlaneTolerance(m_hx, m_hy, m_hz), m_pNodeFlags};

    // Void nodes stay void through their coefficient index.
    std::uint8_t* flag = &m_pNodeFlags[0][0][0];
    // Runs over the flags with one pointer, which needs the map to be a single contiguous block.
    // Only the hold bits are cleared; the other bits of each node survive.
    const std::int64_t nodes = NodeCount(m_nI, m_nJ, m_nK);
    for (std::int64_t i = 0; i < nodes; ++i)
        flag[i] &= static_cast<std::uint8_t>(~NodeFlagHoldMask);

    for (int b = 0; b < m_BoundaryConditions.Count(); ++b) {
        CBoundaryCondition& bc = m_BoundaryConditions[b];
        // An inactive condition is not rebuilt, and the loop below does not let it hold any node.
        if (bc.m_bActive != 1) continue;
        if (!BuildBoundaryFootprint(bc, g)) {
            m_strMessage = kNoMemory;
            return 0;
        }
    }
    for (int b = 0; b < m_BoundaryConditions.Count(); ++b)
        if (m_BoundaryConditions[b].m_bActive == 1) HoldBoundaryNodes(m_BoundaryConditions[b], g);

    // Inactive sources get a footprint too; only the active ones hold their nodes.
    for (int i = 0; i < m_Sources.Count(); ++i)
        if (!BuildSourceFootprint(*this, m_Sources[i], g, dt, materialMap)) return 0;
    for (int i = 0; i < m_Sources.Count(); ++i)
        if (m_Sources[i].m_nActive == 1) HoldSourceNodes(m_Sources[i], g);

    if (!materialMap) return 1;
    // A receiver whose delay lines cannot be allocated does not keep the
    // others from being prepared; the run still does not start.
    int linesOk = 1;
    // A 0 ends the whole set-up at once, whereas missing delay lines only clear linesOk.
    for (int i = 0; i < m_Receivers.Count(); ++i)
        if (!BuildReceiverFootprint(*this, m_Receivers[i], g, dt, materialMap, linesOk)) return 0;
    if (!linesOk) {
        m_strMessage = kNoMemory;
        return 0;
    }
    return 1;
}
