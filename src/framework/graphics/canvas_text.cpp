// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Canvas: text in a caller-supplied 8x16 bitmap font.

#include "framework/graphics/canvas.h"

namespace framework {

void Canvas::Text8x16(const uint8_t* font, const uint16_t* text, int32_t alignment, int32_t x,
                      int32_t y, Color565 colour) {
    PixelBuffer* dst = Dst();
    if (!font || !text || text[0] == 0 || !dst)
        return;
    uint32_t n = 0;
    while (text[n] != 0)
        ++n;
    // Columns are 9 pixels: 8 of glyph and one of space. The centring halves
    // the value as unsigned, so a text wider than the target starts far off
    // to the right and shows nothing.
    const uint32_t spare = dst->width - 9u * n + 1u;
    uint32_t start = 0;
    switch (alignment) {
    case 0:
        start = static_cast<uint32_t>(x);
        break;
    case 2:
        start = spare / 2;
        break;
    case 3:
        start = spare;
        break;
    default:
        start = 0;
        break;
    }
    for (uint32_t k = 0; k < n; ++k, start += 9u) {
        const uint8_t* glyph = font + 16 * static_cast<size_t>(text[k] & 0xFF);
        for (int32_t r = 0; r < 16; ++r) {
            for (int32_t b = 7; b >= 0; --b) {
                if (glyph[r] & (1u << b))
                    Plot(static_cast<int32_t>(start + static_cast<uint32_t>(7 - b)),
                         static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(r)),
                         colour);
            }
        }
    }
}

} // namespace framework
