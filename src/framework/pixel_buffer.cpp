// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/pixel_buffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace framework {

PixelBuffer::PixelBuffer(uint32_t w, uint32_t h, int32_t rowBytes, Color565* first)
    : PixelBuffer(w, h, rowBytes, first, false) {}

PixelBuffer::PixelBuffer(uint32_t w, uint32_t h, int32_t rowBytes, Color565* first, bool owns)
    : width(w), height(h), pitch(rowBytes), pixels(first), ownsMemory(owns) {}

PixelBuffer::~PixelBuffer() {
    if (ownsMemory)
        std::free(pixels);
}

Color565* PixelBuffer::AllocatePixels(int64_t pitch, uint32_t height) {
    // A size whose pitch or byte count does not fit is an allocation that fails.
    if (pitch > std::numeric_limits<int32_t>::max())
        return nullptr;
    const uint64_t bytes = static_cast<uint64_t>(pitch) * height;
    if (bytes > std::numeric_limits<size_t>::max() / 2)
        return nullptr;
    // Never zero bytes, so that even an empty buffer has an address.
    return static_cast<Color565*>(std::malloc(bytes < 4 ? 4 : static_cast<size_t>(bytes)));
}

std::unique_ptr<PixelBuffer> PixelBuffer::Create(uint32_t width, uint32_t height) {
    const int64_t pitch = PitchFor(width);
    Color565* pixels = AllocatePixels(pitch, height);
    if (!pixels)
        return nullptr;
    std::unique_ptr<PixelBuffer> buffer(
        new (std::nothrow) PixelBuffer(width, height, static_cast<int32_t>(pitch), pixels, true));
    if (!buffer)
        std::free(pixels);
    return buffer;
}

uint32_t DeviceContext::Width() const {
    return bitmap.width;
}
uint32_t DeviceContext::Height() const {
    return bitmap.height;
}
int32_t DeviceContext::Pitch() const {
    return bitmap.pitch;
}
Color565* DeviceContext::Pixels() const {
    return bitmap.pixels;
}

GdiPixelBuffer::GdiPixelBuffer(uint32_t w, uint32_t h, int32_t rowBytes, Color565* first)
    : PixelBuffer(w, h, rowBytes, first, true), context(*this) {}

GdiPixelBuffer::~GdiPixelBuffer() = default; // the base frees the bitmap's memory

std::unique_ptr<GdiPixelBuffer> GdiPixelBuffer::Create(uint32_t width, uint32_t height) {
    const int64_t pitch = PitchFor(width);
    Color565* pixels = AllocatePixels(pitch, height);
    if (!pixels)
        return nullptr;
    // A platform bitmap starts out black: what the platform does not draw
    // must not come back into the picture as leftover memory.
    std::memset(pixels, 0, static_cast<size_t>(pitch) * height);
    std::unique_ptr<GdiPixelBuffer> buffer(
        new (std::nothrow) GdiPixelBuffer(width, height, static_cast<int32_t>(pitch), pixels));
    if (!buffer)
        std::free(pixels);
    return buffer;
}

} // namespace framework
