// The model check: whether a model can be simulated, and the grid, time step,
// step count, wavelengths and Courant numbers derived from its voxel object,
// materials and job parameters. Also the checks around a run: sources and
// receivers, memory, rigid-body motion and receiver files about to be
// overwritten.
#include "engine/Coefficients.h"
#include "engine/EffectiveMaterial.h"
#include "engine/MemoryProbe.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <sys/types.h>
#include <vector>

namespace {

// Divided by a resolution in voxels per inch this gives a voxel edge in metres: 1000 voxels per
// inch make an edge of 0.0000254 m.
constexpr float kMetresPerInch = 0.0254f;
// Cell counts and step counts must fit an int; 2^31 is the first float that does not.
constexpr float kIntLimit = 2147483648.0f;
// Voxels of this gray level are passed over when CheckModel looks up materials, so they need no
// material and mark none as in use.
constexpr unsigned char kVacuum = 255;

// The attribute makes the compiler compare the arguments with the format at each call, as it does
// for printf itself.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats in two passes: the first only measures, the second writes into a string of exactly that
// length. A format that fails or yields nothing gives an empty string.
std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up its argument list, so the writing pass needs a copy taken
    // beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The extra byte is the string's own terminator, which vsnprintf overwrites with the same null
    // character.
    if (length > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

// Values above the largest signed number are held at that number, so a huge memory figure can't
// turn negative in the comparisons of CheckMemory.
std::int64_t ToInt64(std::uint64_t v) {
    const auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(v > top ? top : v);
}

// An overflowing product becomes the largest value. A model far too big therefore still compares
// as too big, where a wrapped product could look small.
std::int64_t MulSaturated(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return std::numeric_limits<std::int64_t>::max();
    return out;
}

// The nothrow form reports a failed allocation as a null pointer, so a probe for memory doesn't
// end in an exception. Blocks from here go back through ReleaseBlock.
void* ObtainBlock(std::size_t bytes) {
    return new (std::nothrow) char[bytes];
}
// The cast restores the type the block was allocated with; delete[] on a void pointer is
// undefined.
void ReleaseBlock(void* block) {
    delete[] static_cast<char*>(block);
}

const char* kJobParameterHint =
    "Please check MinWaveLength and PointPerCycle in the job parameters.";

} // namespace

// Uses one spacing for all three axes and rounds the object's extent on each to whole cells. A
// wavelength of 1 mm with 10 points per cycle gives 0.1 mm; 300 voxels of 0.0254 mm are then 300 /
// 3.937 = 76.2, so 76 cells. Returns 0 with the reason in m_strMessage if an axis fails.
int CDornoDoc::ComputeGridSize() {
    const float h = m_fMinWaveLength / static_cast<float>(m_nPointPerCycle);
    m_hx = m_hy = m_hz = h;
    // Zero points per cycle divides in float to infinity or NaN, and both end here. The cell
    // counts are cleared so that no grid from an earlier call stays behind.
    if (!(std::isfinite(h) && h > 0.0f)) {
        m_nI = m_nJ = m_nK = 0;
        m_strMessage = Printf("Error: The grid spacing MinWaveLength / PointPerCycle = %g(m) is "
                              "not a positive number. %s",
                              static_cast<double>(h), kJobParameterHint);
        return 0;
    }

    const int voxels[3] = {m_nx, m_ny, m_nz};
    const float resolution[3] = {m_fResX, m_fResY, m_fResZ};
    int* cells[3] = {&m_nI, &m_nJ, &m_nK};
    const char axisName[3] = {'x', 'y', 'z'};
    int ok = 1;
    for (int a = 0; a < 3; ++a) {
        // Each axis has its own resolution, so voxels need not be cubes although the cells are.
        const float edge = kMetresPerInch / resolution[a];
        const float voxelsPerCell = h / edge;
        // Adding 0.5 before the cast rounds to the nearest cell: an object of 0.6 cell gets one
        // cell, one of 0.4 cell gives 0.9 and is refused below.
        const float count = static_cast<float>(voxels[a]) / voxelsPerCell + 0.5f;
        // The range is tested before the cast because converting a float outside the range of int
        // is undefined. A NaN fails both comparisons and is refused too.
        if (count >= 1.0f && count < kIntLimit) {
            *cells[a] = static_cast<int>(count);
            continue;
        }
        *cells[a] = 0;
        if (!ok) continue; // the first faulty axis gives the text
        ok = 0;
        if (count >= kIntLimit)
            m_strMessage = Printf("Error: The grid has too many cells along %c (grid spacing "
                                  "%g(mm)). %s",
                                  axisName[a], static_cast<double>(h * 1000.0f), kJobParameterHint);
        else
            m_strMessage = Printf("Error: The grid has no cell along %c: the grid spacing "
                                  "%.4f(mm) is too large for %d voxels of %.4f(mm). %s",
                                  axisName[a], static_cast<double>(h * 1000.0f), voxels[a],
                                  static_cast<double>(edge * 1000.0f), kJobParameterHint);
    }
    return ok;
}

// Works in a fixed order: materials of all voxels, sources and receivers if asked for, wave
// speeds, grid, time step, step count. Each stage uses results of the ones before, and the first
// failure returns 0. Results of stages already passed stay in the members, so a return of 0
// doesn't mean that nothing changed.
int CDornoDoc::CheckModel(int checkItems) {
    if (!m_pObject) return 0;

    m_nDibWidth = m_nImageCols;
    m_nDibHeight = m_nImageRows;
    UpdateAllViews(nullptr, 0);

    const int materialCount = m_Materials.Count();
    if (materialCount <= 0) {
        m_strMessage = "No material property is defined!";
        return 0;
    }

    // The first material of each gray level.
    int materialOfGray[256];
    // -1 marks a gray level that no material claims.
    std::fill(std::begin(materialOfGray), std::end(materialOfGray), -1);
    // Running backwards lets the lowest index write last. If materials 0 and 2 both have gray
    // level 40, entry 40 is first 2 and ends as 0.
    for (int i = materialCount - 1; i >= 0; --i) materialOfGray[m_Materials[i].m_nGrayLevel] = i;

    // Only materials found in some voxel count further on; an unused fast material in the list
    // must not shorten the time step.
    std::vector<std::uint8_t> inUse(static_cast<std::size_t>(materialCount), 0);
    for (int z = 0; z < m_nz; ++z)
        for (int y = 0; y < m_ny; ++y) {
            const std::uint8_t* row = m_pObject[z][y];
            for (int x = 0; x < m_nx; ++x) {
                const std::uint8_t gray = row[x];
                if (gray == kVacuum) continue;
                const int m = materialOfGray[gray];
                if (m >= 0) {
                    inUse[static_cast<std::size_t>(m)] = 1;
                    continue;
                }
                // The scan ends at the first such voxel in the order z, y, x, so one call names
                // one gray level even if several lack a material.
                m_strMessage = Printf("Error: Gray level: %d (%d,%d) ", gray, x, y);
                m_strMessage += "has no material property! ";
                m_strMessage += "Please use 'Material Property' command under Wave menu to add "
                                "materials, ";
                m_strMessage += "or use 'Replace Pixel Value' command under Wave menu to change "
                                "gray level.";
                m_strDisplayKind = "MaterialProperties";
                UpdateDib();
                UpdateAllViews(nullptr, 'a');
                return 0;
            }
        }

    if (checkItems == 1) {
        // The solver is isotropic: say which materials lose their own data.
        std::string notes;
        for (int i = 0; i < materialCount; ++i) {
            const CMaterialProperty& m = m_Materials[i];
            if (!inUse[static_cast<std::size_t>(i)] || !RunsWithIsotropicConstants(m)) continue;
            // A material that isn't orthotropic can only be here for its piezoelectric data. An
            // orthotropic one is averaged, and loses piezoelectric data as well if it has any.
            const char* how = m.m_nOrthotropic == 0 ? "without its piezoelectric data"
                              : m.m_nPiezoelectric == 0
                                  ? "with its averaged constants"
                                  : "with its averaged constants, without its piezoelectric data";
            notes +=
                Printf("Note: Material '%s' is run as isotropic %s.\n", m.m_strName.c_str(), how);
        }
        // The notes are passed on so that they appear in one message together with the warnings
        // about sources.
        if (!CheckSourcesAndReceivers(notes)) return 0;
    }

    // Wave speeds at MaxFreq (wavelengths, Courant numbers) and at 40 x MaxFreq
    // (time step).
    std::vector<float> speedL(static_cast<std::size_t>(materialCount), 0.0f);
    std::vector<float> speedS(static_cast<std::size_t>(materialCount), 0.0f);
    // The minima start above any real speed. A minS still at 1e15 later on means that no material
    // in use carries shear waves.
    float minL = 1e15f, minS = 1e15f, maxL = 0.0f, maxS = 0.0f;
    int anyInUse = 0;
    const float highFreq = 40.0f * m_fMaxFreq;
    for (int i = 0; i < materialCount; ++i) {
        if (!inUse[static_cast<std::size_t>(i)]) continue;
        anyInUse = 1;
        const CMaterialProperty& m = m_Materials[i];
        float vL = 0, vS = 0, hL = 0, hS = 0;
        EffectiveWaveSpeeds(m, m_fMaxFreq, vL, vS);
        EffectiveWaveSpeeds(m, highFreq, hL, hS);
        // This must come before the comparisons below: a NaN loses every one of them, so the
        // faulty material would leave no trace in the minima and maxima.
        if (!std::isfinite(vL) || !std::isfinite(vS) || !std::isfinite(hL) || !std::isfinite(hS)) {
            m_strMessage = Printf("Error: Material '%s' (gray level %d) has no finite wave speed. "
                                  "Please check its density and elastic constants with 'Material "
                                  "Property' command under Wave menu.",
                                  m.m_strName.c_str(), m.m_nGrayLevel);
            return 0;
        }
        speedL[static_cast<std::size_t>(i)] = vL;
        speedS[static_cast<std::size_t>(i)] = vS;
        if (vL < minL) minL = vL;
        // A shear speed of 0 means no shear wave. Counting it would pull the shortest shear
        // wavelength to 0 although other materials have one.
        if (vS != 0.0f && vS < minS) minS = vS;
        if (hL > maxL) maxL = hL;
        if (hS > maxS) maxS = hS;
    }
    if (m_fMaxFreq > 0.0f) {
        m_fMinLWaveLength = minL / m_fMaxFreq;
        // Without any shear wave the wavelength is reported as 0 rather than as the huge start
        // value divided by the frequency.
        m_fMinSWaveLength = minS < 1e15f ? minS / m_fMaxFreq : 0.0f;
    } else {
        m_fMinLWaveLength = 0.0f;
        m_fMinSWaveLength = 0.0f;
    }
    // With no material in use the maxima are still 0. The test below would stop the check as well,
    // but its text would blame the elastic constants.
    if (!anyInUse) {
        m_strMessage = "Error: Every voxel of the object is vacuum (gray level 255): there is "
                       "nothing to simulate.";
        return 0;
    }
    const float maxL2 = maxL * maxL;
    const float maxS2 = maxS * maxS;
    const float speedSum = maxL2 + maxS2;
    if (!(speedSum > 0.0f)) {
        m_strMessage = "Error: The wave speeds of the materials in use are all 0: the time step "
                       "can't be computed. Please check the elastic constants with 'Material "
                       "Property' command under Wave menu.";
        return 0;
    }

    // The spacing has to be renewed before the time step, which is derived from m_hx.
    if (!ComputeGridSize()) return 0;

    const float fastest = std::sqrt(speedSum);
    // The largest longitudinal and shear speeds may come from different materials; combining them
    // covers the worst case of both. With h = 0.1 mm, 6000 m/s and 3000 m/s the divisor is 6708
    // m/s and dt is 0.0149 us, or 0.0142 us after the factor 0.95, before TimeStepScale.
    float dt = m_hx / fastest;
    dt = dt * 0.95f;
    dt = dt * m_fTimeStepScale;
    // A time step that is not a number is refused before the stability
    // limit could turn an infinite TimeStepScale into a finite step.
    const bool finite = !(std::isnan(dt) || std::isinf(dt));
    // A step of 0 or less skips the limit and is refused further down.
    if (finite && dt > 0.0f) dt = LimitTimeStepForStability(dt);
    m_dt = dt;

    if (m_pCourantL && m_pCourantS) {
        // The bound also respects the capacity of the material list, not only the number of
        // materials. Entries of materials not in use keep their old values.
        for (int i = 0; i < materialCount && i < m_Materials.m_nCapacity; ++i) {
            if (!inUse[static_cast<std::size_t>(i)]) continue;
            const float vL = speedL[static_cast<std::size_t>(i)];
            const float vS = speedS[static_cast<std::size_t>(i)];
            // The Courant number is the share of a cell a wave crosses in one step: 6000 m/s for
            // 0.01416 us on 0.1 mm cells gives 0.85. A speed of 0 gets a tiny number instead, so
            // the entry isn't 0.
            m_pCourantL[i] = vL == 0.0f ? dt / 1e10f : dt * vL / m_hx;
            m_pCourantS[i] = vS == 0.0f ? dt / 1e10f : dt * vS / m_hx;
        }
        DiscardFaceCourant(); // the faces' means of the old numbers
    }

    // The flag dates from before the stability limit; dt is tested again because the limit may
    // have replaced it.
    if (!finite || std::isnan(dt) || std::isinf(dt)) {
        m_strMessage = Printf("Error: The time step is not a finite number (dt = %g). Please "
                              "check TimeStepScale in the job parameters.",
                              static_cast<double>(dt));
        return 0;
    }
    // A TimeStepScale of 0 ends here, before dt becomes a divisor.
    if (!(dt > 0.0f)) {
        m_strMessage = "Time increament = 0";
        return 0;
    }

    // Rounds to the nearest step: 10 us at 0.01416 us per step is 706.2, so 706 steps.
    const float steps = m_fDuration / dt + 0.5f;
    // Written so that a NaN is refused as well, and placed before the cast, which is undefined
    // outside the range of int.
    if (!(steps > -kIntLimit && steps < kIntLimit)) {
        m_strMessage = Printf("Error: The number of time steps Duration / dt = %g is out of range. "
                              "Please check Duration and TimeStepScale in the job parameters.",
                              static_cast<double>(m_fDuration / dt));
        return 0;
    }
    // Set only once every check has passed; after a failure the member still holds the count from
    // before.
    m_nTotalSteps = static_cast<int>(steps);

    // On success this summary replaces whatever the source and receiver check left in
    // m_strMessage. Lengths are scaled from metres to millimetres and times from seconds to
    // microseconds.
    m_strMessage = Printf(
        "hx = %.4f(mm)\nhy = %.4f(mm)\nhz = %.4f(mm)\ndt = %.4f(us)\nX  = %d or %.4f(mm)\nY = %d "
        "or %.4f(mm)\nZ = %d or %.4f(mm)\nTotal Step = %d (%.4fus)\n",
        static_cast<double>(m_hx * 1000.0f), static_cast<double>(m_hy * 1000.0f),
        static_cast<double>(m_hz * 1000.0f), static_cast<double>(m_dt * 1e6f), m_nI,
        static_cast<double>(static_cast<float>(m_nI) * m_hx * 1000.0f), m_nJ,
        static_cast<double>(static_cast<float>(m_nJ) * m_hy * 1000.0f), m_nK,
        static_cast<double>(static_cast<float>(m_nK) * m_hz * 1000.0f), m_nTotalSteps,
        static_cast<double>(m_fDuration * 1e6f));
    return 1;
}

// Gathers warnings and errors in one text, so the user sees several at once. Warnings alone let
// the run go on; an error returns 0. It also changes data: receiver arrays get their wave speeds
// renewed on the way.
int CDornoDoc::CheckSourcesAndReceivers(const std::string& notes) {
    // Cleared first, so an early return can't show text from a previous check.
    m_strMessage.clear();
    std::string warnings;

    const int sourceCount = m_Sources.Count();
    for (int i = 0; i < sourceCount; ++i) {
        CSource& s = m_Sources[i];
        float front = 0, back = 0;
        if (!ComputeArrayTimeDelay(s, front, back, 0)) return 0;
        // The signal needs room for the array's delays on both sides of time zero. With a front
        // delay of 2 us and a pre-zero time of 1.5 us the start may be cut off.
        if (s.m_fPreZeroTime < front || s.m_fPostZeroTime < back)
            warnings += Printf("Warning: Source array '%s' signal may be truncated.\n",
                               s.m_strName.c_str());
    }
    if (!warnings.empty())
        warnings += "Please check 'Array Time Delay' in 'Source Configuration'.\n\n";

    int error = 0;
    for (int i = 0; i < sourceCount; ++i) {
        const CSource& s = m_Sources[i];
        if (s.m_nSignalType != SignalPressure) continue;
        const char* name = s.m_strName.c_str();
        if (s.m_nSMode != 0) {
            warnings +=
                Printf("Error: Pressure source '%s' is not able to work in shear mode.\n", name);
            error = 1;
        }
        // For a normal of length 1, a component of 0.9999 allows a tilt of about 0.8 degrees. The
        // negated test also reports a normal with NaN components.
        if (!(std::fabs(s.m_fNormal[0]) >= 0.9999f || std::fabs(s.m_fNormal[1]) >= 0.9999f ||
              std::fabs(s.m_fNormal[2]) >= 0.9999f)) {
            warnings += Printf("Error: Pressure source '%s' is not facing x, y or z axis.\n", name);
            error = 1;
        }
        if (s.m_nPointSource != 0) {
            warnings += Printf("Error: Pressure source '%s' can't work with point source.\n", name);
            error = 1;
        }
    }
    m_strMessage = warnings;
    // Pressure errors return before the array checks, because the closing note of each group
    // explains only its own errors.
    if (error) {
        m_strMessage += "Note: Pressure Source can only simulate longitudinal mode, must face x, y "
                        "or z axis and no point source.\n";
        m_strMessage += "Please use 'Source Configration' command under Wave menu to make "
                        "change(s).\n";
        return 0;
    }

    for (int i = 0; i < sourceCount; ++i) {
        const CSource& s = m_Sources[i];
        if (s.m_nLMode == 1 && s.m_nSMode == 1 && s.m_nArray == 1) {
            warnings += Printf("Error: Source array '%s' trys to simulate both longitudinal and "
                               "shear mode.\n",
                               s.m_strName.c_str());
            error = 1;
        }
    }

    const int receiverCount = m_Receivers.Count();
    for (int i = 0; i < receiverCount; ++i) {
        CReceiver& r = m_Receivers[i];
        // Single receivers may record both modes and need no wave speeds from this loop.
        if (r.m_nArray != 1) continue;
        if (r.m_nLEnabled != 0 && r.m_nSEnabled != 0) {
            warnings += Printf("Error: Receiver array '%s' trys to simulate both longitudinal and "
                               "shear mode.\n",
                               r.m_strName.c_str());
            error = 1;
        }
        // Takes the first material with the gray level, the same choice CheckModel makes for
        // voxels.
        int found = -1;
        for (int m = 0; m < m_Materials.Count(); ++m)
            if (m_Materials[m].m_nGrayLevel == r.m_nRegionGray) {
                found = m;
                break;
            }
        // Without a material there are no constants to compute speeds from, so this ends the check
        // at once and its text takes the place of the warnings gathered so far.
        if (found < 0) {
            m_strMessage = Printf("No material is defined for gray level %d in receiver '%s'.",
                                  r.m_nRegionGray, r.m_strName.c_str());
            return 0;
        }
        const CMaterialProperty& m = m_Materials[found];
        r.ComputeWaveSpeeds(m.m_fLambda, m.m_fMu, m.m_fPhi, m.m_fEta, m.m_fDensity, m.m_nDamping,
                            m.m_nOrthotropic, m.m_fStiffness, 0.0f);
    }

    m_strMessage = warnings;
    if (!error) {
        m_strMessage += notes;
        // Nothing is shown when there is neither a warning nor a note.
        if (!m_strMessage.empty()) ReportMessage(m_strMessage, platform::MsgIconInformation);
        return 1;
    }
    m_strMessage += "Note: Source array and Receiver array can only simulate either longitudinal "
                    "or shear mode.\n";
    m_strMessage += "Please use 'Source Configration' and/or 'Receiver Configuration' command "
                    "under Wave menu to make change(s).\n";
    return 0;
}

// A grid of n cells has n + 1 nodes along an axis, and each node costs 44 bytes. A grid of 100 x
// 100 x 50 cells needs 101 * 101 * 51 * 44 = 22891044 bytes. The counts are widened before adding
// 1, so the largest int doesn't overflow.
std::int64_t CDornoDoc::GetModelMemoryBytes() const {
    const std::int64_t nx = std::max<std::int64_t>(static_cast<std::int64_t>(m_nI) + 1, 0);
    const std::int64_t ny = std::max<std::int64_t>(static_cast<std::int64_t>(m_nJ) + 1, 0);
    const std::int64_t nz = std::max<std::int64_t>(static_cast<std::int64_t>(m_nK) + 1, 0);
    return MulSaturated(MulSaturated(MulSaturated(nx, ny), nz), 44);
}

// Starts from the model's own memory and adds what the run allocates besides. It reads the grid
// and m_nTotalSteps, so it is meaningful only after CheckModel has set them.
std::int64_t CDornoDoc::GetRunMemoryBytes() const {
    std::int64_t need = GetModelMemoryBytes();
    // A sum that overflows stays at the largest value, for the same reason as in MulSaturated.
    auto add = [&need](std::int64_t bytes) {
        if (__builtin_add_overflow(need, bytes, &need))
            need = std::numeric_limits<std::int64_t>::max();
    };
    // The coefficient tables: three tables of set pointers, and at most as
    // many sets of each component as the tables may hold, of the longest kind.
    const std::int64_t sets = std::max(CoefficientIndexLimit(), m_Materials.Count());
    int longest = 0;
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, CoefficientSetLength(c, true, true, true));
    add(MulSaturated(sets, 3 * (8 + 4 * std::int64_t(longest))));
    // The absorbing faces: per node of the largest face its map entries, the
    // work arrays and the mean Courant numbers.
    add(MulSaturated(FaceWorkLength(m_nI, m_nJ, m_nK), 6 * 2 + 3 * 4 + 6 * 8));
    // The receiver and source curves: x and y of every point of every step.
    const int receivers = m_Receivers.Count(), sources = m_Sources.Count();
    // The curve count must match the one in SetUpReceiverPlot, which allocates nothing without
    // receivers and sources. Two receivers and one source without electrodes make 6 curves; over
    // 1000 steps they take 6 * 1001 * 8 = 48048 bytes.
    if (receivers > 0 || sources > 0) {
        const std::int64_t curves =
            m_Electrodes.Count() + 2 * (sources + m_ElectrodePairs.Count() + receivers);
        add(MulSaturated(MulSaturated(curves, std::int64_t(m_nTotalSteps) + 1), 8));
    }
    return need;
}

