// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace framework {

// One 16-bit pixel: bits 15-11 red, 10-5 green, 4-0 blue, no alpha.
using Color565 = uint16_t;

// A 24-bit colour brought to 16 bits by keeping the top bits of each channel.
[[nodiscard]] constexpr Color565 MakeColor565(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Color565>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

} // namespace framework
