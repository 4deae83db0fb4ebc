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

// The shell's image decoder: a JPEG or BMP file image, told apart by its
// data, never by a name. None when the data is not an image it reads.
[[nodiscard]] std::unique_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data);

// A bitmap resource: a device-independent bitmap without its file header.
[[nodiscard]] std::unique_ptr<Bitmap> DecodeBitmapResource(std::span<const uint8_t> dib);

// The platform's block copy (source copy) of a bitmap into a device context
// from (0, 0): each channel keeps its top bits.
void CopyBitmapToContext(const Bitmap& bitmap, DeviceContextHandle dc);

} // namespace framework
