// Run preparation: from the checked model to the solver's data, in a fixed
// order, releasing everything again when a step fails.
#include "engine/CombinationKeys.h"
#include "engine/NodeFlags.h"
#include "engine/PotentialField.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <new>

namespace {
const char kNoMemory[] = "Not enough memory to run the model";
constexpr std::uint8_t kNoMaterial = 254; // gray level without a material (never an index)

// Cell count along one axis: the voxel count over the cell size in voxels,
// rounded; 0 (no grid) when the cell size is not positive or the count does
// not fit an int.
int CellCount(int voxels, float cellSize) {
    if (!(cellSize > 0.0f)) return 0;
    const float count = static_cast<float>(voxels) / cellSize + 0.5f;
    if (!(count < 2147483520.0f)) return 0; // largest float below 2^31
    return static_cast<int>(count);
}
} // namespace

NodeField CDornoDoc::AllocNodeField(int I, int J, int K) {
    return AllocNodeFloats(I, J, K, 1e-20f);
}

NodeField CDornoDoc::FreeNodeField(NodeField field) {
    return FreeNodeFloats(field);
}

int CDornoDoc::AllocSourceNodeArrays() {
    bool complete = m_pSourceShellCount != nullptr;
    for (int** work : m_pSourceWork) complete = complete && work != nullptr;
    if (complete) return 1;
    FreeSourceNodeArrays();
    const std::size_t slots = m_nSourceSlots > 0 ? std::size_t(m_nSourceSlots) : 0;
    for (int**& work : m_pSourceWork) work = new (std::nothrow) int*[slots](); // every entry empty
    m_pSourceShellCount = new (std::nothrow) int[slots]();
    bool ok = m_pSourceShellCount != nullptr;
    for (int** work : m_pSourceWork) ok = ok && work != nullptr;
    if (!ok) {
        FreeSourceNodeArrays();
        m_strMessage = kNoMemory;
        return 0;
    }
    return 1;
}

VoxelVolume CDornoDoc::BuildRegionMap(int nx, int ny, int nz, float resX, float resY, float resZ,
                                      const std::uint8_t grayToMaterial[256], VoxelVolume object,
                                      float hx, float hy, float hz, int& I, int& J, int& K) {
    const float cx = hx / (0.0254f / resX);
    const float cy = hy / (0.0254f / resY);
    const float cz = hz / (0.0254f / resZ);
    I = CellCount(nx, cx);
    J = CellCount(ny, cy);
    K = CellCount(nz, cz);
    VoxelVolume map = object ? Alloc3DByteArray(I, J, K) : nullptr;
    if (!map) {
        m_strMessage = "Unable to allocate memory for RegionMap";
        return nullptr;
    }

    // Each cell takes the voxel at its centre.
    for (int z = 0; z < K; ++z) {
        const int vz = std::min(static_cast<int>((static_cast<float>(z) + 0.5f) * cz), nz - 1);
        for (int y = 0; y < J; ++y) {
            const int vy = std::min(static_cast<int>((static_cast<float>(y) + 0.5f) * cy), ny - 1);
            const std::uint8_t* voxels = object[vz][vy];
            std::uint8_t* cells = map[z][y];
            for (int x = 0; x < I; ++x) {
                const int vx =
                    std::min(static_cast<int>((static_cast<float>(x) + 0.5f) * cx), nx - 1);
                cells[x] = grayToMaterial[voxels[vx]];
            }
        }
    }
    // Vacuum wins: a cell with any vacuum voxel in it is vacuum.
    for (int vz = 0; vz < nz; ++vz) {
        const int z = std::min(static_cast<int>((static_cast<float>(vz) + 0.5f) / cz), K - 1);
        for (int vy = 0; vy < ny; ++vy) {
            const int y = std::min(static_cast<int>((static_cast<float>(vy) + 0.5f) / cy), J - 1);
            const std::uint8_t* voxels = object[vz][vy];
            for (int vx = 0; vx < nx; ++vx) {
                if (voxels[vx] != kVacuumCell) continue;
                const int x =
                    std::min(static_cast<int>((static_cast<float>(vx) + 0.5f) / cx), I - 1);
                map[z][y][x] = kVacuumCell;
            }
        }
    }
    return map;
}

