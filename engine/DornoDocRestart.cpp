// Restart files (.res): the state of a stopped run, so that it can be
// continued later. A text header from byte 0 names the model, the step and
// the duration; from byte 1024 follow, little-endian and unpadded, the grid
// and job values that must not change, the receiver and source curves, the
// nine node arrays row by row and the delay lines of the array receivers.
#include "model/DornoDoc.h"

#include "model/TextIo.h"
#include "platform/CLocale.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <vector>

namespace {

// Saves and restores a stopped run through two CDornoDoc methods that mirror each other: whatever
// SaveRestartFile writes, LoadRestartFile reads in the same order, so a change to one needs the
// same change in the other. Small helpers between them fix the byte order and report short reads
// or writes as false. The file holds no lengths for node rows or delay lines; both sides take
// these from the current model, which is why loading compares the grid values first. Both methods
// return 1 on success, or 0 with the reason in m_strMessage. The node arrays must already be
// allocated when either is called.
constexpr long kBinaryOffset = 1024;
const char kRestartMagic[] = "<<KelvaneRestart>>";

// ---- Little-endian values ---------------------------------------------------

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting sends the lowest byte first whatever the host's order: 0x01020304 becomes 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
}
void PutI16(std::vector<std::uint8_t>& out, std::int16_t v) {
    // The unsigned copy makes the shift below work on the plain bit pattern: -2 is 0xFFFE and is
    // stored as FE FF.
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}
void PutF32(std::vector<std::uint8_t>& out, float v) {
    // The exact bits are stored, not a rounded text form, so LoadRestartFile can compare grid
    // values with != after a round trip.
    PutU32(out, std::bit_cast<std::uint32_t>(v));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    // Each byte is widened before its shift; a plain uint8_t would be promoted to signed int, and
    // a top byte of 0x80 or more would be shifted into the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

bool WriteBytes(std::FILE* f, const std::vector<std::uint8_t>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// n floats in file order (little-endian).
bool WriteFloats(std::FILE* f, const float* values, std::size_t n) {
    // SaveRestartFile passes a null pointer or an empty vector's data when there is nothing to
    // write, so this returns before the pointer is used.
    if (n == 0) return true;
    if constexpr (std::endian::native == std::endian::little) {
        return std::fwrite(values, sizeof(float), n, f) == n;
    } else {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(4 * n);
        for (std::size_t i = 0; i < n; ++i) PutF32(bytes, values[i]);
        return WriteBytes(f, bytes);
    }
}

bool ReadFloats(std::FILE* f, float* values, std::size_t n) {
    // With nothing to keep, values may be null, so it must not reach fread.
    if (n == 0) return true;
    if (std::fread(values, sizeof(float), n, f) != n) return false;
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t b[4];
            // On a big-endian host the float just read still has its bytes in file order; they are
            // copied out as raw bytes and reassembled before the value is used as a number.
            std::memcpy(b, &values[i], 4);
            values[i] = std::bit_cast<float>(GetU32(b));
        }
    }
    return true;
}

bool ReadI32(std::FILE* f, std::int32_t& v) {
    std::uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    v = static_cast<std::int32_t>(GetU32(b));
    return true;
}

// Reads n floats and keeps the first `keep` (keep <= n) in values; the rest
// are skipped in the file.
bool ReadFloatsKeeping(std::FILE* f, float* values, std::size_t n, std::size_t keep) {
    if (!ReadFloats(f, values, keep)) return false;
    if (keep == n) return true;
    // With n = 100 and keep = 80, 320 bytes are read and 80 skipped. A seek past the end of a file
    // can succeed, so this does not detect a truncated file; LoadRestartFile checks the sizes
    // beforehand.
    return fseeko(f, static_cast<off_t>(4 * (n - keep)), SEEK_CUR) == 0;
}

