// Little-endian values at a byte offset of a file's bytes, for tests that
// check binary layouts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace testing_support {

inline std::int32_t I32(const std::string& b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<std::uint8_t>(b[at + i]);
    return static_cast<std::int32_t>(u);
}

inline float F32(const std::string& b, std::size_t at) {
    const auto u = static_cast<std::uint32_t>(I32(b, at));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

} // namespace testing_support
