// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/picture.h"

#include "framework/graphics/opaque_op.h"

#include <new>
#include <utility>

namespace framework {
namespace {

// Copies every pixel of from that differs from key (all of them for -1) to the
// same position of to: an opaque picture draw. Both have the same size.
void CopyUnkeyed(PixelBuffer& to, const PixelBuffer& from, int32_t key) {
    const Rect whole{0, 0, static_cast<int32_t>(from.width), static_cast<int32_t>(from.height)};
    if (whole.IsEmpty())
        return;
    if (key < 0)
        OpaqueOp::Shared().Put(to, {0, 0}, from, whole);
    else
        OpaqueOp::Shared().PutKeyed(to, {0, 0}, from, whole, static_cast<Color565>(key));
}

} // namespace

Picture::Picture(uint32_t width, uint32_t height) : buffer(PixelBuffer::Create(width, height)) {}

Picture::Picture(std::unique_ptr<PixelBuffer> pixels) : buffer(std::move(pixels)) {}

Picture::~Picture() {
    if (borrowedDC)
        ReturnDC(borrowedDC);
}

bool Picture::BeginAccess(PixelAccess& access, Point position) {
    access.pitch = buffer->pitch;
    access.pixel = buffer->At(position.x, position.y);
    return true;
}

bool Picture::EndAccess() {
    return true;
}

PixelBuffer* Picture::SwapBuffer(PixelBuffer* other) {
    std::unique_ptr<PixelBuffer>& slot = borrowedDC ? parkedBuffer : buffer;
    PixelBuffer* previous = slot.release();
    slot.reset(other);
    return previous;
}

DeviceContextHandle Picture::BorrowDC(bool discardContents) {
    if (borrowedDC || !buffer)
        return nullptr;
    std::unique_ptr<GdiPixelBuffer> gdi = GdiPixelBuffer::Create(buffer->width, buffer->height);
    if (!gdi)
        return nullptr;
    // Key-coloured positions are not copied either way; starting them at the
    // key makes sure that what the context leaves alone never comes back as a
    // change.
    if (colorKey >= 0)
        OpaqueOp::Shared().Fill(*gdi, static_cast<Color565>(colorKey));
    if (!discardContents)
        CopyUnkeyed(*gdi, *buffer, colorKey);
    borrowedDC = gdi->Context();
    parkedBuffer = std::move(buffer);
    buffer = std::move(gdi);
    return borrowedDC;
}

bool Picture::ReturnDC(DeviceContextHandle handle) {
    if (!handle || handle != borrowedDC)
        return false;
    // The parked buffer may have been swapped for none while the context was out.
    if (parkedBuffer && parkedBuffer->width == buffer->width &&
        parkedBuffer->height == buffer->height)
        CopyUnkeyed(*parkedBuffer, *buffer, colorKey);
    buffer = std::move(parkedBuffer);
    borrowedDC = nullptr;
    return true;
}

std::unique_ptr<Picture> Picture::Clone() const {
    if (!buffer)
        return nullptr;
    std::unique_ptr<Picture> copy(new (std::nothrow) Picture(buffer->width, buffer->height));
    if (!copy)
        return nullptr;
    if (copy->buffer)
        CopyUnkeyed(*copy->buffer, *buffer, colorKey);
    return copy;
}

} // namespace framework