// The fixed values after the header.
struct RestartFixed {
    // The members stand in file order, but ReadFixed fills them one at a time, so padding inside
    // the struct has no effect on the format.
    std::int32_t step, nx, ny, nz, I, J, K, totalSteps;
    std::int16_t pointPerCycle;
    float hx, hy, hz, dt, timeStepScale, minWaveLength, duration;
};
// Eight 32-bit integers, one 16-bit integer and seven floats make 32 + 2 + 28 = 62 bytes.
// sizeof(RestartFixed) would not do, since the compiler may pad after the 16-bit member.
constexpr std::size_t kFixedBytes = 4 + 12 + 12 + 4 + 2 + 16 + 12;

bool ReadFixed(std::FILE* f, RestartFixed& v) {
    std::uint8_t b[kFixedBytes];
    if (std::fread(b, 1, sizeof b, f) != sizeof b) return false;
    const std::uint8_t* p = b;
    // Both lambdas hold p by reference and move it on by four bytes, so the order of the calls
    // below is the file format and must match the Put calls in SaveRestartFile.
    auto i32 = [&p]() {
        const auto v32 = static_cast<std::int32_t>(GetU32(p));
        p += 4;
        return v32;
    };
    auto f32 = [&p]() {
        const float v32 = std::bit_cast<float>(GetU32(p));
        p += 4;
        return v32;
    };
    v.step = i32();
    v.nx = i32();
    v.ny = i32();
    v.nz = i32();
    v.I = i32();
    v.J = i32();
    v.K = i32();
    v.totalSteps = i32();
    v.pointPerCycle = static_cast<std::int16_t>(std::uint16_t(p[0]) | std::uint16_t(p[1]) << 8);
    p += 2;
    v.hx = f32();
    v.hy = f32();
    v.hz = f32();
    v.dt = f32();
    v.timeStepScale = f32();
    v.minWaveLength = f32();
    v.duration = f32();
    return true;
}

// Point count of curve c of the plot, 0 for a curve it does not hold.
int CurvePoints(const CPlotData& plot, int c) {
    if (c < 0 || c >= plot.m_nCount || !plot.m_pPointCount) return 0;
    // A negative count is treated as zero, which lets callers convert the result to size_t without
    // getting a huge length.
    return std::max(0, plot.m_pPointCount[c]);
}

// Tests the nine outer pointers only; the loops that use field[z][y] rely on the rows behind them
// being allocated too.
bool NodeArraysPresent(const CDornoDoc& d) {
    return d.m_U && d.m_V && d.m_W && d.m_Um && d.m_Vm && d.m_Wm && d.m_Up && d.m_Vp && d.m_Wp;
}

} // namespace

