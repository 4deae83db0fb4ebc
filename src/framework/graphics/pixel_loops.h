// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The pixel loops that the three kinds of PixelOp share. Each kind differs
// only in its pixel form (how a written pixel is made from the source or
// colour and the destination); the form is a small value inlined into the
// loops, so there is one virtual call per operation and none per pixel.

#include "framework/graphics/blend_rows.h"
#include "framework/graphics/map_samples.h"
#include "framework/graphics/pixel_op.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace framework {

// Pure forms may be evaluated for a pixel that then keeps its old value, which
// lets keyed loops select without a branch; the filter is called only for
// pixels actually written.
struct OpaqueForm {
    static constexpr bool Pure = true;
    Color565 operator()(Color565 s, Color565 /*d*/) const { return s; }
};

struct BlendForm {
    static constexpr bool Pure = true;
    int32_t opacity = 0; // 0..251
    Color565 operator()(Color565 s, Color565 d) const { return blendPixel16(s, d, opacity); }
    // Whole rows at once, eight pixels per step where the processor allows.
    void Row(Color565* d, const Color565* s, int32_t n) const { blend_rows::Row(d, s, n, opacity); }
    void KeyedRow(Color565* d, const Color565* s, int32_t n, Color565 key) const {
        blend_rows::KeyedRow(d, s, n, key, opacity);
    }
    void ColourRow(Color565* d, int32_t n, Color565 c) const {
        blend_rows::ColourRow(d, n, c, opacity);
    }
};

struct FilterForm {
    static constexpr bool Pure = false;
    PixelFilter* filter = nullptr; // not owned
    Color565 operator()(Color565 s, Color565 d) const { return filter->Combine(s, d); }
};

