// Free memory as the run's memory check sees it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct MemoryStatus {
    std::uint64_t availPhysical = 0; // bytes of physical memory available
    std::uint64_t availVirtual = 0;  // bytes the process may still map
    std::uint64_t availSwap = 0;     // bytes of swap space free

    // What the process can still obtain and use: the physical memory and
    // the free swap, within the address space left.
    std::uint64_t Obtainable() const;
};

MemoryStatus QueryMemoryStatus();

// Parses /proc/meminfo text: SwapFree, in bytes.
std::uint64_t ParseSwapFree(const std::string& meminfo);

// Parses /proc/meminfo text: MemAvailable (or MemFree + Cached), in bytes.
std::uint64_t ParseMemAvailable(const std::string& meminfo);

} // namespace platform
