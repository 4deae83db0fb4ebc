// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/color.h"
#include "framework/graphics/geometry.h"
#include "framework/pixel_buffer.h"

#include <cstdint>

namespace framework {

// Maps a destination pixel to its source sample. m0..m3 carry 10 fractional
// bits (1024 = 1.0), tx and ty 16. For the pixel centre X' = 64X + 32,
// Y' = 64Y + 32 (in 1/64 pixel): u = m0 X' + m2 Y' + tx, v = m1 X' + m3 Y' + ty,
// 16.16 positions in 32-bit wrap-around arithmetic; the sample is column
// u >> 16, row v >> 16, both taken unsigned (so negative positions fall outside).
struct MapMatrix {
    int32_t m0 = 1024;
    int32_t m1 = 0;
    int32_t m2 = 0;
    int32_t m3 = 1024;
    int32_t tx = 0;
    int32_t ty = 0;
};

// Application-supplied rule for the filtered kind: the pixel to write, given
// the source (or the operation's colour) and the destination pixel.
class PixelFilter {
  public:
    virtual Color565 Combine(Color565 source, Color565 destination) = 0;
    virtual ~PixelFilter() = default;
};

// Mixes s over d at opacity a (0..255 used as 0..251): red and blue share one
// product with a 5-bit weight, green has a 6-bit weight. The borrow of a
// negative blue difference reaching into red is part of the result.
[[nodiscard]] constexpr Color565 blendPixel(Color565 s, Color565 d, int32_t a) {
    const int32_t sRb = s & 0xF81F;
    const int32_t dRb = d & 0xF81F;
    const int32_t sG = s & 0x07E0;
    const int32_t dG = d & 0x07E0;
    const int32_t rb = dRb + (((sRb - dRb) * (a >> 3)) >> 5); // arithmetic shift
    const int32_t g = dG + (((sG - dG) * (a >> 2)) >> 6);
    return static_cast<Color565>((rb & 0xF81F) | (g & 0x07E0));
}

// blendPixel in 16-bit lanes, equal for every input: the red-blue product
// splits exactly into red * 2048 (a multiple of 32) and blue, and everything
// above bit 15 is dropped by the result anyway. Loops vectorise on it.
[[nodiscard]] constexpr Color565 blendPixel16(Color565 s, Color565 d, int32_t a) {
    const auto w5 = static_cast<int16_t>(a >> 3);
    const auto w6 = static_cast<int16_t>(a >> 2);
    const auto dr = static_cast<int16_t>((s >> 11) - (d >> 11));
    const auto db = static_cast<int16_t>((s & 31) - (d & 31));
    const auto dg = static_cast<int16_t>(((s >> 5) & 63) - ((d >> 5) & 63));
    const auto rb = static_cast<uint16_t>((d & 0xF81F) + static_cast<uint16_t>(dr * w5) * 64u +
                                          static_cast<uint16_t>((db * w5) >> 5));
    const auto g = static_cast<uint16_t>((d & 0x07E0) + static_cast<uint16_t>((dg * w6) >> 1));
    return static_cast<Color565>((rb & 0xF81F) | (g & 0x07E0));
}

// Mixes s over d with a weight alpha of 0..31 (in 32nds), green spread to the
// upper half-word so that one product serves all three channels.
[[nodiscard]] constexpr Color565 maskBlend(Color565 s, Color565 d, uint32_t alpha) {
    const uint32_t spreadS = (s & 0xF81Fu) | ((s & 0x07E0u) << 16);
    const uint32_t spreadD = (d & 0xF81Fu) | ((d & 0x07E0u) << 16);
    uint32_t t = spreadD + (((spreadS - spreadD) * alpha) >> 5); // logical shift
    t &= 0x07E0F81Fu;
    return static_cast<Color565>(t | (t >> 16));
}

// The weight of a mask pixel: the upper five bits of its green channel.
[[nodiscard]] constexpr uint32_t maskWeight(Color565 m) {
    return (m >> 6) & 31u;
}

// The thirteen drawing primitives. The canvas clips and makes one virtual call
// per operation; the primitive runs the pixel loop and trusts its arguments:
// positions inside the destination, source rectangles inside the source, span
// lengths of at least 1. Only CircleClipped (against its rectangle) and the
// mapped puts (against the source size) test positions.
class PixelOp {
  public:
    virtual ~PixelOp() = default;

    virtual void Put(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect) = 0;
    virtual void PutKeyed(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect,
                          Color565 key) = 0;
    virtual void PutMapped(PixelBuffer& dst, const Rect& dstRect, const MapMatrix& map,
                           const PixelBuffer& src) = 0;
    virtual void PutMappedKeyed(PixelBuffer& dst, const Rect& dstRect, const MapMatrix& map,
                                const PixelBuffer& src, Color565 key) = 0;
    virtual void CircleClipped(PixelBuffer& dst, Point centre, int32_t radius, Color565 colour,
                               const Rect& clip) = 0;
    virtual void Circle(PixelBuffer& dst, Point centre, int32_t radius, Color565 colour) = 0;
    virtual void Fill(PixelBuffer& dst, Color565 colour) = 0;
    virtual void Box(PixelBuffer& dst, const Rect& rect, Color565 colour) = 0;
    virtual void HSpan(PixelBuffer& dst, Point start, int32_t length, Color565 colour) = 0;
    virtual void Segment(PixelBuffer& dst, Point p1, Point p2, Color565 colour) = 0;
    virtual void Plot(PixelBuffer& dst, Point at, Color565 colour) = 0;
    virtual void VSpan(PixelBuffer& dst, Point start, int32_t length, Color565 colour) = 0;
    virtual void PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src,
                           const PixelBuffer& mask, const Rect& srcRect) = 0;
};

} // namespace framework
