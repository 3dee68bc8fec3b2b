// The node flag map, the coefficient index map and the coefficient tables:
// one homogeneous set per material, one interface set per distinct
// combination of the eight cells around a node.
#include "engine/CombinationKeys.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char kCMaxTooSmall[] = "m_nCMax is not big enough. Please contact author.";
const char kTablesFull[] = "Cx, Cy or Cz errors. Please use 'Job Parameters' command under Wave "
                           "menu to increase the value of Max. Grid Index, or contact author.";
const char kNoMemory[] = "Not enough memory to run the model";

const float kNoPiezo[CMaterialProperty::kPiezoCount] = {};

// The isotropic constants a material enters the update with: an orthotropic
// material takes mu = (C44 + C55 + C66) / 3 and lambda = (C11 + C22 + C33) / 3
// - 2 mu (the same constants its wave speeds come from); any other material
// its own lambda and mu.
void EffectiveLameConstants(const CMaterialProperty& m, float& lambda, float& mu) {
    if (m.m_nOrthotropic == 1) {
        const float* c = m.m_fStiffness; // C11 C12 C13 C22 C23 C33 C44 C55 C66
        mu = (c[6] + c[7] + c[8]) / 3.0f;
        lambda = (c[0] + c[3] + c[5]) / 3.0f - 2.0f * mu;
    } else {
        lambda = m.m_fLambda;
        mu = m.m_fMu;
    }
}

// Three sets of the given lengths, zero-filled; all or nothing.
bool AllocSetTriple(float* sets[3], const int lengths[3]) {
    for (int c = 0; c < 3; ++c) {
        sets[c] = new (std::nothrow) float[lengths[c]]();
        if (!sets[c]) {
            for (int k = 0; k < c; ++k) {
                delete[] sets[k];
                sets[k] = nullptr;
            }
            return false;
        }
    }
    return true;
}

} // namespace

int CDornoDoc::CoefficientIndexLimit() const {
    // Index 0xFFFF marks a void node, so no set may ever receive it.
    return std::max(0, std::min(m_nCMax, int(kVoidCoefIndex)));
}

namespace {

// Narrows [lo, hi] over the sorted keys (count >= 1) until hi - lo <= 1,
// keeping the key, if present, inside: the search both the look-up and the
// insertion use.
void BracketKey(const std::uint64_t* keys, int count, std::uint64_t key, int& lo, int& hi) {
    lo = 0;
    hi = count - 1;
    while (hi != lo && hi - lo != 1) {
        const int mid = (lo + hi) / 2;
        if (key <= keys[mid])
            hi = mid;
        else
            lo = mid;
    }
}

} // namespace

int CDornoDoc::FindCombinationKey(std::uint64_t key, const CombinationKeyTable& table) {
    const int count = table.m_nCount;
    if (count <= 0) return 0; // an empty table holds no key
    const std::uint64_t* keys = table.m_pKeys;
    int lo = 0, hi = 0;
    BracketKey(keys, count, key, lo, hi);
    if (keys[lo] == key) return table.m_pSets[lo];
    if (keys[hi] == key) return table.m_pSets[hi];
    return count;
}

int CDornoDoc::InsertCombinationKey(std::uint64_t key, CombinationKeyTable& table) {
    const int count = table.m_nCount;
    if (count < 0 || count >= table.m_nCapacity) return 0;
    std::uint64_t* keys = table.m_pKeys;
    std::int32_t* sets = table.m_pSets;
    int pos = count;
    if (count > 0 && key < keys[count - 1]) {
        int lo = 0, hi = 0;
        BracketKey(keys, count, key, lo, hi);
        pos = keys[lo] < key ? hi : lo;
        std::memmove(keys + pos + 1, keys + pos, sizeof(*keys) * std::size_t(count - pos));
        std::memmove(sets + pos + 1, sets + pos, sizeof(*sets) * std::size_t(count - pos));
    }
    keys[pos] = key;
    sets[pos] = count;
    table.m_nCount = count + 1;
    return 1;
}