// Header and fixed values are assembled in memory and written in one go, then curves, node rows
// and delay lines are streamed. The arrays must hold three real time levels at this moment;
// RunSteps sees to that by clearing m_bNextOverPrevious for the last step before it offers the
// save.
int CDornoDoc::SaveRestartFile(const std::string& path) {
    const std::string openFailed = "Unable to open file " + path + ".";
    if (!NodeArraysPresent(*this)) {
        m_strMessage = "Internal data error.";
        return 0;
    }

    // The header, built first: it must end before the binary part.
    std::string header;
    {
        // The decimal point of %f and the day and month names of strftime depend on the locale, so
        // the header is formatted inside this scope.
        platform::ScopedCLocale cLocale;
        char line[160];
        header = std::string(kRestartMagic) + "\n" + GetPathName() + "\n";
        std::snprintf(line, sizeof line, "Step = %d (%d)\n", m_nStep, m_nTotalSteps);
        header += line;
        std::snprintf(line, sizeof line, "Duration = %f(us)\n",
                      static_cast<double>(m_fDuration * 1e6f));
        header += line;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[64];
        std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y\n", &local); // asctime's form
        header += stamp;
        header += "\n";
    }
    // A header of exactly 1024 bytes still fits. A longer one would be cut by the resize below,
    // and the loader could no longer read its lines.
    if (header.size() > static_cast<std::size_t>(kBinaryOffset)) {
        m_strMessage = "Unable to save the restart file " + path +
                       ": the model's path is too long for its header of 1024 bytes.";
        return 0;
    }

    platform::ReplacingFile out;
    if (!out.Open(path)) {
        m_strMessage = openFailed;
        return 0;
    }
    std::FILE* f = out.Stream();
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    // Zeros fill the gap up to byte 1024, so the values appended next start exactly where the
    // loader seeks to.
    bytes.resize(static_cast<std::size_t>(kBinaryOffset), 0);

    PutI32(bytes, m_nStep);
    PutI32(bytes, m_nx);
    PutI32(bytes, m_ny);
    PutI32(bytes, m_nz);
    PutI32(bytes, m_nI);
    PutI32(bytes, m_nJ);
    PutI32(bytes, m_nK);
    PutI32(bytes, m_nTotalSteps);
    PutI16(bytes, m_nPointPerCycle);
    PutF32(bytes, m_hx);
    PutF32(bytes, m_hy);
    PutF32(bytes, m_hz);
    PutF32(bytes, m_dt);
    PutF32(bytes, m_fTimeStepScale);
    PutF32(bytes, m_fMinWaveLength);
    PutF32(bytes, m_fDuration);

    const int pairs = m_Receivers.Count() + m_Sources.Count();
    const CPlotData& plot = m_PlotReceiver;
    int maxN = 0;
    for (int c = 0; c < pairs; ++c) maxN = std::max(maxN, CurvePoints(plot, c));
    // The largest of the pair counts written below; the loader rejects a file in which a pair's
    // count exceeds it.
    PutI32(bytes, maxN);
    if (!WriteBytes(f, bytes)) {
        m_strMessage = "Failed to save plot data.";
        return 0;
    }

    std::vector<float> zeros;
    for (int p = 0; p < pairs; ++p) {
        const int n = CurvePoints(plot, p);
        bytes.clear();
        PutI32(bytes, n);
        bool ok = WriteBytes(f, bytes);
        // Pair p owns curves 2p and 2p + 1, so pair 3 uses curves 6 and 7. Each curve stores n x
        // values and then n y values, which makes a pair 4 + 16n bytes long: 1604 bytes for n =
        // 100.
        for (int c = 2 * p; ok && c <= 2 * p + 1; ++c) {
            // A curve with fewer points is filled up with zeros.
            const int have = std::min(n, CurvePoints(plot, c));
            // With n = 100 and 60 points present, 40 zeros follow the x values and 40 more follow
            // the y values, so each curve of the pair has the same stored length.
            zeros.assign(static_cast<std::size_t>(n - have), 0.0f);
            for (float** values : {plot.m_pX, plot.m_pY}) {
                // values[c] is looked up only if the curve has points, because the plot may not
                // hold a curve c at all.
                const float* v = have > 0 ? values[c] : nullptr;
                ok = ok && (have == 0 || WriteFloats(f, v, static_cast<std::size_t>(have))) &&
                     WriteFloats(f, zeros.data(), zeros.size());
            }
        }
        if (!ok) {
            m_strMessage = "Failed to save plot data.";
            return 0;
        }
    }

    // Node indices run from 0 to m_nI inclusive, hence one more value than m_nI.
    const auto row = static_cast<std::size_t>(m_nI) + 1;
    // The array order is part of the format. For each z and y one row of each of the nine arrays
    // is written before y advances, so the arrays are interleaved and not stored one after
    // another.
    const NodeField fields[9] = {m_U, m_V, m_W, m_Um, m_Vm, m_Wm, m_Up, m_Vp, m_Wp};
    bool ok = true;
    for (int z = 0; ok && z <= m_nK; ++z)
        for (int y = 0; ok && y <= m_nJ; ++y)
            for (NodeField field : fields) ok = ok && WriteFloats(f, field[z][y], row);
    for (int i = 0; ok && i < m_Receivers.Count(); ++i) {
        const CReceiver& rc = m_Receivers[i];
        // Receivers without delay lines leave no mark in the file. The loader applies the same
        // test and the same lengths to the current model, so both loops must skip the same
        // entries.
        if (rc.m_nArray != 1) continue;
        for (int c = 0; ok && c < rc.m_nChannelCount; ++c) {
            const int length = rc.DelayLineLength(c);
            if (length <= 0) continue;
            const std::size_t at = static_cast<std::size_t>(rc.m_pDelayLineStart[c]);
            ok = WriteFloats(f, rc.m_pDelayLineL.Data() + at, static_cast<std::size_t>(length)) &&
                 WriteFloats(f, rc.m_pDelayLineS.Data() + at, static_cast<std::size_t>(length));
        }
    }
    // Finish is told whether the writes worked, and its own failure counts as well, so success is
    // reported only after the file has been completed.
    if (!out.Finish(ok)) {
        m_strMessage = "Failed to save grid data.";
        return 0;
    }
    return 1;
}