platform::MemoryStatus CDornoDoc::GetMemoryStatus() {
    return platform::QueryMemoryStatus();
}

// Tries real allocations through the two block functions. CheckMemory reads the result as the Kb
// that could not be had, with 0 for success.
std::int64_t CDornoDoc::ProbeFreeMemory(std::int64_t needKb) {
    return ProbeMemoryBlocks(needKb, ObtainBlock, ReleaseBlock);
}

// Has three outcomes: enough free memory returns 1, more than can be obtained returns 0, and
// anything between gives a warning. With 6 GB needed, 4 GB free and 10 GB obtainable, the warning
// speaks of 2 GB.
int CDornoDoc::CheckMemory(int probe) {
    const std::int64_t need = GetRunMemoryBytes();
    const platform::MemoryStatus status = GetMemoryStatus();
    // Memory beyond the physical memory and the free swap cannot be had on
    // Linux, whatever the address space allows: the kernel ends a program
    // that touches it.
    const std::int64_t obtainable = ToInt64(status.Obtainable());
    // The tighter of free physical memory and free address space decides.
    const std::int64_t avail =
        std::min(ToInt64(status.availPhysical), ToInt64(status.availVirtual));
    m_strMessage = "Check Memory completed.";
    if (need < avail) return 1;

    if (obtainable < need) {
        m_strMessage = Printf("Error: This model needs %lldKb more memory.\n",
                              static_cast<long long>((need - obtainable) / 1024));
        return 0;
    }
    m_strMessage = Printf("Warning: This model needs %lldKb more RAM to avoid using virtual "
                          "memory.\n",
                          static_cast<long long>((need - avail) / 1024));
    // Without a probe the warning stands and the run may start. A probe that succeeds also returns
    // 1 and leaves the warning in m_strMessage.
    if (!probe) return 1;
    const std::int64_t missing = ProbeFreeMemory(need / 1024);
    if (missing != 0) {
        m_strMessage =
            Printf("This model needs %lldKb more memory.\n", static_cast<long long>(missing));
        return 0;
    }
    return 1;
}