VoxelVolume CDornoDoc::BuildMaterialIndexMap() {
    if (!m_pObject) {
        m_strMessage = "Unable to allocate memory for RegionMap";
        return nullptr;
    }
    // Gray level -> first material of the list with that gray level.
    std::uint8_t grayToMaterial[256];
    std::fill(grayToMaterial, grayToMaterial + 256, kNoMaterial);
    grayToMaterial[255] = kVacuumCell;
    const int materials = m_Materials.Count();
    for (int i = materials - 1; i >= 0; --i) {
        const std::uint8_t gray = m_Materials[i].m_nGrayLevel;
        if (gray != 255) grayToMaterial[gray] = static_cast<std::uint8_t>(i);
    }
    for (int z = 0; z < m_nz; ++z)
        for (int y = 0; y < m_ny; ++y)
            for (int x = 0; x < m_nx; ++x) {
                if (grayToMaterial[m_pObject[z][y][x]] != kNoMaterial) continue;
                char text[96];
                std::snprintf(text, sizeof text, "Point (%d,%d) has no material property!", x, y);
                m_strMessage = text;
                return nullptr;
            }

    int I = 0, J = 0, K = 0;
    VoxelVolume map = BuildRegionMap(m_nx, m_ny, m_nz, m_fResX, m_fResY, m_fResZ, grayToMaterial,
                                     m_pObject, m_hx, m_hy, m_hz, I, J, K);
    if (!map) return nullptr;
    // The grid is the one the map was built for (the model check derives it
    // the same way).
    m_nI = I;
    m_nJ = J;
    m_nK = K;
    return map;
}

int CDornoDoc::AllocNodeArrays() {
    struct Array {
        NodeField* field;
        const char* name;
    };
    const Array arrays[9] = {{&m_U, "U"},   {&m_V, "V"},   {&m_W, "W"},
                             {&m_Um, "Um"}, {&m_Vm, "Vm"}, {&m_Wm, "Wm"},
                             {&m_Up, "Up"}, {&m_Vp, "Vp"}, {&m_Wp, "Wp"}};
    // The arrays start five cache lines apart within a page: the sweep reads
    // all nine at the same node offsets, and blocks that all began at the same
    // place in a page would put those values into the same sets of the
    // first-level cache, where they evict one another.
    constexpr int kSkewFloats = 5 * 64 / int(sizeof(float));
    int arrayNumber = 0;
    for (const Array& a : arrays) {
        const int skew = kSkewFloats * arrayNumber++;
        m_strProgressText = std::string("Creating array ") + a.name + ".";
        ShowProgressText();
        *a.field = FreeNodeField(*a.field);
        // Written first by as many threads as will sweep, each the share it
        // starts its sweeps with.
        const int threads = SweepThreadCount();
        *a.field = AllocNodeFloatsTouched(m_nI, m_nJ, m_nK, 1e-20f, threads,
                                          SweepBandCount(m_nI, m_nJ, m_nK, threads), skew);
        if (!*a.field) {
            m_strMessage = a.field == &m_V ? std::string()
                                           : std::string("No space for array ") + a.name + "\n";
            m_strMessage += "Unable to allocate memory for U, V and W";
            return 0;
        }
    }

    // The potential kernels of piezoelectric nodes read the potential field;
    // it holds zeros.
    m_pPotential = FreeZeroNodeField(m_pPotential);
    if (AnyNodeHas(m_pNodeFlags, m_nI, m_nJ, m_nK, NodeFlagPiezo)) {
        m_pPotential = AllocZeroNodeField(m_nI, m_nJ, m_nK);
        if (!m_pPotential) {
            m_strMessage = kNoMemory;
            return 0;
        }
    }
    return 1;
}

int CDornoDoc::PrepareRun() {
    // Status texts dispatch window messages: a second Run of this document
    // must not start a preparation inside this one.
    if (m_bPreparing) {
        m_strMessage = "The model is running. Please stop the process first.";
        return 0;
    }
    struct PreparingScope {
        int& flag;
        explicit PreparingScope(int& f) : flag(f) { flag = 1; }
        ~PreparingScope() { flag = 0; }
    } preparing(m_bPreparing);

    auto progress = [this](const char* text) {
        m_strProgressText = text;
        ShowProgressText();
    };

    progress("Check Model.");
    if (!RunCheckModel()) return 0;
    m_strMessage.clear();
    progress("Check Memory.");
    if (!RunCheckMemory()) return 0;
    m_strProgressText = m_strMessage;
    ShowProgressText();

    // Whatever an earlier run left behind is replaced.
    FreeSolverArrays();

    // From here every failure releases the solver data again, so that the
    // document stays as it was before the preparation.
    auto fail = [this](VoxelVolume map) {
        if (map) Free3DByteArray(m_nI, m_nJ, m_nK, map);
        FreeSolverArrays();
        return 0;
    };

    VoxelVolume map = BuildMaterialIndexMap();
    if (!map) return fail(nullptr);

    progress("Creating Index.");
    if (!CreateIndex(map)) return fail(map);

    progress("Initializing BC ...");
    if (!RunInitGridObjects(map)) return fail(map);
    if (!BuildFaceMaps(map)) return fail(map);
    if (!LoadUserTimeFunctionsInUse()) return fail(map);

    map = Free3DByteArray(m_nI, m_nJ, m_nK, map);

    progress("Creating array U, V and W");
    if (!AllocNodeArrays()) return fail(nullptr);
    m_bNextOverPrevious = NextLevelCanReplacePrevious() ? 1 : 0;

    if (!StartWorkerThreads(1)) return fail(nullptr);

    progress("Initialization finished. Running...");
    return 1;
}