int CDornoDoc::FindOrAddCoefficientSet(int x, int y, int z, std::uint64_t key,
                                       CombinationKeyTable& table) {
    const int C = m_Materials.m_nCapacity;
    const int found = FindCombinationKey(key, table);
    if (found < table.m_nCount) {
        m_pCoefIndex[z][y][x] = C + found;
        return 1;
    }
    const int n = table.m_nCount;
    if (C + n >= CoefficientIndexLimit() || C + n >= m_nCoefTableLength || n >= table.m_nCapacity) {
        m_strMessage = kCMaxTooSmall;
        return 0;
    }

    const std::uint8_t flags = m_pNodeFlags[z][y][x];
    const bool visco = (flags & NodeFlagDamping) != 0;
    const int potential = (flags & NodeFlagPiezo) ? 1 : 0;
    int lengths[3];
    for (int c = 0; c < 3; ++c) lengths[c] = CoefficientSetLength(c, true, visco, potential);
    float* sets[3];
    if (!AllocSetTriple(sets, lengths)) {
        m_strMessage = kNoMemory;
        return 0;
    }

    // Orthotropic cells enter with their effective isotropic constants, so
    // that every set holds defined values.
    CellConstants cells{};
    const int materials = m_Materials.Count();
    for (int i = 0; i < 8; ++i) {
        const int m = CombinationKeyCell(key, i);
        cells.piezo[i] = kNoPiezo;
        if (m == kVacuumCell || m >= materials) continue;
        const CMaterialProperty& mat = m_Materials[m];
        cells.density[i] = mat.m_fDensity;
        EffectiveLameConstants(mat, cells.lambda[i], cells.mu[i]);
        cells.eta[i] = mat.m_fEta;
        cells.phi[i] = mat.m_fPhi;
        cells.piezo[i] = mat.m_fPiezo;
    }
    if (visco) {
        ComputeViscoInterfaceCoefficientsU(sets[0], m_hx, m_hy, m_hz, m_dt, cells, potential);
        ComputeViscoInterfaceCoefficientsV(sets[1], m_hx, m_hy, m_hz, m_dt, cells, potential);
        ComputeViscoInterfaceCoefficientsW(sets[2], m_hx, m_hy, m_hz, m_dt, cells, potential);
    } else {
        ComputeInterfaceCoefficientsU(sets[0], m_hx, m_hy, m_hz, m_dt, cells, potential);
        ComputeInterfaceCoefficientsV(sets[1], m_hx, m_hy, m_hz, m_dt, cells, potential);
        ComputeInterfaceCoefficientsW(sets[2], m_hx, m_hy, m_hz, m_dt, cells, potential);
    }
    m_pCoefU[C + n] = sets[0];
    m_pCoefV[C + n] = sets[1];
    m_pCoefW[C + n] = sets[2];
    InsertCombinationKey(key, table);
    ++m_nCoefSets;
    m_pCoefIndex[z][y][x] = C + n;
    return 1;
}

