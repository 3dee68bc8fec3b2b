// kelvane-bench: solver speed against the machine's memory bandwidth.
//
// Builds models in memory, prepares them as a run would, and times a fixed
// number of time steps on one thread and on the most threads a run allows.
// For each case it prints node updates per second, the solver's bytes per
// node and, measured in the same run at the same thread count, the
// bandwidth of a STREAM-like triad and the ratio of the measured rate to
// bandwidth / 41 B (one node update reads the current and previous levels of
// U, V, W, writes the next level and reads the node's coefficient index and
// flags: 6 x 4 + 3 x 4 + 4 + 1 bytes with ideal reuse).
//
//   kelvane-bench [--steps N] [--small] [--case a|b|c|d] [--threads N]
#include "engine/NodeField.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBytesPerUpdate = 41.0;
constexpr int kMostThreads = 8; // the engine's cap on ThreadTotal
constexpr float kVoxel = 1e-4f; // 254 dpi: one voxel per cell at the default grid

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Resident set size of the process in bytes.
double ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? double(resident) * 4096.0 : 0.0;
}

// ---- STREAM-like triad a = b + s c on `threads` threads ---------------------

class Triad {
public:
    explicit Triad(std::size_t n) : m_n(n) {
        m_a = new (std::nothrow) double[n];
        m_b = new (std::nothrow) double[n];
        m_c = new (std::nothrow) double[n];
    }
    ~Triad() {
        delete[] m_a;
        delete[] m_b;
        delete[] m_c;
    }
    bool ok() const { return m_a && m_b && m_c; }

    // Best bandwidth of several repetitions in bytes per second (three
    // arrays of doubles per element, write-allocate not counted).
    double Bandwidth(int threads) {
        // Each thread first touches the part it streams.
        Parallel(threads, [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                m_a[i] = 0.0;
                m_b[i] = 1.0;
                m_c[i] = 2.0;
            }
        });
        double best = 0;
        for (int rep = 0; rep < 6; ++rep) {
            const auto t0 = Clock::now();
            Parallel(threads, [&](std::size_t from, std::size_t to) {
                double* __restrict a = m_a;
                const double* __restrict b = m_b;
                const double* __restrict c = m_c;
                for (std::size_t i = from; i < to; ++i) a[i] = b[i] + 3.0 * c[i];
            });
            const double s = Seconds(t0, Clock::now());
            if (rep > 0) best = std::max(best, 3.0 * 8.0 * double(m_n) / s);
        }
        return best;
    }

private:
    void Parallel(int threads, const std::function<void(std::size_t, std::size_t)>& body) {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(body, m_n * t / threads, m_n * (t + 1) / threads);
        body(0, m_n / threads);
        for (std::thread& th : pool) th.join();
    }
    std::size_t m_n;
    double* m_a = nullptr;
    double* m_b = nullptr;
    double* m_c = nullptr;
};

// ---- Models -------------------------------------------------------------

void GiveObject(CDornoDoc& d, int nx, int ny, int nz,
                const std::function<std::uint8_t(int, int, int)>& gray) {
    d.FreeObject();
    d.m_nx = nx;
    d.m_ny = ny;
    d.m_nz = nz;
    d.m_fResX = d.m_fResY = d.m_fResZ = 254.0f;
    d.m_pObject = Alloc3DByteArray(nx, ny, nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) d.m_pObject[z][y][x] = gray(x, y, z);
    d.m_strObjectFileName = "bench.wid"; // counts as saved
}

CMaterialProperty& AddMaterial(CDornoDoc& d, const char* name, std::uint8_t gray, float density,
                               float lambda, float mu) {
    d.AllocMaterialList();
    CMaterialProperty& m = d.m_Materials[d.m_Materials.m_nCount++];
    m.m_strName = name;
    m.m_nGrayLevel = gray;
    m.m_fDensity = density;
    m.m_fLambda = lambda;
    m.m_fMu = mu;
    return m;
}

