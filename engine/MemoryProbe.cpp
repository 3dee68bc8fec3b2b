/*
 * Measures obtainable memory by holding all blocks at once, their pointers kept in a table, before
 * releasing any.
 */
#include "engine/MemoryProbe.h"

#include <limits>
#include <new>

namespace {
constexpr std::size_t kBlockBytes = 10240;
constexpr std::int64_t kBlockKb = 10;
} // namespace

std::int64_t ProbeMemoryBlocks(std::int64_t needKb, void* (*obtain)(std::size_t),
                               void (*release)(void*)) {
    if (needKb <= 0) return 0;
    // Rounds down: 25 KB asks for 2 blocks, and under 10 KB asks for none and returns 0.
    const std::int64_t blocks = needKb / kBlockKb;
    if (static_cast<std::uint64_t>(blocks) >
        std::numeric_limits<std::size_t>::max() / sizeof(void*))
        return needKb;
    void** table = new (std::nothrow) void*[static_cast<std::size_t>(blocks)];
    if (!table) return needKb;

    std::int64_t obtained = 0;
    while (obtained < blocks) {
        void* block = obtain(kBlockBytes);
        if (!block) break;
        table[obtained++] = block;
    }
    for (std::int64_t i = 0; i < obtained; ++i) release(table[i]);
    delete[] table;
    // For 35 KB with one of 3 blocks obtained, this returns 25.
    return obtained == blocks ? 0 : needKb - kBlockKb * obtained;
}
