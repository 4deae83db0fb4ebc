// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <climits>
#include <cstdint>

namespace framework {
class Picture;
}
using framework::Picture;

// Direct pixel access for the bitmap font: the strip of 6x8 glyph cells and
// the back buffer the glyphs are written into. Both are reached once per text
// through Picture::BeginAccess, then addressed as plain 16-bit arrays.
namespace glyphs {

constexpr int32_t CellWidth = 6;
constexpr int32_t CellHeight = 8;
constexpr uint16_t Background = 0xFFDF; // strip pixels at or above it are not ink

struct Surface {
    uint16_t* pixels = nullptr;
    int32_t stride = 0; // pixels from one row to the next
    int32_t width = 0;
    int32_t height = 0;
};

struct Strip {
    const uint16_t* pixels = nullptr;
    int32_t stride = 0;
    int32_t cells = 0; // whole cells the strip holds
    int32_t height = 0;
};

// A pen position kept in 64 bits, for a glyph call: outside the 32-bit
// range it is outside every surface, so the nearest end of the range does.
[[nodiscard]] constexpr int32_t PenPosition(int64_t position) {
    return static_cast<int32_t>(
        position < INT32_MIN ? INT32_MIN : (position > INT32_MAX ? INT32_MAX : position));
}

// Begins access to the picture; a picture without pixels gives an empty surface.
Surface AccessSurface(Picture* picture);
Strip AccessStrip(Picture* picture);
void EndAccess(Picture* picture);

// The cell of a character code, or -1 when the code has none: codes below 32
// and codes past the end of the strip draw nothing.
int32_t CellOf(uint8_t code, const Strip& strip);

// Writes the ink of one cell with its top-left corner at (x, y). Rows and
// columns are clamped to the surface, so nothing lands outside it.
void PutGlyph(const Surface& dst, const Strip& strip, int32_t cell, int32_t x, int32_t y,
              uint16_t color);

// As PutGlyph, and each ink pixel casts shadowColor one pixel to its right.
void PutGlyphShadowed(const Surface& dst, const Strip& strip, int32_t cell, int32_t x, int32_t y,
                      uint16_t shadowColor, uint16_t textColor);

} // namespace glyphs