// A disc source on the Min Z face driving W, and `receivers` discs on the
// Max Z face.
void AddTransducers(CDornoDoc& d, int receivers) {
    const float lx = float(d.m_nx) * kVoxel, ly = float(d.m_ny) * kVoxel;
    const float top = float(d.m_nz) * kVoxel;
    CSource s;
    s.m_strName = "drive";
    s.m_fCenter[0] = 0.5f * lx;
    s.m_fCenter[1] = 0.5f * ly;
    s.m_fCenter[2] = 0.0f;
    s.m_fRadius = 0.1f * std::min(lx, ly);
    s.m_fNormal[2] = 1.0f;
    s.m_fShear[0] = 1.0f;
    s.m_nLMode = 1;
    s.m_nSMode = 0;
    s.m_strLTimeFunction = "Gaussian Pulse";
    s.m_fLDuration = s.m_fSDuration = 1e-6f;
    s.m_strLWindow = s.m_strSWindow = "Uniform";
    s.NormalizeDirections();
    d.AddSource(s);
    for (int i = 0; i < receivers; ++i) {
        CReceiver r;
        r.m_strName = "probe " + std::to_string(i + 1);
        r.m_fCenter[0] = (0.25f + 0.25f * float(i % 3)) * lx;
        r.m_fCenter[1] = (0.25f + 0.25f * float((i / 3) % 3)) * ly;
        r.m_fCenter[2] = top;
        r.m_fRadius = 0.03f * std::min(lx, ly);
        r.m_fNormal[2] = -1.0f;
        r.m_fShear[0] = 1.0f;
        r.NormalizeDirections();
        d.AddReceiver(r);
    }
}

struct Case {
    const char* key;
    const char* title;
    int nx, ny, nz; // cells (= voxels)
    bool damping;
    bool trabecular;
    bool transducers;
};

// A random trabecular structure: a smooth random field, solid where it is
// positive, so solid and water interpenetrate as plates and rods.
std::uint8_t TrabecularGray(const std::vector<float>& coarse, int cn, int x, int y, int z) {
    constexpr float kSpacing = 5.0f; // voxels between coarse samples
    const float fx = float(x) / kSpacing, fy = float(y) / kSpacing, fz = float(z) / kSpacing;
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const float tx = fx - float(ix), ty = fy - float(iy), tz = fz - float(iz);
    auto at = [&](int a, int b, int c) { return coarse[(std::size_t(c) * cn + b) * cn + a]; };
    float v = 0;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                v += (i ? tx : 1 - tx) * (j ? ty : 1 - ty) * (k ? tz : 1 - tz) *
                     at(ix + i, iy + j, iz + k);
    return v > 0.0f ? 0 : 1;
}

bool BuildCase(CDornoDoc& d, const Case& c) {
    if (c.trabecular) {
        const int cn = std::max({c.nx, c.ny, c.nz}) / 5 + 3;
        std::vector<float> coarse(std::size_t(cn) * cn * cn);
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (float& v : coarse) v = u(rng);
        GiveObject(d, c.nx, c.ny, c.nz,
                   [&](int x, int y, int z) { return TrabecularGray(coarse, cn, x, y, z); });
        AddMaterial(d, "Bone", 0, 1900.0f, 1.1e10f, 5.0e9f);
        AddMaterial(d, "Water", 1, 1000.0f, 2.2e9f, 0.0f);
    } else {
        GiveObject(d, c.nx, c.ny, c.nz, [](int, int, int) { return std::uint8_t(0); });
        CMaterialProperty& m = AddMaterial(d, "Steel", 0, 7800.0f, 1.1e11f, 8.0e10f);
        if (c.damping) {
            m.m_nDamping = 1;
            m.m_fEta = 10.0f;
            m.m_fPhi = 5.0f;
        }
    }
    if (c.transducers) {
        AddTransducers(d, 3);
        d.m_nInfiniteBCIndex = 0x20; // Max Z absorbing
    }
    if (!d.CheckModel(0)) {
        std::fprintf(stderr, "%s: model check failed: %s\n", c.key, d.m_strMessage.c_str());
        return false;
    }
    return true;
}

