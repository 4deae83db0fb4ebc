#include "framework/graphics/bitmap.h"

#include "framework/graphics/color.h"

#include <algorithm>
#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

namespace framework {
namespace {

uint32_t ReadLe32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void WriteLe32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

std::unique_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data) {
    if (data.empty() || data.size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width,
                                            &height, &channels, 3);
    if (pixels == nullptr)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->rgb.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return bitmap;
}

std::unique_ptr<Bitmap> DecodeBitmapResource(std::span<const uint8_t> dib) {
    // The decoder reads bitmap files, so the resource gets its 14-byte file
    // header back; the pixel offset counts the header, the palette and the
    // bit-field masks that follow a 40-byte information header.
    constexpr size_t FileHeader = 14;
    if (dib.size() < 40 || dib.size() > static_cast<size_t>(INT_MAX) - FileHeader)
        return nullptr;
    uint32_t infoSize = ReadLe32(dib.data());
    uint32_t bits = dib[14] | (dib[15] << 8);
    uint32_t compression = ReadLe32(dib.data() + 16);
    uint32_t coloursUsed = ReadLe32(dib.data() + 32);
    if (infoSize < 40 || infoSize > dib.size())
        return nullptr;
    uint64_t offset = FileHeader + infoSize;
    if (bits <= 8)
        offset += 4ull * (coloursUsed != 0 ? coloursUsed : (1u << bits));
    if (compression == 3 && infoSize == 40)
        offset += 12;
    if (offset > FileHeader + dib.size())
        return nullptr;

    std::vector<uint8_t> file(FileHeader + dib.size());
    file[0] = 'B';
    file[1] = 'M';
    WriteLe32(&file[2], static_cast<uint32_t>(file.size()));
    WriteLe32(&file[10], static_cast<uint32_t>(offset));
    std::copy(dib.begin(), dib.end(), file.begin() + FileHeader);
    return DecodeImage(file);
}

void CopyBitmapToContext(const Bitmap& bitmap, DeviceContextHandle dc) {
    if (dc == nullptr)
        return;
    int32_t width = std::min<int64_t>(bitmap.width, dc->Width());
    int32_t height = std::min<int64_t>(bitmap.height, dc->Height());
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src = &bitmap.rgb[static_cast<size_t>(y) * bitmap.width * 3];
        auto* dst = reinterpret_cast<Color565*>(reinterpret_cast<uint8_t*>(dc->Pixels()) +
                                                static_cast<ptrdiff_t>(y) * dc->Pitch());
        for (int32_t x = 0; x < width; ++x, src += 3)
            dst[x] = MakeColor565(src[0], src[1], src[2]);
    }
}

} // namespace framework
