// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/color.h"

#include <cstdint>
#include <memory>

namespace framework {

// A block of 16-bit pixels as the display kit hands it out: rows top first,
// row r starting pitch * r bytes after the first pixel. The bytes between
// 2 * width and pitch at the end of each row belong to the buffer but are not
// pixels.
class PixelBuffer {
  public:
    // Wraps memory the buffer does not own (the display's back buffer).
    PixelBuffer(uint32_t width, uint32_t height, int32_t pitch, Color565* pixels);
    virtual ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // A buffer of its own for width x height pixels, its memory not cleared;
    // null when the memory cannot be had.
    [[nodiscard]] static std::unique_ptr<PixelBuffer> Create(uint32_t width, uint32_t height);

    // The smallest multiple of 4 bytes not below 2 * width (1 -> 4, 121 -> 244, 320 -> 640).
    [[nodiscard]] static constexpr int64_t PitchFor(uint32_t width) {
        return ((static_cast<int64_t>(width) * 2 + 3) / 4) * 4;
    }

    // Address of the pixel (x, y); no bounds check.
    [[nodiscard]] Color565* At(int32_t x, int32_t y) const {
        return reinterpret_cast<Color565*>(reinterpret_cast<uint8_t*>(pixels) +
                                           static_cast<intptr_t>(y) * pitch) +
               x;
    }

    uint32_t width;   // pixels per row
    uint32_t height;  // rows
    int32_t pitch;    // bytes from one row to the next
    Color565* pixels; // first pixel of the top row
    bool ownsMemory;  // destroying the buffer frees pixels

  protected:
    // Takes over memory from AllocatePixels (ownsMemory true).
    PixelBuffer(uint32_t width, uint32_t height, int32_t pitch, Color565* pixels, bool owns);
    // pitch * height bytes (at least 4), or null; freed by the destructor.
    [[nodiscard]] static Color565* AllocatePixels(int64_t pitch, uint32_t height);
};

class GdiPixelBuffer;

// Our stand-in for a memory device context with a 16-bit bitmap selected into
// it (channel masks 0xF800, 0x07E0, 0x001F, top row first). Platform drawing,
// that is the image decoder, writes its pixels through this.
class DeviceContext {
  public:
    static constexpr uint32_t RedMask = 0xF800;
    static constexpr uint32_t GreenMask = 0x07E0;
    static constexpr uint32_t BlueMask = 0x001F;

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    [[nodiscard]] uint32_t Width() const;
    [[nodiscard]] uint32_t Height() const;
    [[nodiscard]] int32_t Pitch() const;    // bytes
    [[nodiscard]] Color565* Pixels() const; // first pixel of the top row

  private:
    friend class GdiPixelBuffer;
    explicit DeviceContext(const GdiPixelBuffer& owner) : bitmap(owner) {}
    const GdiPixelBuffer& bitmap;
};

// The handle a picture lends; null stands for "no context".
using DeviceContextHandle = DeviceContext*;

// A pixel buffer with the same layout and pitch rule whose pixels platform
// drawing can reach through its device context.
class GdiPixelBuffer final : public PixelBuffer {
  public:
    // Null when the bitmap memory or the context cannot be made. The pixels
    // start out 0, as the platform's bitmaps do.
    [[nodiscard]] static std::unique_ptr<GdiPixelBuffer> Create(uint32_t width, uint32_t height);
    ~GdiPixelBuffer() override;

    [[nodiscard]] DeviceContextHandle Context() { return &context; }

  private:
    GdiPixelBuffer(uint32_t width, uint32_t height, int32_t pitch, Color565* pixels);
    DeviceContext context;
};

} // namespace framework
