// How a receiver combines the samples of its nodes: the actual value, its
// magnitude or its square.
#pragma once

#include "model/Receiver.h"

#include <cmath>
#include <cstdint>

// The value itself (actual), its magnitude (absolute) or its square
// (squared); an unknown phase type keeps the value.
inline float ApplyPhaseType(float value, std::uint8_t phaseType) {
    switch (phaseType) {
    case PhaseAbsolute:
        return std::fabs(value);
    case PhaseSquared:
        return value * value;
    default:
        return value;
    }
}