// A fixed pseudo-random field on both levels, so the values are nothing
// special (no uniform field, no denormals).
void Perturb(CDornoDoc& d) {
    const std::size_t n = std::size_t(NodeCount(d.m_nI, d.m_nJ, d.m_nK));
    std::uint32_t s = 1;
    for (NodeField f : {d.m_U, d.m_V, d.m_W, d.m_Um, d.m_Vm, d.m_Wm}) {
        float* p = &f[0][0][0];
        for (std::size_t i = 0; i < n; ++i) {
            s = s * 1664525u + 1013904223u;
            p[i] = 1e-6f * (float(s >> 8) / 16777216.0f - 0.5f);
        }
    }
}

// Bytes of the node arrays, their tables and the coefficient sets.
double SolverBytes(const CDornoDoc& d) {
    const double nodes = double(NodeCount(d.m_nI, d.m_nJ, d.m_nK));
    const double rows = double(d.m_nJ + 1) * double(d.m_nK + 1);
    const double tables = rows * 8.0 + double(d.m_nK + 1) * 8.0;
    int arrays = 9 + (d.m_pPotential ? 1 : 0);
    double bytes = arrays * (nodes * 4.0 + tables);
    bytes += nodes * 4.0 + tables; // coefficient index
    bytes += nodes * 1.0 + tables; // flags
    return bytes;
}

struct Result {
    double rate = 0;      // node updates per second
    double bandwidth = 0; // triad, bytes per second
    double stepSeconds = 0;
};

Result TimeSteps(CDornoDoc& d, int threads, int steps, Triad& triad, bool sample) {
    Result r;
    d.m_nThreadTotal = static_cast<short>(threads);
    if (!d.StartWorkerThreads(1)) {
        std::fprintf(stderr, "workers: %s\n", d.m_strMessage.c_str());
        return r;
    }
    d.m_bRunning = 1;
    d.m_bWorkerExit = 0;
    const int receivers = d.m_Receivers.Count();
    auto step = [&](int s) {
        d.m_nStep = s;
        d.TimeStep();
        if (sample)
            for (int i = 0; i < receivers; ++i) d.SampleReceiver(nullptr, i);
    };
    step(0); // warm-up
    const auto t0 = Clock::now();
    for (int s = 1; s <= steps; ++s) step(s);
    const double seconds = Seconds(t0, Clock::now());
    d.m_bRunning = 0;
    d.StopWorkerThreads();
    r.stepSeconds = seconds / steps;
    r.rate = double(NodeCount(d.m_nI, d.m_nJ, d.m_nK)) * steps / seconds;
    r.bandwidth = triad.Bandwidth(threads);
    return r;
}

// Time of the user-interface thread's share of a step that is not the
// sweep: absorbing faces, excitation and receiver sampling, each per step.
struct Extras {
    double faces = 0, excitation = 0, receivers = 0;
    double Total() const { return faces + excitation + receivers; }
};

Extras ExtrasSeconds(CDornoDoc& d, int steps) {
    const int receivers = d.m_Receivers.Count();
    Extras e;
    for (int s = 1; s <= steps; ++s) {
        d.m_nStep = s;
        const auto t0 = Clock::now();
        d.ApplyAbsorbingFaces();
        const auto t1 = Clock::now();
        d.ApplyExcitation();
        const auto t2 = Clock::now();
        for (int i = 0; i < receivers; ++i) d.SampleReceiver(nullptr, i);
        const auto t3 = Clock::now();
        e.faces += Seconds(t0, t1) / steps;
        e.excitation += Seconds(t1, t2) / steps;
        e.receivers += Seconds(t2, t3) / steps;
    }
    return e;
}

} // namespace

