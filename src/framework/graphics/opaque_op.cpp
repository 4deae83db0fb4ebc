// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/opaque_op.h"

#include "framework/graphics/keyed_rows.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace framework {

OpaqueOp& OpaqueOp::Shared() {
    static OpaqueOp shared;
    return shared;
}

// One block copy per row; source and destination must not overlap.
void OpaqueOp::Put(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect) {
    assert(Inside(src, srcRect));
    const size_t rowBytes = 2 * static_cast<size_t>(srcRect.Width());
    // Whole rows on both sides with nothing between them: the rows form one
    // block, copied at once.
    if (static_cast<size_t>(src.pitch) == rowBytes && static_cast<size_t>(dst.pitch) == rowBytes) {
        std::memcpy(dst.At(at.x, at.y), src.At(srcRect.left, srcRect.top),
                    rowBytes * static_cast<size_t>(srcRect.Height()));
        return;
    }
    for (int32_t r = 0; r < srcRect.Height(); ++r)
        std::memcpy(dst.At(at.x, at.y + r), src.At(srcRect.left, srcRect.top + r), rowBytes);
}

// Rows of blocks skipped, stored whole or selected (keyed_rows.h); whole rows
// with nothing between them, on both sides, are one long row.
void OpaqueOp::PutKeyed(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect,
                        Color565 key) {
    assert(Inside(src, srcRect));
    const int32_t w = srcRect.Width();
    const auto rowBytes = 2 * static_cast<ptrdiff_t>(w);
    const int64_t pixels = static_cast<int64_t>(w) * srcRect.Height();
    if (src.pitch == rowBytes && dst.pitch == rowBytes && pixels <= INT32_MAX) {
        keyed_rows::CopyRow(dst.At(at.x, at.y), src.At(srcRect.left, srcRect.top),
                            static_cast<int32_t>(pixels), key);
        return;
    }
    for (int32_t r = 0; r < srcRect.Height(); ++r)
        keyed_rows::CopyRow(dst.At(at.x, at.y + r), src.At(srcRect.left, srcRect.top + r), w, key);
}

namespace {

// count pixels of colour from p on. The C library's wide fill picks the
// widest stores the processor has (as memset does), which a loop of our own
// compiled for the x86-64 baseline cannot; wchar_t holds one pixel (16-bit
// wchar_t) or two (32-bit).
void FillPixels(Color565* p, size_t count, Color565 colour) {
#if defined(__wasm_simd128__)
    // The browser's C library fills one wchar_t at a time: eight pixels a
    // 16-byte store here.
    {
        const v128_t eight = wasm_i16x8_splat(static_cast<int16_t>(colour));
        size_t at = 0;
        for (; at + 8 <= count; at += 8)
            wasm_v128_store(p + at, eight);
        for (; at < count; ++at)
            p[at] = colour;
        return;
    }
#endif
    if constexpr (sizeof(wchar_t) == 2) {
        std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(colour), count);
    } else if constexpr (sizeof(wchar_t) == 4) {
        // Pairs need 4-byte alignment; rows start at multiples of 4 bytes
        // from the first pixel, so an odd start is rare and costs one pixel.
        if (reinterpret_cast<uintptr_t>(p) % 4 != 0 && count > 0) {
            *p++ = colour;
            --count;
        }
        if (reinterpret_cast<uintptr_t>(p) % 4 == 0) {
            const uint32_t pair = colour | (static_cast<uint32_t>(colour) << 16);
            std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pair), count / 2);
            p += count / 2 * 2;
            count %= 2;
        }
        for (size_t k = 0; k < count; ++k)
            p[k] = colour;
    } else {
        for (size_t k = 0; k < count; ++k)
            p[k] = colour;
    }
}

} // namespace

// A colour whose two bytes agree is a byte fill of the whole memory, the bytes
// after each row included. Otherwise the pixels are stored as wide as the
// processor allows, a whole buffer without row ends at once; the bytes after
// each row stay untouched.
void OpaqueOp::Fill(PixelBuffer& dst, Color565 colour) {
    const auto high = static_cast<uint8_t>(colour >> 8);
    const auto low = static_cast<uint8_t>(colour & 0xFF);
    if (high == low) {
        std::memset(dst.pixels, low, static_cast<size_t>(dst.pitch) * dst.height);
        return;
    }
    const size_t width = dst.width;
    if (static_cast<size_t>(dst.pitch) == 2 * width) {
        FillPixels(dst.pixels, width * dst.height, colour);
        return;
    }
    for (uint32_t y = 0; y < dst.height; ++y)
        FillPixels(dst.At(0, static_cast<int32_t>(y)), width, colour);
}

void OpaqueOp::PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src,
                         const PixelBuffer& mask, const Rect& srcRect) {
    pixel_loops::MaskRows(dst, at, src, mask, srcRect, [](uint32_t k) { return k; });
}

} // namespace framework