namespace {

// Directions fixed by a longitudinal or shear hold of an item with the given
// orientation (AxisCode).
void Fix(std::int16_t orientation, int shear, bool fixed[3]) {
    // Flags are only set here, so the holds of several items add up. An unknown orientation fixes
    // nothing.
    switch (orientation) {
    case 0:
        fixed[0] = fixed[1] = fixed[2] = true;
        break;
    case 1:
    case 2:
    case 3: {
        // A longitudinal hold fixes the item's own axis, a shear hold the two others. For
        // orientation 2 the axis is y: longitudinal fixes y, shear fixes x and z.
        const int axis = orientation - 1;
        for (int d = 0; d < 3; ++d)
            if ((d == axis) != (shear != 0)) fixed[d] = true;
        break;
    }
    default:
        break;
    }
}

} // namespace

// Returns 1 only if the holds together fix x, y and z; otherwise the message names the free
// directions.
int CDornoDoc::CheckRigidBodyMotion() {
    bool fixed[3] = {false, false, false};
    for (int i = 0; i < m_BoundaryConditions.Count(); ++i) {
        const CBoundaryCondition& b = m_BoundaryConditions[i];
        // A hold that ends before the run does leaves the object free afterwards and doesn't
        // count. In a run of 10 us one limited to 8 us is ignored, one of 10 us counts.
        if (b.m_nLModeFixed == 1 && (b.m_bDurationOnly != 1 || !(m_fDuration > b.m_fLDuration)))
            Fix(b.m_nOrientation, 0, fixed);
        if (b.m_nSModeFixed == 1 && (b.m_bDurationOnly != 1 || !(m_fDuration > b.m_fSDuration)))
            Fix(b.m_nOrientation, 1, fixed);
    }
    for (int i = 0; i < m_Sources.Count(); ++i) {
        const CSource& s = m_Sources[i];
        // A driven source holds its nodes too, unless m_nPulseEcho is 1 and its duration ends
        // before the run.
        if (s.m_nLMode == 1 && (s.m_nPulseEcho != 1 || !(m_fDuration > s.m_fLDuration)))
            Fix(s.m_nNormalAxis, 0, fixed);
        if (s.m_nSMode == 1 && (s.m_nPulseEcho != 1 || !(m_fDuration > s.m_fSDuration)))
            Fix(s.m_nNormalAxis, 1, fixed);
    }
    if (fixed[0] && fixed[1] && fixed[2]) return 1;
    m_strMessage = "There may be rigid body motion in ";
    if (!fixed[0]) m_strMessage += "x ";
    if (!fixed[1]) m_strMessage += "y ";
    if (!fixed[2]) m_strMessage += "z ";
    m_strMessage += "direction(s).";
    return 0;
}

