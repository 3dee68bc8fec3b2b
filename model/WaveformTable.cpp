#include "model/WaveformTable.h"

#include "platform/CLocale.h"

#include <cstdio>
#include <new>
#include <strings.h>

int SignalFileCache::Alloc() {
    if (IsAllocated()) return 1;
    if (m_nCapacity <= 0) return 0;
    const auto n = static_cast<std::size_t>(m_nCapacity);
    int* counts = new (std::nothrow) int[n]();
    float** tables = new (std::nothrow) float*[n]();
    std::string** names = new (std::nothrow) std::string*[n]();
    if (!counts || !tables || !names) {
        delete[] counts;
        delete[] tables;
        delete[] names;
        return 0;
    }
    m_pPointCounts = counts;
    m_pTables = tables;
    m_pNames = names;
    m_nCount = 0;
    return 1;
}

void SignalFileCache::Free() {
    if (m_pTables)
        for (int i = 0; i < m_nCount && i < m_nCapacity; ++i) delete[] m_pTables[i];
    if (m_pNames)
        for (int i = 0; i < m_nCount && i < m_nCapacity; ++i) delete m_pNames[i];
    delete[] m_pPointCounts;
    delete[] m_pTables;
    delete[] m_pNames;
    m_pPointCounts = nullptr;
    m_pTables = nullptr;
    m_pNames = nullptr;
    m_nCount = 0;
}

int SignalFileCache::Find(const std::string& name) const {
    if (!IsAllocated()) return -1;
    for (int i = 0; i < m_nCount; ++i)
        if (m_pNames[i] && *m_pNames[i] == name) return i;
    return -1;
}

int SignalFileCache::Add(const std::string& name, int count, float* samples) {
    std::string* copy =
        IsAllocated() && m_nCount < m_nCapacity ? new (std::nothrow) std::string(name) : nullptr;
    if (!copy) {
        delete[] samples;
        return 0;
    }
    m_pNames[m_nCount] = copy;
    m_pPointCounts[m_nCount] = count;
    m_pTables[m_nCount] = samples;
    ++m_nCount;
    return 1;
}

float WaveformValue(const float* samples, int count, float u) {
    if (!samples || count < 2) return 0.0f;
    const float x = u * static_cast<float>(count - 1);
    if (!(x >= 0.0f)) return 0.0f; // before the start (or not a number)
    if (x >= static_cast<float>(count - 1)) return samples[count - 1];
    const int k = static_cast<int>(x);
    if (k == 0) return x * samples[1];
    return samples[k] + (x - static_cast<float>(k)) * (samples[k + 1] - samples[k]);
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool IsWaveformTag(const char* token) {
    return strcasecmp(token, "<<TimeFunction>>") == 0 || strcasecmp(token, "<TimeFunction>") == 0;
}

// Reads the description that may follow the tag: the first '#' and
// everything scanned before it (line ends are skipped while the description
// is still empty), the rest of its line and every following line that begins
// with '#'. Leaves the stream at the first line that does not begin with '#',
// or right after the tag when the file holds no '#'. Returns false when the
// '#' lines run to the end of the file.
bool ReadDescription(std::FILE* f, std::string& description) {
    description.clear();
    const long afterTag = std::ftell(f);
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '#') {
        if (c == '\r') continue; // CRLF line ends read as LF
        if (c == '\n' && description.empty()) continue;
        description += static_cast<char>(c);
    }
    if (c == EOF) {
        description.clear();
        return afterTag >= 0 && std::fseek(f, afterTag, SEEK_SET) == 0;
    }
    for (;;) {
        description += '#';
        while ((c = std::fgetc(f)) != EOF && c != '\n')
            if (c != '\r') description += static_cast<char>(c);
        if (c == EOF) return false;
        description += '\n';
        c = std::fgetc(f);
        if (c == EOF) return false;
        if (c != '#') {
            std::ungetc(c, f);
            return true;
        }
    }
}

} // namespace

WaveformReadStatus ReadWaveformFile(const std::string& path, int maxCount, WaveformData& out) {
    if (path.empty()) return WaveformOpenFailed;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) return WaveformOpenFailed;
    std::FILE* f = file.get();
    platform::ScopedCLocale cLocale;

    char token[8192];
    if (std::fscanf(f, "%8191s", token) != 1 || !IsWaveformTag(token)) return WaveformWrongFormat;

    std::string description;
    if (!ReadDescription(f, description)) return WaveformWrongFormat;

    long long count = 0;
    if (std::fscanf(f, "%lld", &count) != 1 || count < 0 || count > maxCount)
        return WaveformWrongFormat;

    // Each value takes at least one character and a separator: a count beyond
    // the bytes left cannot be satisfied, so it is refused before allocating.
    const long here = std::ftell(f);
    if (here >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (std::fseek(f, here, SEEK_SET) != 0) return WaveformTooFewValues;
        if (end >= here && count > end - here) return WaveformTooFewValues;
    }

    const auto n = static_cast<std::size_t>(count);
    std::unique_ptr<float[]> samples(new (std::nothrow) float[n > 0 ? n : 1]);
    if (!samples) return WaveformOutOfMemory;
    for (std::size_t i = 0; i < n; ++i) {
        const int r = std::fscanf(f, "%f", &samples[i]);
        if (r == EOF) return WaveformTooFewValues;
        if (r != 1) return WaveformBadValue;
    }
    out.count = static_cast<int>(count);
    out.samples = std::move(samples);
    out.description = std::move(description);
    return WaveformReadOk;
}
