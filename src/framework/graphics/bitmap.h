// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/pixel_buffer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace framework {

// A decoded platform bitmap: 8-bit red, green, blue per pixel, top row first.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb; // width * height * 3 bytes
};

// The largest picture the framework decodes: each side at most 8192 pixels
// and at most 16 777 216 pixels in all (32 MB as a picture). A declared size
// beyond these, or a side of 0, is refused before any pixel is decoded.
inline constexpr int32_t MaxImageSide = 8192;
inline constexpr int64_t MaxImagePixels = int64_t{1} << 24;
[[nodiscard]] bool ImageSizeAllowed(int64_t width, int64_t height);

// The shell's image decoder: a JPEG or BMP file image, told apart by its
// data, never by a name. None when the data is not an image it reads, is
// damaged, or declares a size out of the limits above.
[[nodiscard]] std::unique_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data);

// A bitmap resource: a device-independent bitmap without its file header.
[[nodiscard]] std::unique_ptr<Bitmap> DecodeBitmapResource(std::span<const uint8_t> dib);

// The platform's block copy (source copy) of a bitmap into a device context
// from (0, 0): each channel keeps its top bits.
void CopyBitmapToContext(const Bitmap& bitmap, DeviceContextHandle dc);

} // namespace framework
