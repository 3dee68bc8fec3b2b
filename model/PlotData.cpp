#include "model/PlotData.h"

#include "model/TextIo.h"
#include "platform/CLocale.h"
#include "platform/MemoryStatus.h"
#include "platform/ReplacingFile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

// The per-slot tables of one store, built as a whole so that a store can
// take a complete set or keep its own.
struct SlotTables {
    int* hidden = nullptr;
    int* pointCount = nullptr;
    float** x = nullptr;
    float** y = nullptr;
    float* posX = nullptr;
    float* posY = nullptr;
    float* posZ = nullptr;
    std::string** legend = nullptr;

    bool Alloc(int capacity) {
        const auto n = static_cast<std::size_t>(capacity > 0 ? capacity : 0);
        // The empty parentheses zero the tables, so unused slots hold null pointers and can be
        // passed to delete. A capacity of 0 still yields non-null arrays, which count as present
        // tables.
        hidden = new (std::nothrow) int[n]();
        pointCount = new (std::nothrow) int[n]();
        x = new (std::nothrow) float*[n]();
        y = new (std::nothrow) float*[n]();
        posX = new (std::nothrow) float[n]();
        posY = new (std::nothrow) float[n]();
        posZ = new (std::nothrow) float[n]();
        legend = new (std::nothrow) std::string*[n]();
        if (hidden && pointCount && x && y && posX && posY && posZ && legend) return true;
        // No curve exists yet, so only the tables that were obtained are released.
        Free(0);
        return false;
    }
    // Frees the curves of the first `curves` slots, then the tables.
    void Free(int curves) {
        // A slot may be half filled or empty, since its missing pointers are null. The number of
        // slots must not exceed the capacity the tables were made with.
        for (int i = 0; i < curves; ++i) {
            if (x) delete[] x[i];
            if (y) delete[] y[i];
            if (legend) delete legend[i];
        }
        delete[] hidden;
        delete[] pointCount;
        delete[] x;
        delete[] y;
        delete[] posX;
        delete[] posY;
        delete[] posZ;
        delete[] legend;
        *this = SlotTables();
    }
};

// One line of a receiver output file: the step number, the time in
// microseconds and one or two output values (the shear value is 0 when the
// line holds only one).
struct ReceiverLine {
    int step = 0;
    float time = 0.0f;
    float longitudinal = 0.0f;
    float shear = 0.0f;
};

// Reads the numbers at the start of a line; further columns (array
// channels) are ignored. Returns false for a line that does not start with
// a step number, a time and at least one value.
bool ParseReceiverLine(const std::string& text, ReceiverLine& line) {
    const char* p = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long step = std::strtol(p, &end, 10);
    // No digits at all leaves end at p. The comparisons with the int limits matter where long is
    // wider than int.
    if (end == p || errno == ERANGE || step < INT_MIN || step > INT_MAX) return false;
    // The step must be followed by a blank or tab, so "12.5 3 4" is refused instead of being read
    // as step 12.
    if (*end != ' ' && *end != '\t') return false;
    float values[3];
    int n = 0;
    // n counts the values converted. For "120 3.5 0.25" the third conversion finds nothing and n
    // stays 2, giving step 120, time 3.5, longitudinal 0.25 and shear 0.
    for (p = end; n < 3; ++n, p = end) {
        values[n] = std::strtof(p, &end);
        if (end == p) break;
    }
    if (n < 2) return false;
    line.step = static_cast<int>(step);
    line.time = values[0];
    line.longitudinal = values[1];
    line.shear = n == 3 ? values[2] : 0.0f;
    return true;
}

constexpr int kLineCapacity = 512;

} // namespace

CPlotData::CPlotData()
    : m_nCapacity(kDefaultCapacity), m_nCount(0), m_pHidden(nullptr), m_pPointCount(nullptr),
      m_pX(nullptr), m_pY(nullptr), m_pPosX(nullptr), m_pPosY(nullptr), m_pPosZ(nullptr),
      m_pLegend(nullptr) {
    SetDefaults();
    // The result is not needed here: without tables the count is 0, and Allocate and
    // LoadReceiverFile try again.
    EnsureTables();
}

