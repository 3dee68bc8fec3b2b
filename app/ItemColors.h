// The 16 colours that items take by their position in their list (item i
// takes colour i mod 16): the material colouring of slices, the overlay's
// legends and the plot curves use them in this order.
#pragma once

#include "platform/Canvas.h"

namespace app {

inline constexpr platform::Rgb ItemColors[16] = {
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {127, 0, 0},     {0, 127, 0},   {0, 0, 127},
    {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {127, 127, 0},   {0, 127, 127}, {127, 0, 127},
    {255, 127, 0}, {0, 255, 127}, {127, 0, 255}, {255, 127, 127},
};

constexpr platform::Rgb ItemColor(int i) {
    return ItemColors[((i % 16) + 16) % 16];
}

} // namespace app
