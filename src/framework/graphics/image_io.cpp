// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/image_io.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program.h"

#include <string>
#include <vector>

namespace framework {
namespace {

size_t Length(const char16_t* text) {
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// A device path of 16-bit characters as a path on this machine.
bool HostPath(const char16_t* devicePath, std::filesystem::path& out) {
    return platform::ResolveDevicePath(platform::ToUtf8(devicePath), out);
}

} // namespace

std::unique_ptr<Picture> LoadImageResource(int32_t id, platform::ResourceType type,
                                           const platform::Module* module) {
    if (module == nullptr)
        module = platform::ProgramModule();
    std::unique_ptr<Bitmap> bitmap;
    if (!type.IsNumber() || type.number != platform::BitmapResourceType.number) {
        std::span<const uint8_t> typed = platform::FindResource(module, id, type);
        if (!typed.empty())
            bitmap = DecodeImage(typed);
        else
            type = platform::BitmapResourceType;
    }
    if (type.IsNumber() && type.number == platform::BitmapResourceType.number) {
        std::span<const uint8_t> dib = platform::FindResource(module, id, type);
        if (!dib.empty())
            bitmap = DecodeBitmapResource(dib);
    }
    if (bitmap == nullptr)
        return nullptr;
    return PictureFromBitmap(*bitmap);
}

std::unique_ptr<Picture> LoadImageFile(const char16_t* name) {
    char16_t path[MaxPath];
    std::filesystem::path hostPath;
    std::vector<char> bytes;
    if (name == nullptr || ProgramPath(name, path) == 0 || !HostPath(path, hostPath) ||
        !platform::ReadWholeFile(hostPath, bytes))
        return nullptr;
    auto bitmap = DecodeImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (bitmap == nullptr)
        return nullptr;
    return PictureFromBitmap(*bitmap);
}

std::unique_ptr<Picture> PictureFromBitmap(const Bitmap& bitmap) {
    if (!ImageSizeAllowed(bitmap.width, bitmap.height))
        return nullptr;
    auto picture = std::make_unique<Picture>(static_cast<uint32_t>(bitmap.width),
                                             static_cast<uint32_t>(bitmap.height));
    // Nothing needs copying into a fresh picture; the platform's block copy
    // converts the colours into the lent context, and returning it moves the
    // pixels into the picture's own buffer.
    DeviceContextHandle dc = picture->BorrowDC(true);
    CopyBitmapToContext(bitmap, dc);
    picture->ReturnDC(dc);
    return picture;
}

int32_t ProgramPath(const char16_t* name, char16_t* out) {
    if (name == nullptr || out == nullptr)
        return 0;
    size_t nameLength = Length(name);
    size_t start = 0;
    if (name[0] != u'\\') {
        const char16_t* program = platform::ProgramFileName();
        size_t programLength = Length(program);
        size_t slash = programLength;
        for (size_t i = 0; i < programLength; ++i) {
            if (program[i] == u'\\')
                slash = i;
        }
        if (slash == programLength)
            return 0;
        start = slash + 1;
        if (start + nameLength >= MaxPath)
            return 0;
        std::char_traits<char16_t>::copy(out, program, start);
    } else if (nameLength >= MaxPath) {
        return 0;
    }
    std::char_traits<char16_t>::copy(out + start, name, nameLength + 1);
    return static_cast<int32_t>(start + nameLength);
}

} // namespace framework