CPlotData::~CPlotData() {
    FreeAll();
}

// Touches settings only; the curves, the tables and the capacity stay as they are.
void CPlotData::SetDefaults() {
    m_bXGrid = 0;
    m_bYGrid = 0;
    m_nXTicks = 6;
    m_nYTicks = 5;
    m_fXMin = 0.0f;
    m_fYMin = 0.0f;
    m_fXMax = 100.0f;
    m_fYMax = 10000.0f;
    m_fXLimit = 100.0f;
    m_bXMinAuto = 1;
    m_bYMinAuto = 1;
    m_bXMaxAuto = 1;
    m_bYMaxAuto = 1;
    m_fXScale = 1.0e-6f;
    m_fYScale = 1.0f;
    m_nLeftMargin = 100;
    m_nRightMargin = 100;
    m_nTopMargin = 50;
    m_nBottomMargin = 50;
    m_nTickFont = 60;
    m_nTitleFont = 80;
    m_nLegendFont = 60;
    m_nLegendLine = 15;
    m_nLegendSpacing = 15;
    m_nTickLength = 5;
    m_nTitleGap = 8;
    m_nLabelGap = 10;
    m_strMainTitle = "Main Title";
    m_strXTitle = "Time [sec]";
    m_strYTitle = "Amp. ";
    m_strError.clear();
    m_nCurrent = 0;
}

bool CPlotData::EnsureTables() {
    // One pointer can stand for all eight, because they are set and cleared together.
    if (m_pHidden) return true;
    SlotTables t;
    if (!t.Alloc(m_nCapacity)) return false;
    m_pHidden = t.hidden;
    m_pPointCount = t.pointCount;
    m_pX = t.x;
    m_pY = t.y;
    m_pPosX = t.posX;
    m_pPosY = t.posY;
    m_pPosZ = t.posZ;
    m_pLegend = t.legend;
    return true;
}

void CPlotData::ResetSettings() {
    FreeCurves();
    // The capacity can differ after CopyFrom, which takes over that of its source. The old tables
    // must go while m_nCapacity still gives their size.
    if (m_nCapacity != kDefaultCapacity) {
        FreeAll();
        m_nCapacity = kDefaultCapacity;
    }
    SetDefaults();
    EnsureTables();
}

// Needs existing tables and a valid slot. The hidden mark and the position of the slot are left as
// they were.
void CPlotData::FreeCurve(int i) {
    delete[] m_pX[i];
    delete[] m_pY[i];
    delete m_pLegend[i];
    m_pX[i] = nullptr;
    m_pY[i] = nullptr;
    m_pLegend[i] = nullptr;
    m_pPointCount[i] = 0;
}

// Keeps the tables for reuse, unlike FreeAll.
int CPlotData::FreeCurves() {
    if (m_pHidden)
        for (int i = 0; i < m_nCount; ++i) FreeCurve(i);
    m_nCount = 0;
    return 1;
}

void CPlotData::FreeAll() {
    SlotTables t{m_pHidden, m_pPointCount, m_pX, m_pY, m_pPosX, m_pPosY, m_pPosZ, m_pLegend};
    // Visits every slot rather than the first m_nCount; this works because the pointers of unused
    // slots are null.
    t.Free(m_pHidden ? m_nCapacity : 0);
    m_pHidden = nullptr;
    m_pPointCount = nullptr;
    m_pX = nullptr;
    m_pY = nullptr;
    m_pPosX = nullptr;
    m_pPosY = nullptr;
    m_pPosZ = nullptr;
    m_pLegend = nullptr;
    m_nCount = 0;
}

