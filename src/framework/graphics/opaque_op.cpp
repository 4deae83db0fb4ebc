#include "framework/graphics/opaque_op.h"

#include <cstring>

namespace framework {

OpaqueOp& OpaqueOp::Shared() {
    static OpaqueOp shared;
    return shared;
}

// One block copy per row; source and destination must not overlap.
void OpaqueOp::Put(PixelBuffer& dst, Point at, const PixelBuffer& src, const Rect& srcRect) {
    assert(Inside(src, srcRect));
    const size_t rowBytes = 2 * static_cast<size_t>(srcRect.Width());
    for (int32_t r = 0; r < srcRect.Height(); ++r)
        std::memcpy(dst.At(at.x, at.y + r), src.At(srcRect.left, srcRect.top + r), rowBytes);
}

// A colour whose two bytes agree is a byte fill of the whole memory, the bytes
// after each row included; otherwise eight pixels at a time as four words
// holding the colour twice when the width allows, else pixel by pixel.
void OpaqueOp::Fill(PixelBuffer& dst, Color565 colour) {
    const auto high = static_cast<uint8_t>(colour >> 8);
    const auto low = static_cast<uint8_t>(colour & 0xFF);
    if (high == low) {
        std::memset(dst.pixels, low, static_cast<size_t>(dst.pitch) * dst.height);
        return;
    }
    if (dst.width % 8 == 0) {
        const uint32_t pair = static_cast<uint32_t>(colour) * 0x00010001u;
        const uint32_t words[4] = {pair, pair, pair, pair};
        for (uint32_t y = 0; y < dst.height; ++y) {
            auto* row = reinterpret_cast<uint8_t*>(dst.At(0, static_cast<int32_t>(y)));
            for (uint32_t k = 0; k < dst.width / 8; ++k)
                std::memcpy(row + 16 * static_cast<size_t>(k), words, sizeof words);
        }
        return;
    }
    PixelLoops::Fill(dst, colour);
}

void OpaqueOp::PutMasked(PixelBuffer& dst, Point at, const PixelBuffer& src,
                         const PixelBuffer& mask, const Rect& srcRect) {
    pixel_loops::MaskRows(dst, at, src, mask, srcRect, [](uint32_t k) { return k; });
}

} // namespace framework
