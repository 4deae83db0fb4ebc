// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/bitmap.h"

#include <cstdint>
#include <memory>
#include <span>

namespace framework {

// JPEG (JFIF) data decoded to 8-bit RGB by our own mended copy of stb_image's
// decoder (third_party/stb_image_jpeg.h), the same integer code on every
// backend. None for data it does not read, or whose declared size is out of
// the framework's limits (refused from the frame header, before decoding).
[[nodiscard]] std::unique_ptr<Bitmap> DecodeJpeg(std::span<const uint8_t> data);

} // namespace framework