// Replaces all curves with n curves of m points, whose x values are multiples of dt and whose y
// values are 0. With m = 4 and dt = 0.5, x is 0, 0.5, 1, 1.5. More curves than the capacity are
// silently cut to it.
int CPlotData::Allocate(int n, int m, float dt) {
    FreeCurves();
    if (!EnsureTables()) return 0;
    if (n > m_nCapacity) n = m_nCapacity;
    if (n < 0) n = 0;
    if (m < 0) m = 0;
    for (int i = 0; i < n; ++i) {
        float* x = new (std::nothrow) float[static_cast<std::size_t>(m)];
        float* y = new (std::nothrow) float[static_cast<std::size_t>(m)]();
        std::string* legend = new (std::nothrow) std::string();
        if (!x || !y || !legend) {
            delete[] x;
            delete[] y;
            delete legend;
            FreeCurves();
            return 0;
        }
        for (int j = 0; j < m; ++j) x[j] = static_cast<float>(j) * dt;
        m_pX[i] = x;
        m_pY[i] = y;
        m_pLegend[i] = legend;
        m_pPointCount[i] = m;
        // The count grows with each finished curve, so that FreeCurves in the failure branch
        // releases exactly those already attached.
        m_nCount = i + 1;
    }
    return 1;
}

void CPlotData::SetPoint(float x, float y, int curve, int index) {
    if (curve < 0 || curve >= m_nCount || index < 0 || index >= m_pPointCount[curve]) return;
    m_pX[curve][index] = x;
    m_pY[curve][index] = y;
    // The limit follows the most recent accepted point, whichever curve it belongs to and whether
    // or not its x is the largest.
    m_fXLimit = x;
}

void CPlotData::SetLegend(int curve, const std::string& text) {
    if (curve < 0 || curve >= m_nCount) return;
    if (m_pLegend[curve]) {
        *m_pLegend[curve] = text;
        return;
    }
    // The pointer stays null when the string object cannot be allocated; readers of the table test
    // for that.
    m_pLegend[curve] = new (std::nothrow) std::string(text);
}

int CPlotData::AutoRange() {
    int last = -1;
    for (int i = 0; i < m_nCount; ++i)
        if (IsVisible(i) && m_pPointCount[i] > 0) last = i;
    if (last < 0) return 0;

    float xMin = m_pX[last][0];
    float xMax = xMin;
    for (int i = 0; i < m_nCount; ++i) {
        if (!IsVisible(i)) continue;
        for (int j = 0; j < m_pPointCount[i]; ++j) {
            if (m_pX[i][j] < xMin) xMin = m_pX[i][j];
            if (m_pX[i][j] > xMax) xMax = m_pX[i][j];
        }
    }
    if (m_bXMinAuto == 1) m_fXMin = xMin;
    if (m_bXMaxAuto == 1) m_fXMax = xMax;

    // The y bounds come from the points within the x range only; without any
    // such point they take the first y of the last visible curve.
    float yMin = m_pY[last][0];
    float yMax = yMin;
    bool found = false;
    for (int i = 0; i < m_nCount; ++i) {
        if (!IsVisible(i)) continue;
        for (int j = 0; j < m_pPointCount[i]; ++j) {
            const float x = m_pX[i][j];
            const float y = m_pY[i][j];
            if (x < m_fXMin || x > m_fXMax || !(std::fabs(y) <= 3.4e38f)) continue;
            if (!found || y < yMin) yMin = y;
            if (!found || y > yMax) yMax = y;
            found = true;
        }
    }
    if (m_bYMinAuto == 1) m_fYMin = yMin;
    if (m_bYMaxAuto == 1) m_fYMax = yMax;

    // Equal bounds (a flat curve, the all-zero curves of a run's first
    // refreshes, or equal manual bounds) would leave no range to map.
    if (!(m_fXMin < m_fXMax)) m_fXMax = m_fXMin + 1.0f;
    if (!(m_fYMin < m_fYMax)) m_fYMax = m_fYMin + 1.0f;

    // The largest power of ten not above the y range.
    const float range = m_fYMax - m_fYMin;
    float p = 1e-20f;
    for (int k = 0; k < 100 && p <= range; ++k) p *= 10.0f;
    m_fYScale = p * 0.1f;
    return 1;
}