int CDornoDoc::CreateIndex(VoxelVolume map) {
    const int I = m_nI, J = m_nJ, K = m_nK;
    const int C = m_Materials.m_nCapacity;
    const int materials = m_Materials.Count();
    if (!map || I < 1 || J < 1 || K < 1) {
        m_strMessage = kNoMemory;
        return 0;
    }

    // A second preparation starts from nothing.
    m_pNodeFlags = FreeNodeBytes(m_pNodeFlags);
    m_pCoefIndex = FreeNodeInts(m_pCoefIndex);
    for (float*** table : {&m_pCoefU, &m_pCoefV, &m_pCoefW}) {
        if (*table)
            for (int i = 0; i < m_nCoefTableLength; ++i) delete[](*table)[i];
        delete[] * table;
        *table = nullptr;
    }
    m_nCoefTableLength = 0;

    m_pNodeFlags = AllocNodeBytes(I, J, K, 0);
    if (!m_pNodeFlags) {
        m_strMessage = "Unable to allocate memory for Index";
        return 0;
    }
    m_pCoefIndex = AllocNodeInts(I, J, K, 0);
    if (!m_pCoefIndex) {
        m_pNodeFlags = FreeNodeBytes(m_pNodeFlags);
        m_strMessage = "Unable to allocate memory for CIndex";
        return 0;
    }

    // Per map value: the material index (anything that is not a material
    // counts as vacuum) and the node flags that material brings.
    std::uint8_t cellMaterial[256];
    std::uint8_t materialFlags[256] = {};
    for (int v = 0; v < 256; ++v) {
        cellMaterial[v] = v < materials ? std::uint8_t(v) : kVacuumCell;
        if (v >= materials) continue;
        const CMaterialProperty& m = m_Materials[v];
        if (m.m_nDamping == 1) materialFlags[v] |= NodeFlagDamping;
        if (m.m_nPiezoelectric == 1) materialFlags[v] |= NodeFlagPiezo;
        if (m.m_nOrthotropic == 1) materialFlags[v] |= NodeFlagOrthotropic;
    }

    // First pass: the material bits of every node from the cells around it.
    for (int z = 0; z <= K; ++z) {
        const int z0 = std::max(z - 1, 0), z1 = std::min(z, K - 1);
        for (int y = 0; y <= J; ++y) {
            const int y0 = std::max(y - 1, 0), y1 = std::min(y, J - 1);
            std::uint8_t* flagRow = m_pNodeFlags[z][y];
            for (int x = 0; x <= I; ++x) {
                const int x0 = std::max(x - 1, 0), x1 = std::min(x, I - 1);
                std::uint8_t f = 0;
                for (int cz = z0; cz <= z1; ++cz)
                    for (int cy = y0; cy <= y1; ++cy)
                        for (int cx = x0; cx <= x1; ++cx) f |= materialFlags[map[cz][cy][cx]];
                flagRow[x] = f;
            }
        }
    }

    // The tables; entries from the usable limit on are never filled.
    const int tableLength = std::max(C, CoefficientIndexLimit());
    m_pCoefU = new (std::nothrow) float*[tableLength]();
    m_pCoefV = new (std::nothrow) float*[tableLength]();
    m_pCoefW = new (std::nothrow) float*[tableLength]();
    m_nCoefTableLength = tableLength;
    if (!m_pCoefU || !m_pCoefV || !m_pCoefW) {
        m_strMessage = kNoMemory;
        return 0;
    }
    m_nCoefSets = C;

    // Homogeneous sets. Piezoelectric and orthotropic materials are filled
    // with their effective isotropic constants; the potential terms of a
    // piezoelectric set stay 0.
    for (int i = 0; i < materials; ++i) {
        const CMaterialProperty& m = m_Materials[i];
        const bool visco = m.m_nDamping == 1;
        const bool piezo = m.m_nPiezoelectric == 1;
        int lengths[3];
        for (int c = 0; c < 3; ++c) lengths[c] = CoefficientSetLength(c, false, visco, piezo);
        float* sets[3];
        if (!AllocSetTriple(sets, lengths)) {
            m_strMessage = kNoMemory;
            return 0;
        }
        m_pCoefU[i] = sets[0];
        m_pCoefV[i] = sets[1];
        m_pCoefW[i] = sets[2];
        float lambda, mu;
        EffectiveLameConstants(m, lambda, mu);
        const float h[3] = {m_hx, m_hy, m_hz};
        for (int c = 0; c < 3; ++c) {
            const float ha = h[c], hb = h[(c + 1) % 3], hc = h[(c + 2) % 3];
            if (visco)
                ComputeViscoCoefficients(sets[c], ha, hb, hc, m_dt, m.m_fDensity, mu, lambda,
                                         m.m_fEta, m.m_fPhi);
            else
                ComputeElasticCoefficients(sets[c], ha, hb, hc, m_dt, m.m_fDensity, mu, lambda);
        }
    }

    // The key table holds at most one key per usable interface set.
    CombinationKeyTable keys;
    keys.m_nCapacity = std::max(0, CoefficientIndexLimit() - C) + 1;
    std::unique_ptr<std::uint64_t[]> keyStore(new (std::nothrow) std::uint64_t[keys.m_nCapacity]);
    std::unique_ptr<std::int32_t[]> setStore(new (std::nothrow) std::int32_t[keys.m_nCapacity]);
    if (!keyStore || !setStore) {
        m_strMessage = kNoMemory;
        return 0;
    }
    keys.m_pKeys = keyStore.get();
    keys.m_pSets = setStore.get();

    // Second pass: void, homogeneous or interface node by the eight cells.
    for (int z = 0; z <= K; ++z) {
        const int zm = std::max(z - 1, 0), zp = std::min(z, K - 1);
        for (int y = 0; y <= J; ++y) {
            const int ym = std::max(y - 1, 0), yp = std::min(y, J - 1);
            for (int x = 0; x <= I; ++x) {
                const int xm = std::max(x - 1, 0), xp = std::min(x, I - 1);
                std::uint8_t cell[8] = {
                    cellMaterial[map[zp][yp][xp]], cellMaterial[map[zp][yp][xm]],
                    cellMaterial[map[zp][ym][xm]], cellMaterial[map[zp][ym][xp]],
                    cellMaterial[map[zm][yp][xp]], cellMaterial[map[zm][yp][xm]],
                    cellMaterial[map[zm][ym][xm]], cellMaterial[map[zm][ym][xp]],
                };
                const std::uint8_t mask = NodeFaceMask(x, y, z, I, J, K);
                auto outside = [&cell](int a, int b, int c, int d) {
                    cell[a - 1] = cell[b - 1] = cell[c - 1] = cell[d - 1] = kVacuumCell;
                };
                if (mask & FaceMinX) outside(2, 3, 6, 7);
                if (mask & FaceMinY) outside(3, 4, 7, 8);
                if (mask & FaceMinZ) outside(5, 6, 7, 8);
                if (mask & FaceMaxX) outside(1, 4, 5, 8);
                if (mask & FaceMaxY) outside(1, 2, 5, 6);
                if (mask & FaceMaxZ) outside(1, 2, 3, 4);

                const bool uniform = std::all_of(cell + 1, cell + 8,
                                                 [&cell](std::uint8_t c) { return c == cell[0]; });
                if (uniform && cell[0] == kVacuumCell) {
                    m_pCoefIndex[z][y][x] = kVoidCoefIndex;
                    m_pNodeFlags[z][y][x] = NodeFlagHoldU | NodeFlagHoldV | NodeFlagHoldW;
                } else if (uniform) {
                    m_pCoefIndex[z][y][x] = cell[0];
                } else if (!FindOrAddCoefficientSet(x, y, z, MakeCombinationKey(cell), keys)) {
                    if (m_strMessage == kCMaxTooSmall) m_strMessage = kTablesFull;
                    return 0;
                }
            }
        }
    }
    return 1;
}
