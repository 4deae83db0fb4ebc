// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace framework {

// A device-independent bitmap: an information header of 40 bytes or more,
// its colour table or bit-field masks, then the pixel rows, which start
// pixelOffset bytes into dib. 1, 4 and 8 bits per pixel with a colour table,
// 16 and 32 as 5-5-5 / 8-8-8 or with bit-field masks, 24 as blue, green, red;
// rows bottom first, or top first for a negative height. None for anything
// else: a size out of the framework's limits, a field out of its range, or
// pixel rows that do not all lie inside dib.
[[nodiscard]] std::unique_ptr<Bitmap> DecodeDib(std::span<const uint8_t> dib, uint64_t pixelOffset);

// Where the pixel rows of a bitmap resource start: right after its
// information header, colour table and (behind a 40-byte header) masks.
// Zero when the header is too short to tell.
[[nodiscard]] uint64_t DibPixelOffset(std::span<const uint8_t> dib);

// A bitmap file ("BM", a 14-byte file header, then a device-independent
// bitmap whose rows start where the file header says).
[[nodiscard]] std::unique_ptr<Bitmap> DecodeBmpFile(std::span<const uint8_t> file);

} // namespace framework