// Linear interpolation in the current curve, whose x values must not decrease. Returns -1 when
// there is no usable curve, when it has fewer than two points or when x lies outside it.
float CPlotData::Interpolate(float x) {
    const int c = m_nCurrent;
    if (c < 0 || c >= m_nCount || !m_pX[c] || !m_pY[c]) return -1.0f;
    const int n = m_pPointCount[c];
    if (n < 2) return -1.0f;
    const float* xs = m_pX[c];
    const float* ys = m_pY[c];
    if (x < xs[0] || x > xs[n - 1]) return -1.0f;

    // The position left by the last call speeds up calls in increasing x; it
    // may come from a longer curve, so it is checked against this one.
    int s = m_nSearch;
    // s names the left end of an interval, so n - 2 is its highest value. The search only moves
    // forward, hence the restart when x lies before the remembered interval.
    if (s < 0 || s > n - 2 || x < xs[s]) s = 0;
    // With points at 0, 1, 2, 3 and x = 2.5, s moves from 0 to 2 and the result lies halfway
    // between the y values of points 2 and 3.
    while (x > xs[s + 1]) {
        if (s + 2 >= n) {
            m_nSearch = s;
            return -1.0f;
        }
        ++s;
    }
    m_nSearch = s;
    const float dx = xs[s + 1] - xs[s];
    // Two points with the same x would divide by zero; the left y is taken instead.
    if (!(dx > 0.0f)) return ys[s];
    return ys[s] + (ys[s + 1] - ys[s]) * (x - xs[s]) / dx;
}

// Leaves the curves, the error text and the search position alone, so the latter may stem from the
// curve held before the copy.
void CPlotData::CopySettings(const CPlotData& o) {
    m_bXGrid = o.m_bXGrid;
    m_bYGrid = o.m_bYGrid;
    m_nXTicks = o.m_nXTicks;
    m_nYTicks = o.m_nYTicks;
    m_fXMin = o.m_fXMin;
    m_fYMin = o.m_fYMin;
    m_fXMax = o.m_fXMax;
    m_fYMax = o.m_fYMax;
    m_fXLimit = o.m_fXMax;
    m_bXMinAuto = o.m_bXMinAuto;
    m_bYMinAuto = o.m_bYMinAuto;
    m_bXMaxAuto = o.m_bXMaxAuto;
    m_bYMaxAuto = o.m_bYMaxAuto;
    m_fXScale = o.m_fXScale;
    m_fYScale = o.m_fYScale;
    m_nLeftMargin = o.m_nLeftMargin;
    m_nRightMargin = o.m_nRightMargin;
    m_nTopMargin = o.m_nTopMargin;
    m_nBottomMargin = o.m_nBottomMargin;
    m_nTickFont = o.m_nTickFont;
    m_nTitleFont = o.m_nTitleFont;
    m_nLegendFont = o.m_nLegendFont;
    m_nLegendLine = o.m_nLegendLine;
    m_nLegendSpacing = o.m_nLegendSpacing;
    m_nTickLength = o.m_nTickLength;
    m_nTitleGap = o.m_nTitleGap;
    m_nLabelGap = o.m_nLabelGap;
    m_strMainTitle = o.m_strMainTitle;
    m_strXTitle = o.m_strXTitle;
    m_strYTitle = o.m_strYTitle;
    m_nCurrent = o.m_nCurrent;
}

int CPlotData::CopyFrom(const CPlotData& other) {
    if (&other == this) return 1;
    // Build the complete copy first, so that a failure leaves this store whole.
    const int capacity = other.m_nCapacity;
    // A source without tables counts as having no curves, since its slots could not be read.
    const int count = other.m_pHidden ? other.m_nCount : 0;
    SlotTables t;
    if (!t.Alloc(capacity)) return 0;
    for (int i = 0; i < count; ++i) {
        const int m = other.m_pPointCount[i];
        const auto size = static_cast<std::size_t>(m > 0 ? m : 0);
        t.x[i] = new (std::nothrow) float[size];
        t.y[i] = new (std::nothrow) float[size];
        t.legend[i] = new (std::nothrow) std::string();
        if (!t.x[i] || !t.y[i] || !t.legend[i]) {
            // Slot i may be partly filled, so it is included in the freeing.
            t.Free(i + 1);
            return 0;
        }
        for (std::size_t j = 0; j < size; ++j) {
            t.x[i][j] = other.m_pX[i] ? other.m_pX[i][j] : 0.0f;
            t.y[i][j] = other.m_pY[i] ? other.m_pY[i][j] : 0.0f;
        }
        if (other.m_pLegend[i]) *t.legend[i] = *other.m_pLegend[i];
        t.pointCount[i] = m;
        t.hidden[i] = other.m_pHidden[i];
        t.posX[i] = other.m_pPosX[i];
        t.posY[i] = other.m_pPosY[i];
        t.posZ[i] = other.m_pPosZ[i];
    }

    // FreeAll walks m_nCapacity slots, so it must run before the new capacity is stored.
    // SlotTables has no destructor, and ownership passes with the pointers assigned below.
    FreeAll();
    m_nCapacity = capacity;
    m_pHidden = t.hidden;
    m_pPointCount = t.pointCount;
    m_pX = t.x;
    m_pY = t.y;
    m_pPosX = t.posX;
    m_pPosY = t.posY;
    m_pPosZ = t.posZ;
    m_pLegend = t.legend;
    m_nCount = count;
    CopySettings(other);
    return 1;
}

