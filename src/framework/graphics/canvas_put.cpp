// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Canvas: drawing pictures, plain, scaled, rotated and masked.

#include "framework/graphics/canvas.h"
#include "framework/graphics/wrap32.h"

#include <cmath>

namespace framework {
namespace {

using namespace wrap32;

Rect WholeOf(const PixelBuffer& b) {
    return Rect{0, 0, static_cast<int32_t>(b.width), static_cast<int32_t>(b.height)};
}

// Clips the destination of a put at (x, y) and moves the source rectangle by
// the same amounts. False when nothing is left.
bool ClipPut(const Rect& clip, int32_t x, int32_t y, Rect& src, Point& at) {
    Rect dst{x, y, Add32(x, src.Width()), Add32(y, src.Height())};
    dst.Intersect(clip);
    if (dst.IsEmpty())
        return false;
    src.left += dst.left - x;
    src.top += dst.top - y;
    src.right = src.left + dst.Width();
    src.bottom = src.top + dst.Height();
    at = Point{dst.left, dst.top};
    return true;
}

} // namespace

void Canvas::Put(int32_t x, int32_t y, const Picture& picture, std::optional<Rect> srcRect) {
    PixelBuffer* dst = ClippedDst();
    const PixelBuffer* src = picture.Buffer();
    if (!dst || !src)
        return;
    Rect s = srcRect.value_or(WholeOf(*src));
    Point at;
    if (!ClipPut(clip, x, y, s, at))
        return;
    if (picture.colorKey < 0)
        op->Put(*dst, at, *src, s);
    else
        op->PutKeyed(*dst, at, *src, s, static_cast<Color565>(picture.colorKey));
}

MapMatrix ScaledMap(const Rect& srcRect, const Rect& dstRect) {
    const Rect& s = srcRect;
    const Rect& d = dstRect;
    const int32_t fx = Mul32(s.Width(), 1024) / d.Width(); // 10 fractional bits
    const int32_t fy = Mul32(s.Height(), 1024) / d.Height();
    MapMatrix map;
    map.m0 = fx;
    map.m1 = 0;
    map.m2 = 0;
    map.m3 = fy;
    map.tx = Mul32(Sub32(Mul32(s.left, 1024), Mul32(d.left, fx)), 64);
    map.ty = Mul32(Sub32(Mul32(s.top, 1024), Mul32(d.top, fy)), 64);
    return map;
}

void Canvas::PutScaled(const Rect& dstRect, const Picture& picture, std::optional<Rect> srcRect) {
    PixelBuffer* dst = ClippedDst();
    const PixelBuffer* src = picture.Buffer();
    // A destination without area has no scale factor: nothing is drawn.
    if (!dst || !src || dstRect.Width() <= 0 || dstRect.Height() <= 0)
        return;
    const MapMatrix map = ScaledMap(srcRect.value_or(WholeOf(*src)), dstRect);
    // The matrix stays the unclipped one: clipping cuts without moving.
    Rect area = dstRect;
    area.Intersect(clip);
    if (area.IsEmpty())
        return;
    if (picture.colorKey < 0)
        op->PutMapped(*dst, area, map, *src);
    else
        op->PutMappedKeyed(*dst, area, map, *src, static_cast<Color565>(picture.colorKey));
}

// The set-up's precision is part of the result: the same float and double
// steps give the same pixels on every platform.
Rect RotatedBox(int32_t cx, int32_t cy, uint32_t w, uint32_t h) {
    const float hw = static_cast<float>(w) * 0.5f;
    const float hh = static_cast<float>(h) * 0.5f;
    const float q = hh * hh + hw * hw;
    const auto radius = static_cast<float>(std::sqrt(static_cast<double>(q)));
    const auto r = static_cast<int32_t>(radius + 1.0f);
    return Rect{Sub32(cx, r), Sub32(cy, r), Add32(cx, r), Add32(cy, r)};
}

MapMatrix RotatedMap(int32_t cx, int32_t cy, float angle, uint32_t w, uint32_t h) {
    const double negated = static_cast<double>(-angle);
    const auto c = static_cast<int32_t>(static_cast<float>(std::cos(negated)) * 1024.0f);
    const auto s = static_cast<int32_t>(static_cast<float>(std::sin(negated)) * 1024.0f);
    const auto width = static_cast<int32_t>(w);
    const auto height = static_cast<int32_t>(h);
    MapMatrix map;
    map.m0 = c;
    map.m1 = -s;
    map.m2 = s;
    map.m3 = c;
    map.tx = Mul32(Sub32(Sub32(Mul32(512, width), Mul32(c, cx)), Mul32(s, cy)), 64);
    map.ty = Mul32(Add32(Sub32(Mul32(s, cx), Mul32(c, cy)), Mul32(512, height)), 64);
    return map;
}

void Canvas::PutRotated(int32_t cx, int32_t cy, float angle, const Picture& picture) {
    PixelBuffer* dst = ClippedDst();
    const PixelBuffer* src = picture.Buffer();
    // An angle that is not a number, or infinite, has no sine or cosine to
    // turn by (converting them to fixed point would be undefined): nothing is drawn.
    if (!dst || !src || !std::isfinite(angle))
        return;
    Rect box = RotatedBox(cx, cy, src->width, src->height);
    box.Intersect(clip);
    if (box.IsEmpty())
        return;
    const MapMatrix map = RotatedMap(cx, cy, angle, src->width, src->height);
    if (picture.colorKey < 0)
        op->PutMapped(*dst, box, map, *src);
    else
        op->PutMappedKeyed(*dst, box, map, *src, static_cast<Color565>(picture.colorKey));
}

void Canvas::PutRotatedScaled(int32_t cx, int32_t cy, float angle, const Picture& picture,
                              Picture& scratch, std::optional<Rect> srcRect) {
    if (!scratch.Buffer() || !picture.Buffer())
        return;
    Picture* previous = SetTarget(&scratch);
    if (picture.colorKey >= 0) {
        Fill(static_cast<Color565>(picture.colorKey));
        scratch.colorKey = picture.colorKey; // what the stretch leaves stays transparent
    }
    PutScaled(
        Rect{0, 0, static_cast<int32_t>(scratch.Width()), static_cast<int32_t>(scratch.Height())},
        picture, srcRect);
    SetTarget(previous);
    PutRotated(cx, cy, angle, scratch);
}

void Canvas::PutMasked(int32_t x, int32_t y, const Picture& picture, const Picture& mask,
                       std::optional<Rect> srcRect) {
    PixelBuffer* dst = ClippedDst();
    const PixelBuffer* src = picture.Buffer();
    const PixelBuffer* weights = mask.Buffer();
    if (!dst || !src || !weights)
        return;
    Rect s = srcRect.value_or(WholeOf(*src));
    Point at;
    if (!ClipPut(clip, x, y, s, at))
        return;
    op->PutMasked(*dst, at, *src, *weights, s);
}

} // namespace framework
