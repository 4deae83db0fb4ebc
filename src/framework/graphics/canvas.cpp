// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/canvas.h"

#include "framework/graphics/blend_op.h"
#include "framework/graphics/filter_op.h"
#include "framework/graphics/opaque_op.h"

#include <cstdint>
#include <new>

namespace framework {
namespace {

// Cuts the run from .. from + count - 1 of a span to lo .. hi - 1; false when
// nothing is left. Worked in 64 bits so that a far-off span cannot wrap into
// the clip.
bool ClipRun(int32_t& from, int32_t& count, int32_t lo, int32_t hi) {
    int64_t start = from;
    int64_t n = count;
    if (start < lo) {
        n -= lo - start;
        start = lo;
    }
    if (start + n > hi)
        n = hi - start;
    if (n <= 0)
        return false;
    from = static_cast<int32_t>(start);
    count = static_cast<int32_t>(n);
    return true;
}

} // namespace

Canvas::Canvas(Picture* initialTarget) : op(&OpaqueOp::Shared()) {
    if (initialTarget)
        SetTarget(initialTarget);
}

Canvas::~Canvas() {
    filterOp.reset();
    blendOp.reset();
}

Picture* Canvas::SetTarget(Picture* picture) {
    Picture* previous = target;
    target = picture;
    clip = Rect{0, 0, static_cast<int32_t>(picture ? picture->Width() : 0),
                static_cast<int32_t>(picture ? picture->Height() : 0)};
    return previous;
}

void Canvas::SetClipRect(const Rect& rect) {
    clip = Rect{0, 0, static_cast<int32_t>(target ? target->Width() : 0),
                static_cast<int32_t>(target ? target->Height() : 0)};
    clip.Intersect(rect);
}

void Canvas::SetOpacity(int32_t value) {
    const int32_t a = value & 0xFF;
    if ((a | 3) == 255) {
        ResetOpacity();
        return;
    }
    if (blendOp) {
        blendOp->SetOpacity(a);
    } else {
        blendOp.reset(new (std::nothrow) BlendOp(a));
        if (!blendOp)
            return; // out of memory: keep drawing with the current operation
    }
    op = blendOp.get();
}

void Canvas::ResetOpacity() {
    op = &OpaqueOp::Shared();
}

void Canvas::SetFilter(PixelFilter* filter) {
    if (filterOp) {
        filterOp->SetFilter(filter);
    } else {
        filterOp.reset(new (std::nothrow) FilterOp(filter));
        if (!filterOp)
            return;
    }
    op = filterOp.get();
}

void Canvas::Fill(Color565 colour) {
    if (PixelBuffer* dst = Dst())
        op->Fill(*dst, colour);
}

void Canvas::Box(int32_t left, int32_t top, int32_t right, int32_t bottom, Color565 colour) {
    Box(Rect{left, top, right, bottom}, colour);
}

void Canvas::Box(const Rect& rect, Color565 colour) {
    PixelBuffer* dst = ClippedDst();
    if (!dst)
        return;
    Rect r = rect;
    r.Intersect(clip);
    if (!r.IsEmpty())
        op->Box(*dst, r, colour);
}

void Canvas::HSpan(int32_t x, int32_t y, int32_t length, Color565 colour) {
    PixelBuffer* dst = ClippedDst();
    if (!dst || y < clip.top || y >= clip.bottom)
        return;
    int32_t from = x;
    int32_t count = length;
    if (ClipRun(from, count, clip.left, clip.right))
        op->HSpan(*dst, {from, y}, count, colour);
}

void Canvas::VSpan(int32_t x, int32_t y, int32_t length, Color565 colour) {
    PixelBuffer* dst = ClippedDst();
    if (!dst || x < clip.left || x >= clip.right)
        return;
    int32_t from = y;
    int32_t count = length;
    if (ClipRun(from, count, clip.top, clip.bottom))
        op->VSpan(*dst, {x, from}, count, colour);
}

void Canvas::Plot(int32_t x, int32_t y, Color565 colour) {
    PixelBuffer* dst = Dst();
    if (!dst || x < 0 || y < 0 || static_cast<uint32_t>(x) >= dst->width ||
        static_cast<uint32_t>(y) >= dst->height)
        return;
    op->Plot(*dst, {x, y}, colour);
}

Color565 Canvas::PixelAt(int32_t x, int32_t y) const {
    return *target->Buffer()->At(x, y);
}

} // namespace framework