int CPlotData::Export(const std::string& path) {
    // Nothing to write: say so before a file is created or an old one touched.
    bool any = false;
    // Hidden curves do not count, so a store with only hidden ones is refused like an empty one.
    for (int i = 0; i < m_nCount && !any; ++i) any = IsVisible(i);
    if (!any) {
        m_strError = "No curve for export.";
        return 0;
    }

    // The export replaces an old file only once it is complete.
    platform::ReplacingFile out;
    if (!out.Open(path)) {
        m_strError = "Unable to open file '" + path + "' for export.";
        return 0;
    }
    std::FILE* f = out.Stream();
    bool ok = true;
    {
        // The inner block ends the locale's scope before Finish is called.
        platform::ScopedCLocale cLocale;
        ok = std::fprintf(f, "Main Title = %s\n", m_strMainTitle.c_str()) >= 0 &&
             std::fprintf(f, "X Title = %s\n", m_strXTitle.c_str()) >= 0 &&
             std::fprintf(f, "Y Title = %s\n", m_strYTitle.c_str()) >= 0;
        // The first failed write clears ok, which stops both loops, and Finish is still told the
        // outcome.
        for (int i = 0; ok && i < m_nCount; ++i) {
            if (!IsVisible(i)) continue;
            const char* legend = m_pLegend[i] ? m_pLegend[i]->c_str() : "";
            ok = std::fprintf(f, "Legend = %s\n", legend) >= 0;
            for (int j = 0; ok && j < m_pPointCount[i]; ++j)
                ok = std::fprintf(f, "%g %f\n", static_cast<double>(m_pX[i][j]),
                                  static_cast<double>(m_pY[i][j])) >= 0;
        }
    }
    if (!out.Finish(ok)) {
        m_strError = "Unable to write file '" + path + "' for export.";
        return 0;
    }
    return 1;
}

int CPlotData::FreeSlots() const {
    return m_nCapacity - m_nCount;
}

