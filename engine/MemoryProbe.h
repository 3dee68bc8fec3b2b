// Finds out whether the system can hand out a given amount of memory by
// taking it in small blocks and giving it all back.
#pragma once

#include <cstddef>
#include <cstdint>

// Obtains needKb kilobytes as needKb / 10 blocks of 10240 bytes each through
// obtain, then returns every block through release. Returns the kilobytes
// not obtained: 0 when every block was obtained, needKb less 10 for every
// block obtained when one failed, the whole need when even the table of
// block pointers could not be obtained.
std::int64_t ProbeMemoryBlocks(std::int64_t needKb, void* (*obtain)(std::size_t bytes),
                               void (*release)(void* block));
