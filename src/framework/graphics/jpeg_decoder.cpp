// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/jpeg_decoder.h"

#include <climits>

// Sides above the framework's limit are refused by the decoder itself.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_SIMD
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wundef"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include "framework/graphics/third_party/stb_image_jpeg.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

static_assert(STBI_MAX_DIMENSIONS == framework::MaxImageSide);

namespace framework {

std::unique_ptr<Bitmap> DecodeJpeg(std::span<const uint8_t> data) {
    if (data.empty() || data.size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    const auto length = static_cast<int>(data.size());
    // The frame header first: a size out of the limits is refused before
    // anything is allocated for its pixels.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data.data(), length, &width, &height, &channels) == 0 ||
        !ImageSizeAllowed(width, height))
        return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(data.data(), length, &width, &height, &channels, 3);
    if (pixels == nullptr)
        return nullptr;
    std::unique_ptr<Bitmap> bitmap;
    if (ImageSizeAllowed(width, height)) {
        bitmap = std::make_unique<Bitmap>();
        bitmap->width = width;
        bitmap->height = height;
        bitmap->rgb.assign(pixels, pixels + size_t(width) * size_t(height) * 3);
    }
    stbi_image_free(pixels);
    return bitmap;
}

} // namespace framework
