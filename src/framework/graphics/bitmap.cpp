// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/bitmap.h"

#include "framework/graphics/bmp_reader.h"
#include "framework/graphics/color.h"
#include "framework/graphics/jpeg_decoder.h"

#include <algorithm>

namespace framework {

std::unique_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data) {
    if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return DecodeJpeg(data);
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return DecodeBmpFile(data);
    return nullptr;
}

std::unique_ptr<Bitmap> DecodeBitmapResource(std::span<const uint8_t> dib) {
    return DecodeDib(dib, DibPixelOffset(dib));
}

void CopyBitmapToContext(const Bitmap& bitmap, DeviceContextHandle dc) {
    if (dc == nullptr || bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgb.size() < size_t(bitmap.width) * size_t(bitmap.height) * 3)
        return;
    int32_t width = std::min<int64_t>(bitmap.width, dc->Width());
    int32_t height = std::min<int64_t>(bitmap.height, dc->Height());
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src = bitmap.rgb.data() + size_t(y) * size_t(bitmap.width) * 3;
        auto* dst = reinterpret_cast<Color565*>(reinterpret_cast<uint8_t*>(dc->Pixels()) +
                                                static_cast<ptrdiff_t>(y) * dc->Pitch());
        for (int32_t x = 0; x < width; ++x, src += 3)
            dst[x] = MakeColor565(src[0], src[1], src[2]);
    }
}

} // namespace framework