// Works in two passes: the first checks the identity, the grid values and the sizes, the second
// reads into the document. On success m_nStep is the next step to compute; RunSteps compares it
// with m_nTotalSteps to see whether anything is left to run.
int CDornoDoc::LoadRestartFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        m_strMessage = "Unable to open file " + path + ".";
        return 0;
    }
    // Closes the stream on each of the many returns below; it is created only after f is known to
    // be non-null.
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    if (!NodeArraysPresent(*this)) {
        m_strMessage = "Internal data error.";
        return 0;
    }

    std::string line;
    ReadTextLine(f, line, 4096);
    if (line != kRestartMagic) {
        m_strMessage = "'" + path + "' is not a Kelvane restart file.";
        return 0;
    }
    ReadTextLine(f, line, 4096);
    // The stored model path must match the current one, though differences in letter case are
    // accepted.
    if (strcasecmp(line.c_str(), GetPathName().c_str()) != 0) {
        m_strMessage = "'" + line + "' is not the same as current job";
        return 0;
    }

    RestartFixed v{};
    // The seek makes the binary part independent of how long the text header is.
    if (std::fseek(f, kBinaryOffset, SEEK_SET) != 0 || !ReadFixed(f, v) || v.step < 0) {
        m_strMessage = "Failed to load plot data.";
        return 0;
    }
    // Exact float comparison works because the stored bits were never rounded. The total step
    // count and the duration are left out, so a run may be continued with a longer or shorter
    // duration.
    if (v.nx != m_nx || v.ny != m_ny || v.nz != m_nz || v.I != m_nI || v.J != m_nJ || v.K != m_nK ||
        v.hx != m_hx || v.hy != m_hy || v.hz != m_hz || v.dt != m_dt ||
        v.pointPerCycle != m_nPointPerCycle) {
        m_strMessage = "Don't change job parameters for restart job, except the duration.";
        return 0;
    }

    // Curves: the stored count of each pair, of which what fits the current
    // curves (a shorter Duration has fewer points) is kept. Every count is
    // checked against the bytes the file holds, and the node part against
    // what is left, before anything is read into the run: a bad file
    // changes nothing.
    std::int32_t maxN = 0;
    const char plotFailed[] = "Failed to load plot data.";
    if (!ReadI32(f, maxN) || maxN < 0) {
        m_strMessage = plotFailed;
        return 0;
    }
    const off_t plotStart = ftello(f);
    if (plotStart < 0 || fseeko(f, 0, SEEK_END) != 0) {
        m_strMessage = plotFailed;
        return 0;
    }
    const std::int64_t fileSize = ftello(f);
    CPlotData& plot = m_PlotReceiver;
    const int pairs = m_Receivers.Count() + m_Sources.Count();
    // Hops from one pair's count to the next without reading the curves. The sums are 64-bit,
    // since 16 * n no longer fits 32 bits for a count such as 300 million.
    std::int64_t plotEnd = plotStart;
    for (int p = 0; p < pairs; ++p) {
        std::int32_t n = 0;
        if (fseeko(f, static_cast<off_t>(plotEnd), SEEK_SET) != 0 || !ReadI32(f, n) || n < 0 ||
            n > maxN || 16 * std::int64_t(n) > fileSize - plotEnd - 4) {
            m_strMessage = plotFailed;
            return 0;
        }
        plotEnd += 4 + 16 * std::int64_t(n);
    }
    // Nine arrays of 4-byte floats take 36 bytes per node: with m_nI, m_nJ and m_nK all 99 that is
    // 36 * 100 * 100 * 100 = 36,000,000 bytes.
    std::int64_t nodeBytes =
        36 * (std::int64_t(m_nI) + 1) * (std::int64_t(m_nJ) + 1) * (std::int64_t(m_nK) + 1);
    for (int i = 0; i < m_Receivers.Count(); ++i) {
        const CReceiver& rc = m_Receivers[i];
        if (rc.m_nArray != 1) continue;
        for (int c = 0; c < rc.m_nChannelCount; ++c)
            nodeBytes += 8 * std::int64_t(std::max(0, rc.DelayLineLength(c)));
    }
    // Only a shortage is refused; extra bytes after the last delay line are ignored.
    if (fileSize - plotEnd < nodeBytes) {
        m_strMessage = "Failed to load grid data.";
        return 0;
    }

    // The checking pass left the position elsewhere, so the second pass returns to the first
    // pair's count.
    if (fseeko(f, plotStart, SEEK_SET) != 0) {
        m_strMessage = plotFailed;
        return 0;
    }
    for (int p = 0; p < pairs; ++p) {
        std::int32_t n = 0;
        if (!ReadI32(f, n)) {
            m_strMessage = plotFailed;
            return 0;
        }
        for (int c = 2 * p; c <= 2 * p + 1; ++c) {
            // If 1000 points are stored and the curve now has 800, the first 800 are kept and 200
            // skipped. If it now has 1200, the 1000 are loaded and the last 200 keep their present
            // values.
            const auto keep = static_cast<std::size_t>(std::min<int>(n, CurvePoints(plot, c)));
            for (float** values : {plot.m_pX, plot.m_pY}) {
                float* target = keep > 0 ? values[c] : nullptr;
                if (!ReadFloatsKeeping(f, target, static_cast<std::size_t>(n), keep)) {
                    m_strMessage = plotFailed;
                    return 0;
                }
            }
        }
    }

    const auto row = static_cast<std::size_t>(m_nI) + 1;
    // Same array order and same z, y nesting as in SaveRestartFile; a different order would still
    // read without error but put values into the wrong arrays.
    const NodeField fields[9] = {m_U, m_V, m_W, m_Um, m_Vm, m_Wm, m_Up, m_Vp, m_Wp};
    bool ok = true;
    for (int z = 0; ok && z <= m_nK; ++z)
        for (int y = 0; ok && y <= m_nJ; ++y)
            for (NodeField field : fields) ok = ok && ReadFloats(f, field[z][y], row);
    for (int i = 0; ok && i < m_Receivers.Count(); ++i) {
        CReceiver& rc = m_Receivers[i];
        if (rc.m_nArray != 1) continue;
        for (int c = 0; ok && c < rc.m_nChannelCount; ++c) {
            const int length = rc.DelayLineLength(c);
            if (length <= 0) continue;
            // Each channel's line is a section of one shared buffer, starting at
            // m_pDelayLineStart[c]; the L and S buffers use the same start and length.
            const std::size_t at = static_cast<std::size_t>(rc.m_pDelayLineStart[c]);
            ok = ReadFloats(f, rc.m_pDelayLineL.Data() + at, static_cast<std::size_t>(length)) &&
                 ReadFloats(f, rc.m_pDelayLineS.Data() + at, static_cast<std::size_t>(length));
        }
    }
    if (!ok) {
        m_strMessage = "Failed to load grid data.";
        return 0;
    }
    // The stored step was already computed when the file was saved, so a file saved at step 499
    // continues with step 500.
    m_nStep = v.step + 1;
    return 1;
}