namespace pixel_loops {

// Debug check that the primitives' callers kept their promise.
[[nodiscard]] inline bool Inside(const PixelBuffer& b, const Rect& r) {
    return r.left >= 0 && r.top >= 0 && r.right <= static_cast<int64_t>(b.width) &&
           r.bottom <= static_cast<int64_t>(b.height) && !r.IsEmpty();
}

// The outline's y at step x >= 1 of CirclePoints without walking there: the
// largest y with 2x^2 + y^2 + (y - 1)^2 < 2r^2, which is where the midpoint
// steps leave it. Worked out in 128 bits (r^2 of a 32-bit radius).
inline int64_t CircleStepY(int64_t x, int64_t r) {
    int64_t below = -1;    // the rule holds here
    int64_t above = r + 1; // and not here
    while (above - below > 1) {
        const int64_t y = below + (above - below) / 2;
        const __int128 value =
            __int128{2} * x * x + __int128{y} * y + __int128{y - 1} * (y - 1) - __int128{2} * r * r;
        (value < 0 ? below : above) = y;
    }
    return below;
}

// The first step at or after step x whose points may lie in clip: step x
// puts points at offsets x and y from the centre, so one of them is inside
// only when x itself falls in the clip's columns (c.x +- x) or rows (c.y +- x).
// INT64_MAX when no later step can.
inline int64_t CircleStepNearClip(Point c, const Rect& clip, int64_t x) {
    const int64_t spans[4][2] = {
        {int64_t{clip.left} - c.x, int64_t{clip.right} - 1 - c.x},
        {int64_t{c.x} - clip.right + 1, int64_t{c.x} - clip.left},
        {int64_t{clip.top} - c.y, int64_t{clip.bottom} - 1 - c.y},
        {int64_t{c.y} - clip.bottom + 1, int64_t{c.y} - clip.top},
    };
    int64_t next = INT64_MAX;
    for (const auto& span : spans)
        if (span[1] >= x)
            next = std::min(next, std::max(span[0], x));
    return next;
}

// Calls visit(x, y) for the outline's points in their order; coinciding points
// come once per occurrence. next(x) names the first step at or after x that
// may draw anything (x itself when any may): the steps before it are not
// walked but jumped over, to the state the midpoint steps would have left,
// so a huge circle through a small clip costs a few steps per clip pixel.
template <class Visit, class Next>
void CirclePoints(Point c, int32_t radius, Visit&& visit, Next&& next) {
    int64_t x = 0;
    int64_t y = radius;
    int64_t e = 3 - 2 * static_cast<int64_t>(radius);
    auto at = [&](int64_t px, int64_t py) {
        visit(static_cast<int32_t>(px), static_cast<int32_t>(py));
    };
    while (x < y) {
        if (int64_t to = std::min(next(x), int64_t{radius} + 1); to > x) {
            // Never past the last step of the loop: the first step s with
            // s >= y(s) ends it.
            if (to >= CircleStepY(to, radius)) {
                int64_t inLoop = x;
                while (to - inLoop > 1) {
                    const int64_t s = inLoop + (to - inLoop) / 2;
                    (s < CircleStepY(s, radius) ? inLoop : to) = s;
                }
                to = inLoop;
            }
            if (to > x) {
                x = to;
                y = CircleStepY(x, radius);
                e = static_cast<int64_t>(__int128{2} * (x + 1) * (x + 1) + __int128{y} * y +
                                         __int128{y - 1} * (y - 1) - __int128{2} * radius * radius);
            }
        }
        at(c.x - x, c.y - y);
        at(c.x + x, c.y - y);
        at(c.x - x, c.y + y);
        at(c.x + x, c.y + y);
        at(c.x - y, c.y - x);
        at(c.x + y, c.y - x);
        at(c.x - y, c.y + x);
        at(c.x + y, c.y + x);
        if (e < 0) {
            e += 4 * x + 6;
        } else {
            e += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    if (x == y) {
        at(c.x - x, c.y - y);
        at(c.x + x, c.y - y);
        at(c.x - x, c.y + y);
        at(c.x + x, c.y + y);
    }
}

// The run [from, to) of a row's count samples whose 16.16 position, starting
// at start and growing by step, lies in 0 .. size - 1 after the unsigned
// shift. Found by division and then settled with the exact per-pixel test, so
// it is the same set the test would pick. False when the row's positions may
// wrap past 32 bits, where the set need not be one run.
inline bool InsideRun(uint32_t start, uint32_t step, int32_t count, uint32_t size, int32_t& from,
                      int32_t& to) {
    const int64_t first = static_cast<int32_t>(start);
    const int64_t delta = static_cast<int32_t>(step);
    const int64_t last = first + delta * (count - 1);
    if (size >= 32768 || last < INT32_MIN || last > INT32_MAX)
        return false;
    auto ok = [&](int64_t k) { return ((start + static_cast<uint32_t>(k) * step) >> 16) < size; };
    const int64_t limit = static_cast<int64_t>(size) << 16; // positions 0 .. limit - 1
    int64_t lo = 0;
    int64_t hi = count;
    if (delta > 0) {
        lo = first >= 0 ? 0 : (-first + delta - 1) / delta;
        hi = first >= limit ? 0 : (limit - first + delta - 1) / delta;
    } else if (delta < 0) {
        lo = first < limit ? 0 : (first - limit) / -delta + 1;
        hi = first < 0 ? 0 : first / -delta + 1;
    } else if (!ok(0)) {
        hi = 0;
    }
    lo = lo < 0 ? 0 : (lo > count ? count : lo);
    hi = hi < lo ? lo : (hi > count ? count : hi);
    while (lo < hi && !ok(lo))
        ++lo;
    while (hi > lo && !ok(hi - 1))
        --hi;
    from = static_cast<int32_t>(lo);
    to = static_cast<int32_t>(hi);
    return true;
}

// How the samples of a mapped put reach the destination.
enum class MapWrite {
    Copy,      // the samples are the pixels: read straight into the destination
    CopyKeyed, // the same, but where a sample is the key the old pixel stays
    Visit,     // visit(destination, samples, count) in blocks of samples
};

// One row's run of inside samples, read from (u, v) on.
template <MapWrite Write, class Visit>
void MapRun(Color565* d, int32_t count, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV,
            const map_samples::Source& source, Color565 key, Visit& visit) {
    if constexpr (Write == MapWrite::Copy) {
        map_samples::Read(d, count, u, v, stepU, stepV, source);
    } else if constexpr (Write == MapWrite::CopyKeyed) {
        map_samples::ReadKeyed(d, count, u, v, stepU, stepV, source, key);
    } else {
        constexpr int32_t Block = 64;
        Color565 samples[Block];
        for (int32_t k = 0; k < count; k += Block) {
            const int32_t n = count - k < Block ? count - k : Block;
            const auto at = static_cast<uint32_t>(k);
            map_samples::Read(samples, n, u + at * stepU, v + at * stepV, stepU, stepV, source);
            visit(d + k, samples, n);
        }
    }
}

// A row whose positions may wrap: each position tested and written alone.
template <MapWrite Write, class Visit>
void MapRowTested(Color565* d, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                  uint32_t stepV, const map_samples::Source& source, Color565 key, Visit& visit) {
    for (int32_t k = 0; k < count; ++k, u += stepU, v += stepV) {
        if ((u >> 16) >= source.width || (v >> 16) >= source.height)
            continue;
        // A whole lane's worth of room, though one sample is used: visit's
        // row forms read eight at a time where they have eight.
        Color565 sample[8];
        map_samples::ReadPortable(sample, 1, u, v, stepU, stepV, source);
        if constexpr (Write == MapWrite::Copy)
            d[k] = sample[0];
        else if constexpr (Write == MapWrite::CopyKeyed)
            d[k] = map_samples::Keyed(sample[0], d[k], key);
        else
            visit(d + k, sample, 1);
    }
}

// Walks the destination rectangle in 16.16 source positions, stepping by
// additions only, and writes the samples that fall inside the source, left
// to right, as Write says (key is used by CopyKeyed only). All arithmetic
// wraps at 32 bits. Where a row cannot wrap, the samples inside form one run
// found once per row, read without tests; elsewhere each position is tested.
template <MapWrite Write, class Visit>
void MapRows(PixelBuffer& dst, const Rect& r, const MapMatrix& m, const PixelBuffer& src,
             Color565 key, Visit&& visit) {
    assert(Inside(dst, r));
    auto u32 = [](int32_t v) { return static_cast<uint32_t>(v); };
    const uint32_t stepU = u32(m.m0) * 64u; // per pixel along a row
    const uint32_t stepV = u32(m.m1) * 64u;
    const uint32_t rowU = u32(m.m2) * 64u; // per row
    const uint32_t rowV = u32(m.m3) * 64u;
    const uint32_t x0 = u32(r.left) * 64u + 32u; // first pixel centre, 1/64 pixel
    const uint32_t y0 = u32(r.top) * 64u + 32u;
    uint32_t u16_16 = u32(m.m0) * x0 + u32(m.m2) * y0 + u32(m.tx);
    uint32_t v16_16 = u32(m.m1) * x0 + u32(m.m3) * y0 + u32(m.ty);
    const int32_t width = r.Width();
    const map_samples::Source source{reinterpret_cast<const uint8_t*>(src.pixels), src.pitch,
                                     src.width, src.height};
    for (int32_t y = r.top; y < r.bottom; ++y, u16_16 += rowU, v16_16 += rowV) {
        Color565* d = dst.At(r.left, y);
        int32_t fromU = 0, toU = 0, fromV = 0, toV = 0;
        if (InsideRun(u16_16, stepU, width, src.width, fromU, toU) &&
            InsideRun(v16_16, stepV, width, src.height, fromV, toV)) {
            const int32_t from = fromU > fromV ? fromU : fromV;
            const int32_t to = toU < toV ? toU : toV;
            const auto at = static_cast<uint32_t>(from);
            if (from < to)
                MapRun<Write>(d + from, to - from, u16_16 + at * stepU, v16_16 + at * stepV, stepU,
                              stepV, source, key, visit);
            continue;
        }
        MapRowTested<Write>(d, width, u16_16, v16_16, stepU, stepV, source, key, visit);
    }
}

// The masked put's loop; weight(k) turns the mask's 0..31 into the alpha used.
template <class Weight>
void MaskRows(PixelBuffer& dst, Point at, const PixelBuffer& src, const PixelBuffer& mask,
              const Rect& srcRect, Weight&& weight) {
    const int32_t w = srcRect.Width();
    for (int32_t r = 0; r < srcRect.Height(); ++r) {
        Color565* d = dst.At(at.x, at.y + r);
        const Color565* s = src.At(srcRect.left, srcRect.top + r);
        const Color565* m = mask.At(srcRect.left, srcRect.top + r);
        for (int32_t k = 0; k < w; ++k) {
            const uint32_t alpha = weight(maskWeight(m[k]));
            if (alpha != 0)
                d[k] = maskBlend(s[k], d[k], alpha);
        }
    }
}

} // namespace pixel_loops

template <class Form> class PixelLoops : public PixelOp {
  public:
    void Put(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect) override {
        assert(Inside(src, srcRect));
        const int32_t w = srcRect.Width();
        for (int32_t r = 0; r < srcRect.Height(); ++r)
            PutRow(dst.At(at.x, at.y + r), src.At(srcRect.left, srcRect.top + r), w);
    }

    void PutKeyed(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect,
                  Color565 key) override {
        assert(Inside(src, srcRect));
        const int32_t w = srcRect.Width();
        for (int32_t r = 0; r < srcRect.Height(); ++r)
            PutKeyedRow(dst.At(at.x, at.y + r), src.At(srcRect.left, srcRect.top + r), w, key);
    }

    void PutMapped(PixelBuffer& dst, const Rect& dstRect, const MapMatrix& map,
                   const PixelBuffer& src) override {
        // The opaque form writes the samples as they are: read into place.
        constexpr auto Write = std::is_same_v<Form, OpaqueForm> ? pixel_loops::MapWrite::Copy
                                                                : pixel_loops::MapWrite::Visit;
        pixel_loops::MapRows<Write>(
            dst, dstRect, map, src, 0,
            [this](Color565* d, const Color565* s, int32_t n) { PutRow(d, s, n); });
    }

    void PutMappedKeyed(PixelBuffer& dst, const Rect& dstRect, const MapMatrix& map,
                        const PixelBuffer& src, Color565 key) override {
        constexpr auto Write = std::is_same_v<Form, OpaqueForm> ? pixel_loops::MapWrite::CopyKeyed
                                                                : pixel_loops::MapWrite::Visit;
        pixel_loops::MapRows<Write>(
            dst, dstRect, map, src, key,
            [this, key](Color565* d, const Color565* s, int32_t n) { PutKeyedRow(d, s, n, key); });
    }

    void CircleClipped(PixelBuffer& dst, Point centre, int32_t radius, Color565 colour,
                       const Rect& clip) override {
        pixel_loops::CirclePoints(
            centre, radius,
            [&](int32_t x, int32_t y) {
                if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
                    Write(dst.At(x, y), colour);
            },
            [&](int64_t step) { return pixel_loops::CircleStepNearClip(centre, clip, step); });
    }

    void Circle(PixelBuffer& dst, Point centre, int32_t radius, Color565 colour) override {
        pixel_loops::CirclePoints(
            centre, radius, [&](int32_t x, int32_t y) { Write(dst.At(x, y), colour); },
            [](int64_t step) { return step; });
    }

    void Fill(PixelBuffer& dst, Color565 colour) override {
        for (uint32_t y = 0; y < dst.height; ++y)
            Run(dst.At(0, static_cast<int32_t>(y)), static_cast<int32_t>(dst.width), colour);
    }

    void Box(PixelBuffer& dst, const Rect& rect, Color565 colour) override {
        assert(Inside(dst, rect));
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            Run(dst.At(rect.left, y), rect.Width(), colour);
    }

    void HSpan(PixelBuffer& dst, Point start, int32_t length, Color565 colour) override {
        assert(Inside(dst, {start.x, start.y, start.x + length, start.y + 1}));
        Run(dst.At(start.x, start.y), length, colour);
    }

    void VSpan(PixelBuffer& dst, Point start, int32_t length, Color565 colour) override {
        assert(Inside(dst, {start.x, start.y, start.x + 1, start.y + length}));
        Color565* p = dst.At(start.x, start.y);
        const ptrdiff_t row = dst.pitch / 2;
        for (int32_t k = 0; k < length; ++k, p += row)
            Write(p, colour);
    }

    void Segment(PixelBuffer& dst, Point p1, Point p2, Color565 colour) override;

    void Plot(PixelBuffer& dst, Point at, Color565 colour) override {
        Write(dst.At(at.x, at.y), colour);
    }

  protected:
    void Write(Color565* p, Color565 colour) const { *p = form(colour, *p); }
    void PutRow(Color565* d, const Color565* s, int32_t n) const {
        if constexpr (requires { form.Row(d, s, n); }) {
            form.Row(d, s, n);
        } else {
            for (int32_t k = 0; k < n; ++k)
                d[k] = form(s[k], d[k]);
        }
    }
    void PutKeyedRow(Color565* d, const Color565* s, int32_t n, Color565 key) const {
        if constexpr (requires { form.KeyedRow(d, s, n, key); }) {
            form.KeyedRow(d, s, n, key);
        } else {
            for (int32_t k = 0; k < n; ++k) {
                if constexpr (Form::Pure) {
                    const Color565 old = d[k]; // select without a branch: vectorises
                    const Color565 next = form(s[k], old);
                    d[k] = s[k] == key ? old : next;
                } else if (s[k] != key) {
                    d[k] = form(s[k], d[k]);
                }
            }
        }
    }
    void Run(Color565* d, int32_t length, Color565 colour) const {
        if constexpr (requires { form.ColourRow(d, length, colour); }) {
            form.ColourRow(d, length, colour);
        } else {
            for (int32_t k = 0; k < length; ++k)
                d[k] = form(colour, d[k]);
        }
    }
    static bool Inside(const PixelBuffer& b, const Rect& r) { return pixel_loops::Inside(b, r); }

    Form form;
};

// Drawn from both ends at once: cursor A from p1, cursor B from p2, each pixel
// written exactly once, max(|dx|, |dy|) + 1 in all.
template <class Form>
void PixelLoops<Form>::Segment(PixelBuffer& dst, Point p1, Point p2, Color565 colour) {
    const int32_t dx = p2.x - p1.x;
    const int32_t dy = p2.y - p1.y;
    const int32_t ax = dx < 0 ? -dx : dx;
    const int32_t ay = dy < 0 ? -dy : dy;
    const ptrdiff_t sx = dx < 0 ? -1 : 1;
    const ptrdiff_t row = dy < 0 ? -(dst.pitch / 2) : dst.pitch / 2;
    const ptrdiff_t diagonal = row + sx;
    // Along the longer axis the cursors move by major, sideways by the diagonal.
    const bool steep = ax < ay;
    const int32_t major = steep ? ay : ax;
    const int32_t minor = steep ? ax : ay;
    const ptrdiff_t straight = steep ? row : sx;
    Color565* a = dst.At(p1.x, p1.y);
    Color565* b = dst.At(p2.x, p2.y);
    int32_t e = -major;
    for (int32_t i = major >> 1; i > 0; --i) {
        e += 2 * minor;
        Write(a, colour);
        Write(b, colour);
        if (e > 0) {
            a += diagonal;
            b -= diagonal;
            e -= 2 * major;
        } else {
            a += straight;
            b -= straight;
        }
    }
    Write(a, colour);
    if (major & 1)
        Write(b, colour);
}

} // namespace framework
