// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "ui/glyph_writer.h"

#include "framework/graphics/picture.h"

#include <algorithm>

namespace glyphs {

namespace {

struct Raw {
    uint16_t* pixels = nullptr;
    int32_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
};

Raw Access(Picture* picture) {
    Raw raw;
    if (picture == nullptr || picture->Buffer() == nullptr) {
        return raw;
    }
    framework::PixelAccess access;
    if (!picture->BeginAccess(access)) {
        return raw;
    }
    raw.pixels = access.pixel;
    raw.stride = access.pitch / 2;
    raw.width = static_cast<int32_t>(picture->Width());
    raw.height = static_cast<int32_t>(picture->Height());
    return raw;
}

// A bound of the cell's columns or rows (0..size) that stay on the surface,
// worked out in 64 bits: a cell anywhere in the 32-bit range is safe.
int32_t CellPart(int64_t bound, int32_t size) {
    return static_cast<int32_t>(std::clamp<int64_t>(bound, 0, size));
}

} // namespace

Surface AccessSurface(Picture* picture) {
    const Raw raw = Access(picture);
    return Surface{raw.pixels, raw.stride, raw.width, raw.height};
}

Strip AccessStrip(Picture* picture) {
    const Raw raw = Access(picture);
    return Strip{raw.pixels, raw.stride, raw.width / CellWidth, raw.height};
}

void EndAccess(Picture* picture) {
    if (picture != nullptr && picture->Buffer() != nullptr) {
        picture->EndAccess();
    }
}

int32_t CellOf(uint8_t code, const Strip& strip) {
    const int32_t cell = static_cast<int32_t>(code) - 32;
    if (cell < 0 || cell >= strip.cells) {
        return -1;
    }
    return cell;
}

void PutGlyph(const Surface& dst, const Strip& strip, int32_t cell, int32_t x, int32_t y,
              uint16_t color) {
    if (cell < 0 || dst.pixels == nullptr) {
        return;
    }
    // Clamp the cell to the surface once; the loop below then runs unchecked.
    const int32_t j0 = CellPart(-int64_t{x}, CellWidth);
    const int32_t j1 = CellPart(int64_t{dst.width} - x, CellWidth);
    const int32_t rows = std::clamp(strip.height, 0, CellHeight);
    const int32_t r0 = CellPart(-int64_t{y}, rows);
    const int32_t r1 = CellPart(int64_t{dst.height} - y, rows);
    const uint16_t* src = strip.pixels + cell * CellWidth;
    for (int32_t j = j0; j < j1; ++j) {
        for (int32_t r = r0; r < r1; ++r) {
            if (src[r * strip.stride + j] < Background) {
                dst.pixels[(y + r) * dst.stride + x + j] = color;
            }
        }
    }
}

void PutGlyphShadowed(const Surface& dst, const Strip& strip, int32_t cell, int32_t x, int32_t y,
                      uint16_t shadowColor, uint16_t textColor) {
    if (cell < 0 || dst.pixels == nullptr) {
        return;
    }
    // The shadow column reaches one pixel further right than the ink, so a
    // column just left of the surface may still cast its shadow into it.
    const int32_t j0 = CellPart(-int64_t{x} - 1, CellWidth);
    const int32_t j1 = CellPart(int64_t{dst.width} - x, CellWidth);
    const int32_t rows = std::clamp(strip.height, 0, CellHeight);
    const int32_t r0 = CellPart(-int64_t{y}, rows);
    const int32_t r1 = CellPart(int64_t{dst.height} - y, rows);
    const uint16_t* src = strip.pixels + cell * CellWidth;
    for (int32_t j = j0; j < j1; ++j) {
        const int32_t px = x + j;
        for (int32_t r = r0; r < r1; ++r) {
            if (src[r * strip.stride + j] >= Background) {
                continue;
            }
            uint16_t* row = dst.pixels + (y + r) * dst.stride;
            if (px >= 0) {
                row[px] = textColor;
            }
            if (px + 1 < dst.width) {
                row[px + 1] = shadowColor;
            }
        }
    }
}

} // namespace glyphs