// Puts all existing files into one question. Returns 1 if the run may go on, which includes having
// no receivers or no existing files.
int CDornoDoc::CheckReceiverFileOverwrite() {
    const int count = m_Receivers.Count();
    if (count <= 0) return 1;
    m_strMessage.clear();
    std::string question;
    for (int i = 0; i < count; ++i) {
        const std::string& path = m_Receivers[i].m_strOutputFile;
        if (path.empty()) continue;
        // Opening for reading finds out whether the file exists without changing it.
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        long long length = 0;
        // These calls use off_t, which suits large files. If the size can't be found, the file is
        // still listed, with 0 bytes.
        if (fseeko(f, 0, SEEK_END) == 0) {
            const off_t end = ftello(f);
            if (end > 0) length = static_cast<long long>(end);
        }
        std::fclose(f);
        if (question.empty())
            question = "Do you want to overwrite following receiver output file(s)?\n";
        question += Printf("'%s' (%lld Bytes)\n", path.c_str(), length);
    }
    if (question.empty()) return 1;
    question += "To overwrite file(s) choose Yes; To change file name choose No.";
    // Any answer but Yes keeps the files and returns 0.
    if (ReportMessage(question, platform::MsgYesNo | platform::MsgIconQuestion) !=
        platform::AnswerYes) {
        m_strMessage = "Please use 'Receiver Configuration' command under Wave menu to change "
                       "receiver output file name.";
        return 0;
    }
    return 1;
}

// The same ratio as in ComputeGridSize, taken with the y resolution: cells of 0.1 mm over voxels
// of 0.0254 mm give 3.94. Before a grid exists it is 1.
float CDornoDoc::GetVoxelsPerCell() const {
    if (m_hx > 0.0f) return m_hx / (kMetresPerInch / m_fResY);
    return 1.0f;
}
