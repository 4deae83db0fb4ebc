// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/image_io.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstring>
#include <vector>

namespace framework {
namespace {

constexpr uint32_t HeaderBytes = 66; // file header 14, information header 40, masks 12

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

// The whole file: headers, masks, then the rows from the bottom one up, each
// padded with zeros to a multiple of 4 bytes.
std::vector<uint8_t> EncodeBmp(Picture& picture) {
    uint32_t width = picture.Width();
    uint32_t height = picture.Height();
    uint32_t rowBytes = static_cast<uint32_t>(PixelBuffer::PitchFor(width));
    std::vector<uint8_t> file(HeaderBytes + static_cast<size_t>(rowBytes) * height, 0);
    Put16(file, 0, 0x4D42);
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    Put32(file, 10, HeaderBytes);
    Put32(file, 14, 40);
    Put32(file, 18, width);
    Put32(file, 22, height);
    Put16(file, 26, 1);
    Put16(file, 28, 16);
    Put32(file, 30, 3);
    Put32(file, 34, rowBytes * height);
    Put32(file, 54, 0xF800);
    Put32(file, 58, 0x07E0);
    Put32(file, 62, 0x001F);

    PixelAccess access;
    picture.BeginAccess(access);
    const auto* first = reinterpret_cast<const uint8_t*>(access.pixel);
    size_t at = HeaderBytes;
    for (uint32_t row = height; row-- > 0; at += rowBytes)
        std::memcpy(&file[at], first + static_cast<ptrdiff_t>(row) * access.pitch, 2 * width);
    picture.EndAccess();
    return file;
}

} // namespace

bool WritePictureBmp(Picture& picture, const std::filesystem::path& path) {
    // A picture without pixels (the screen between frames) has nothing to save.
    if (picture.Buffer() == nullptr)
        return false;
    std::vector<uint8_t> file = EncodeBmp(picture);
    return platform::WriteFileReplacing(path, file.data(), file.size());
}

bool SavePictureBmp(Picture* picture, const char16_t* name) {
    if (picture == nullptr || name == nullptr)
        return false;
    char16_t path[MaxPath];
    int32_t length = ProgramPath(name, path);
    if (length == 0 || length + 4 >= static_cast<int32_t>(MaxPath))
        return false;
    std::char_traits<char16_t>::copy(path + length, u".bmp", 5);
    std::filesystem::path hostPath;
    if (!platform::ResolveDevicePath(platform::ToUtf8(path), hostPath))
        return false;
    return WritePictureBmp(*picture, hostPath);
}

} // namespace framework
