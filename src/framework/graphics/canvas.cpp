#include "framework/graphics/canvas.h"

#include "framework/graphics/blend_op.h"
#include "framework/graphics/filter_op.h"
#include "framework/graphics/opaque_op.h"

#include <new>

namespace framework {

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
    // 64 bits so that far-off spans cannot overflow into the clip.
    int64_t from = x;
    int64_t count = length;
    if (from < clip.left) {
        count -= clip.left - from;
        from = clip.left;
    }
    if (from + count > clip.right)
        count = clip.right - from;
    if (count <= 0)
        return;
    op->HSpan(*dst, {static_cast<int32_t>(from), y}, static_cast<int32_t>(count), colour);
}

void Canvas::VSpan(int32_t x, int32_t y, int32_t length, Color565 colour) {
    PixelBuffer* dst = ClippedDst();
    if (!dst || x < clip.left || x >= clip.right)
        return;
    int64_t from = y;
    int64_t count = length;
    if (from < clip.top) {
        count -= clip.top - from;
        from = clip.top;
    }
    if (from + count > clip.bottom)
        count = clip.bottom - from;
    if (count <= 0)
        return;
    op->VSpan(*dst, {x, static_cast<int32_t>(from)}, static_cast<int32_t>(count), colour);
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
