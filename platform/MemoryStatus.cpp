/*
 * Estimates how much memory the process can still get from two /proc texts and the address-space
 * limit. QueryMemoryStatus reads the texts and fills a MemoryStatus, the parsers pull single
 * fields out through FieldKb, and Obtainable then combines the three figures. A text that cannot
 * be read counts as empty, so its fields come out as 0.
 */
#include "platform/MemoryStatus.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace platform {

namespace {
std::string ReadWhole(const char* path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Value of "Key:   123 kB" in a /proc status text, in bytes; 0 when absent.
std::uint64_t FieldKb(const std::string& text, const char* key) {
    const std::string k = std::string(key) + ":";
    std::size_t pos = 0;
    while ((pos = text.find(k, pos)) != std::string::npos) {
        // The key must begin a line: a search for "Cached:" also hits inside "SwapCached:", and
        // that hit is skipped.
        if (pos == 0 || text[pos - 1] == '\n') {
            unsigned long long kb = 0;
            if (std::sscanf(text.c_str() + pos + k.size(), "%llu", &kb) == 1) return kb * 1024ull;
            return 0;
        }
        pos += k.size();
    }
    return 0;
}
} // namespace

std::uint64_t ParseMemAvailable(const std::string& meminfo) {
    const std::uint64_t avail = FieldKb(meminfo, "MemAvailable");
    if (avail) return avail;
    return FieldKb(meminfo, "MemFree") + FieldKb(meminfo, "Cached");
}

std::uint64_t ParseSwapFree(const std::string& meminfo) {
    return FieldKb(meminfo, "SwapFree");
}

std::uint64_t MemoryStatus::Obtainable() const {
    // The sum stops at UINT64_MAX instead of wrapping. With 8 GiB physical, 2 GiB swap and 4 GiB
    // of address space left, the result is 4 GiB.
    const std::uint64_t memory =
        availSwap > UINT64_MAX - availPhysical ? UINT64_MAX : availPhysical + availSwap;
    return memory < availVirtual ? memory : availVirtual;
}

MemoryStatus QueryMemoryStatus() {
    MemoryStatus st;
    const std::string meminfo = ReadWhole("/proc/meminfo");
    st.availPhysical = ParseMemAvailable(meminfo);
    st.availSwap = ParseSwapFree(meminfo);

    // Virtual: what the address-space limit leaves beside the current mapping;
    // with no limit, the user half of a 47-bit address space.
    const std::uint64_t used = FieldKb(ReadWhole("/proc/self/status"), "VmSize");
    std::uint64_t limit = 1ull << 47;
    rlimit rl{};
    if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) limit = rl.rlim_cur;
    // A mapping already above the limit gives 0; the unsigned difference would wrap to a huge
    // value.
    st.availVirtual = limit > used ? limit - used : 0;
    return st;
}

} // namespace platform