int main(int argc, char** argv) {
    int steps = 10;
    bool small = false;
    std::string only;
    std::vector<int> threadCounts{1, kMostThreads};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--steps" && i + 1 < argc) {
            steps = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--small") {
            small = true;
        } else if (a == "--case" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--threads" && i + 1 < argc) {
            threadCounts = {std::clamp(std::atoi(argv[++i]), 1, kMostThreads)};
        } else {
            std::fprintf(stderr, "usage: kelvane-bench [--steps N] [--small] [--case a|b|c|d] "
                                 "[--threads N]\n");
            return 2;
        }
    }
    const int n = small ? 63 : 255;
    const Case cases[] = {
        {"a", "homogeneous elastic block", n, n, n, false, false, true},
        {"b", "viscous damping", n, n, n, true, false, false},
        {"c", "trabecular bone in water", n, n, n, false, true, false},
        {"d", "thin model, 16 planes", small ? 127 : 511, small ? 127 : 511, 15, false, false,
         false},
    };

    Triad triad(small ? (std::size_t(1) << 22) : (std::size_t(1) << 26));
    if (!triad.ok()) {
        std::fprintf(stderr, "no memory for the triad\n");
        return 1;
    }
    std::printf("%-4s %-28s %7s %10s %10s %8s %10s %10s %6s\n", "case", "model", "threads",
                "Mnodes/s", "ms/step", "B/node", "triad GB/s", "limit M/s", "ratio");
    double rateA = 0;
    for (const Case& c : cases) {
        if (!only.empty() && only != c.key) continue;
        CDornoDoc d;
        if (!BuildCase(d, c)) return 1;
        const double before = ResidentBytes();
        if (!d.PrepareRun()) {
            std::fprintf(stderr, "%s: preparation failed: %s\n", c.key, d.m_strMessage.c_str());
            return 1;
        }
        const double nodes = double(NodeCount(d.m_nI, d.m_nJ, d.m_nK));
        const double rssPerNode = (ResidentBytes() - before) / nodes;
        const double bytesPerNode = SolverBytes(d) / nodes;
        if (c.transducers) {
            d.m_nTotalSteps = std::max(d.m_nTotalSteps, 4 * steps + 8);
            d.SetUpReceiverPlot();
        }
        Perturb(d);
        std::int64_t interfaces = 0, voids = 0;
        const std::int32_t* index = &d.m_pCoefIndex[0][0][0];
        for (std::int64_t i = 0; i < std::int64_t(nodes); ++i) {
            interfaces += index[i] != 0xFFFF && index[i] >= d.m_Materials.m_nCapacity;
            voids += index[i] == 0xFFFF;
        }
        std::printf("# %s: %s, %d x %d x %d nodes, %.1f %% interface nodes, %.1f %% void; "
                    "solver arrays %.2f B/node (resident growth %.2f B/node)\n",
                    c.key, c.title, d.m_nI + 1, d.m_nJ + 1, d.m_nK + 1,
                    100.0 * double(interfaces) / nodes, 100.0 * double(voids) / nodes, bytesPerNode,
                    rssPerNode);
        for (int threads : threadCounts) {
            const Result r = TimeSteps(d, threads, steps, triad, c.transducers);
            const double limit = r.bandwidth / kBytesPerUpdate;
            std::printf("%-4s %-28s %7d %10.1f %10.2f %8.2f %10.1f %10.1f %6.2f\n", c.key, c.title,
                        threads, r.rate / 1e6, r.stepSeconds * 1e3, bytesPerNode, r.bandwidth / 1e9,
                        limit / 1e6, r.rate / limit);
            if (c.key[0] == 'a' && threads == kMostThreads) rateA = r.rate;
            if (c.key[0] == 'd' && threads == kMostThreads && rateA > 0)
                std::printf("# d: %.2f of (a)'s rate on %d threads\n", r.rate / rateA, threads);
            if (c.transducers) {
                const Extras e = ExtrasSeconds(d, steps);
                std::printf("# %s: one absorbing face %.3f ms, excitation %.3f ms, %d receivers "
                            "%.3f ms: %.3f ms of %.2f ms per step (%.1f %%)\n",
                            c.key, e.faces * 1e3, e.excitation * 1e3, d.m_Receivers.Count(),
                            e.receivers * 1e3, e.Total() * 1e3, r.stepSeconds * 1e3,
                            100.0 * e.Total() / r.stepSeconds);
            }
            std::fflush(stdout);
        }
        d.FreeSolverArrays();
    }
    return 0;
}
