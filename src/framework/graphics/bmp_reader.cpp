// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Our own small bitmap reader: every field is checked against its range and
// every pixel row against the end of the data before anything is decoded, so
// a hostile header can neither make work nor reach outside its bytes.

#include "framework/graphics/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

namespace framework {
namespace {

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t PlainRgb = 0;  // BI_RGB
constexpr uint32_t BitFields = 3; // BI_BITFIELDS

uint32_t Le16(std::span<const uint8_t> p, size_t at) {
    return p[at] | (uint32_t{p[at + 1]} << 8);
}

uint32_t Le32(std::span<const uint8_t> p, size_t at) {
    return Le16(p, at) | (Le16(p, at + 2) << 16);
}

// One colour channel taken out of a packed pixel by its mask and widened to
// 8 bits by repeating its bits (5-bit 0x1F becomes 0xFF).
class Channel {
  public:
    explicit Channel(uint32_t mask) {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        bits = std::min(std::countr_one(mask >> shift), 8);
        shift += std::countr_one(mask >> shift) - bits; // keep the top 8 bits of a wider field
    }
    [[nodiscard]] uint8_t Of(uint32_t pixel) const {
        if (bits == 0)
            return 0;
        const uint32_t value = (pixel >> shift) & ((1u << bits) - 1);
        uint32_t wide = 0;
        int filled = 0;
        for (; filled < 8; filled += bits)
            wide = (wide << bits) | value;
        return static_cast<uint8_t>(wide >> (filled - 8));
    }

  private:
    int shift = 0;
    int bits = 0;
};

struct Layout {
    int32_t width = 0;
    int32_t height = 0; // rows, always positive
    bool topDown = false;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t colours = 0; // entries of the colour table
    uint32_t infoSize = 0;
};

// The header's fields, each within its range; false for anything else.
bool ReadLayout(std::span<const uint8_t> dib, Layout& out) {
    if (dib.size() < InfoHeaderSize)
        return false;
    out.infoSize = Le32(dib, 0);
    const auto width = static_cast<int32_t>(Le32(dib, 4));
    const auto height = static_cast<int32_t>(Le32(dib, 8));
    const uint32_t planes = Le16(dib, 12);
    out.bitsPerPixel = Le16(dib, 14);
    out.compression = Le32(dib, 16);
    const uint32_t coloursUsed = Le32(dib, 32);
    if (out.infoSize < InfoHeaderSize || out.infoSize > dib.size() || planes != 1 ||
        height == INT32_MIN)
        return false;
    out.width = width;
    out.topDown = height < 0;
    out.height = height < 0 ? -height : height;
    if (!ImageSizeAllowed(out.width, out.height))
        return false;
    switch (out.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        if (out.compression != PlainRgb || coloursUsed > (1u << out.bitsPerPixel))
            return false;
        out.colours = coloursUsed != 0 ? coloursUsed : 1u << out.bitsPerPixel;
        return true;
    case 16:
    case 32:
        return out.compression == PlainRgb || out.compression == BitFields;
    case 24:
        return out.compression == PlainRgb;
    default:
        return false;
    }
}

// The red, green and blue masks of a 16- or 32-bit bitmap.
std::array<uint32_t, 3> Masks(std::span<const uint8_t> dib, const Layout& layout) {
    if (layout.compression == BitFields)
        return {Le32(dib, InfoHeaderSize), Le32(dib, InfoHeaderSize + 4),
                Le32(dib, InfoHeaderSize + 8)};
    if (layout.bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

} // namespace

bool ImageSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

uint64_t DibPixelOffset(std::span<const uint8_t> dib) {
    if (dib.size() < InfoHeaderSize)
        return 0;
    const uint32_t infoSize = Le32(dib, 0);
    const uint32_t bits = Le16(dib, 14);
    const uint32_t compression = Le32(dib, 16);
    const uint32_t coloursUsed = Le32(dib, 32);
    uint64_t offset = infoSize;
    if (bits <= 8)
        offset += 4ull * (coloursUsed != 0 ? coloursUsed : (1ull << bits));
    if (compression == BitFields && infoSize == InfoHeaderSize)
        offset += 12;
    return offset;
}

std::unique_ptr<Bitmap> DecodeDib(std::span<const uint8_t> dib, uint64_t pixelOffset) {
    Layout layout;
    if (!ReadLayout(dib, layout))
        return nullptr;
    // What follows the header must fit before the rows, and every row must
    // lie inside the data.
    uint64_t tableEnd = layout.infoSize + 4ull * layout.colours;
    if (layout.compression == BitFields && layout.infoSize < InfoHeaderSize + 12)
        tableEnd = InfoHeaderSize + 12;
    const uint64_t stride =
        (uint64_t{static_cast<uint32_t>(layout.width)} * layout.bitsPerPixel + 31) / 32 * 4;
    if (tableEnd > pixelOffset || pixelOffset > dib.size() ||
        stride * static_cast<uint64_t>(layout.height) > dib.size() - pixelOffset)
        return nullptr;

    std::array<std::array<uint8_t, 3>, 256> palette{}; // indexes past the table: black
    for (uint32_t i = 0; i < layout.colours; ++i) {
        const size_t at = layout.infoSize + 4 * size_t{i};
        palette[i] = {dib[at + 2], dib[at + 1], dib[at]};
    }
    const std::array<uint32_t, 3> masks = Masks(dib, layout);
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = layout.width;
    bitmap->height = layout.height;
    bitmap->rgb.resize(size_t(layout.width) * size_t(layout.height) * 3);
    uint8_t* out = bitmap->rgb.data();
    for (int32_t y = 0; y < layout.height; ++y) {
        const int32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
        const uint8_t* row = dib.data() + pixelOffset + stride * uint64_t(fileRow);
        for (int32_t x = 0; x < layout.width; ++x, out += 3) {
            switch (layout.bitsPerPixel) {
            case 1:
            case 4:
            case 8: {
                const uint32_t bits = layout.bitsPerPixel;
                const uint32_t bit = uint32_t(x) * bits;
                const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                std::copy_n(palette[index].data(), 3, out);
                break;
            }
            case 24:
                out[0] = row[3 * x + 2];
                out[1] = row[3 * x + 1];
                out[2] = row[3 * x];
                break;
            default: {
                const uint32_t pixel = layout.bitsPerPixel == 16
                                           ? row[2 * x] | (uint32_t{row[2 * x + 1]} << 8)
                                           : row[4 * x] | (uint32_t{row[4 * x + 1]} << 8) |
                                                 (uint32_t{row[4 * x + 2]} << 16) |
                                                 (uint32_t{row[4 * x + 3]} << 24);
                out[0] = red.Of(pixel);
                out[1] = green.Of(pixel);
                out[2] = blue.Of(pixel);
                break;
            }
            }
        }
    }
    return bitmap;
}

std::unique_ptr<Bitmap> DecodeBmpFile(std::span<const uint8_t> file) {
    if (file.size() < FileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return nullptr;
    const uint32_t pixelOffset = Le32(file, 10);
    if (pixelOffset < FileHeaderSize)
        return nullptr;
    return DecodeDib(file.subspan(FileHeaderSize), pixelOffset - FileHeaderSize);
}

} // namespace framework
