// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/color.h"
#include "framework/graphics/geometry.h"
#include "framework/pixel_buffer.h"

#include <cstdint>
#include <memory>

namespace framework {

// Direct access to pixel memory: the address of one pixel and the row pitch.
struct PixelAccess {
    int32_t pitch = 0;         // bytes
    Color565* pixel = nullptr; // the pixel asked for
};

// A 16-bit image that owns its pixel buffer, with an optional colour key.
// A picture without a buffer (failed allocation, the screen between frames)
// may be kept and destroyed but not drawn, accessed or bound to a canvas.
class Picture {
  public:
    static constexpr int32_t NoKey = -1;

    // A new buffer of that size (pixels undefined), or no buffer when none can be had.
    Picture(uint32_t width, uint32_t height);
    // Takes ownership of pixels, which may be null.
    explicit Picture(std::unique_ptr<PixelBuffer> pixels = nullptr);
    // Returns a lent device context first, so what was drawn through it is kept.
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    [[nodiscard]] PixelBuffer* Buffer() const { return buffer.get(); }
    [[nodiscard]] PixelBuffer* ParkedBuffer() const { return parkedBuffer.get(); }
    [[nodiscard]] DeviceContextHandle BorrowedDC() const { return borrowedDC; }
    [[nodiscard]] uint32_t Width() const { return buffer ? buffer->width : 0; }
    [[nodiscard]] uint32_t Height() const { return buffer ? buffer->height : 0; }

    // Fills access with the pitch and the address of the pixel at position;
    // no bounds check, no locking. Always true.
    bool BeginAccess(PixelAccess& access, Point position = {});
    // Ends direct access; does nothing. Always true.
    bool EndAccess();

    // Puts other in place of the current buffer (of the parked one while a
    // context is lent) without destroying it; the picture owns other from then
    // on. Returns the buffer taken out, now the caller's (the screen attaches
    // the display's buffer and detaches it again before the picture goes).
    PixelBuffer* SwapBuffer(PixelBuffer* other);

    // Lends a device context on a copy of the pixels (key-coloured pixels are
    // not copied; with discardContents nothing is). Null when one is already
    // lent or the context cannot be made.
    [[nodiscard]] DeviceContextHandle BorrowDC(bool discardContents);
    // Copies the context's pixels back (again except key-coloured ones) and
    // frees it. False, changing nothing, for a handle that is not the lent one.
    bool ReturnDC(DeviceContextHandle handle);

    // A new unkeyed picture of the same size holding every pixel that differs
    // from the key (the key-coloured ones stay undefined); null when it cannot be made.
    [[nodiscard]] std::unique_ptr<Picture> Clone() const;

    int32_t colorKey = NoKey; // -1: none; 0..65535: the Color565 not drawn

  private:
    std::unique_ptr<PixelBuffer> buffer;
    std::unique_ptr<PixelBuffer> parkedBuffer; // own buffer while a context is lent
    DeviceContextHandle borrowedDC = nullptr;
};

} // namespace framework
