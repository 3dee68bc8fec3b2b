// Free memory as the run's memory check sees it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct MemoryStatus {
    std::uint64_t availPhysical = 0; // bytes of physical memory available
    std::uint64_t availVirtual = 0;  // bytes the process may still map
};

MemoryStatus QueryMemoryStatus();

// Parses /proc/meminfo text: MemAvailable (or MemFree + Cached), in bytes.
std::uint64_t ParseMemAvailable(const std::string& meminfo);

} // namespace platform