int CPlotData::LoadReceiverFile(float posX, float posY, float posZ, const std::string& path,
                                const std::string& name, std::uint64_t availableBytes) {
    if (!EnsureTables() || FreeSlots() < 2) return 0;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    platform::ScopedCLocale cLocale;

    // First pass: the last usable step number decides the curve length.
    // Lines with a negative step number or no values are skipped.
    std::string text;
    ReceiverLine line;
    int last = -1, firstStep = -1;
    std::int64_t lines = 0;
    bool more = true;
    while (more) {
        more = ReadTextLine(f, text, kLineCapacity) != 0;
        if (!ParseReceiverLine(text, line) || line.step < 0) continue;
        if (firstStep < 0) firstStep = line.step;
        last = line.step;
        ++lines;
    }
    // A run writes every step from the first line on (a restarted run goes
    // on from a step it wrote), so no step number runs ahead of the lines:
    // one that does belongs to a damaged file, which could otherwise claim
    // curves of any length.
    if (last < 0 || last == INT_MAX || std::int64_t(last) > firstStep + lines - 1) {
        std::fclose(f);
        return 0;
    }

    const auto points = static_cast<std::size_t>(last) + 1;
    // Two curves of x and y values: a step number beyond what memory holds
    // (a damaged file) is refused before the allocation is tried.
    if (availableBytes == 0) availableBytes = platform::QueryMemoryStatus().Obtainable();
    if (static_cast<std::uint64_t>(points) > availableBytes / (4 * sizeof(float))) {
        std::fclose(f);
        return 0;
    }
    float* x[2] = {new (std::nothrow) float[points](), new (std::nothrow) float[points]()};
    float* y[2] = {new (std::nothrow) float[points](), new (std::nothrow) float[points]()};
    std::string* legend[2] = {new (std::nothrow) std::string(), new (std::nothrow) std::string()};
    if (!x[0] || !x[1] || !y[0] || !y[1] || !legend[0] || !legend[1]) {
        for (int c = 0; c < 2; ++c) {
            delete[] x[c];
            delete[] y[c];
            delete legend[c];
        }
        std::fclose(f);
        return 0;
    }

    // Second pass. The time before the first recorded step is spread evenly
    // over the points before it. Steps outside 0 .. last are skipped, so no
    // line reaches past the curves.
    std::rewind(f);
    bool first = true;
    more = true;
    while (more) {
        more = ReadTextLine(f, text, kLineCapacity) != 0;
        if (!ParseReceiverLine(text, line) || line.step < 0 || line.step > last) continue;
        const int k = line.step;
        const float t = line.time * 1e-6f;
        if (first && k > 0) {
            for (int j = 0; j < k; ++j) {
                x[0][j] = x[1][j] =
                    static_cast<float>(j) * line.time * 1e-6f / static_cast<float>(k);
                y[0][j] = y[1][j] = 0.0f;
            }
        }
        first = false;
        x[0][k] = x[1][k] = t;
        y[0][k] = line.longitudinal;
        y[1][k] = line.shear;
    }
    std::fclose(f);

    *legend[0] = "L - " + name;
    *legend[1] = "T - " + name;
    for (int c = 0; c < 2; ++c) {
        const int i = m_nCount + c;
        m_pX[i] = x[c];
        m_pY[i] = y[c];
        m_pLegend[i] = legend[c];
        m_pPointCount[i] = static_cast<int>(points);
        m_pHidden[i] = 0;
        m_pPosX[i] = posX;
        m_pPosY[i] = posY;
        m_pPosZ[i] = posZ;
    }
    m_nCount += 2;
    return 1;
}

// Closes the gap by moving table entries, not point data, and keeps the order of the curves. The
// index must be below m_nCount.
void CPlotData::RemoveCurve(int i) {
    FreeCurve(i);
    for (int j = i; j + 1 < m_nCount; ++j) {
        m_pX[j] = m_pX[j + 1];
        m_pY[j] = m_pY[j + 1];
        m_pLegend[j] = m_pLegend[j + 1];
        m_pPointCount[j] = m_pPointCount[j + 1];
        m_pHidden[j] = m_pHidden[j + 1];
        m_pPosX[j] = m_pPosX[j + 1];
        m_pPosY[j] = m_pPosY[j + 1];
        m_pPosZ[j] = m_pPosZ[j + 1];
    }
    const int lastSlot = m_nCount - 1;
    // After the shift the last slot still holds the same pointers as the one before it; clearing
    // them prevents a double free.
    m_pX[lastSlot] = nullptr;
    m_pY[lastSlot] = nullptr;
    m_pLegend[lastSlot] = nullptr;
    m_pPointCount[lastSlot] = 0;
    m_pHidden[lastSlot] = 0;
    --m_nCount;
}

// Removes each curve whose legend is exactly a receiver prefix plus the name, including repeats
// from loading a file twice. For "S1" the legends "L - S1" and "T - S1" go, while "L - S10" stays.
// Returns 1 if at least one was removed.
int CPlotData::DeleteReceiverCurves(const std::string& name) {
    int removed = 0;
    for (const char* prefix : {"L - ", "T - "}) {
        const std::string legend = prefix + name;
        for (int i = 0; i < m_nCount;) {
            if (m_pLegend[i] && *m_pLegend[i] == legend) {
                // i is not advanced here, because the next curve has just moved into this slot.
                RemoveCurve(i);
                removed = 1;
            } else {
                ++i;
            }
        }
    }
    return removed;
}
