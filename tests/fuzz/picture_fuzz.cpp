// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The picture decoders through the program's own loading paths, with any
// bytes: as a typed image resource (told apart by its data), as a bitmap
// resource, and as an image file. A picture that comes back has a size the
// framework can hold and every pixel of it.

#include "framework/graphics/image_io.h"
#include "fuzz_check.h"
#include "platform/paths.h"
#include "platform/resources.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void CheckPicture(const std::unique_ptr<framework::Picture>& picture) {
    if (picture == nullptr)
        return;
    FUZZ_CHECK(picture->Buffer() != nullptr);
    FUZZ_CHECK(picture->Width() >= 1 && picture->Width() <= framework::MaxImageSide);
    FUZZ_CHECK(picture->Height() >= 1 && picture->Height() <= framework::MaxImageSide);
}

// The program's folder for the file form: a folder of this run's own.
std::filesystem::path FileFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "picture_fuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        platform::SetProgramDir(pattern);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::ResourceEntry entries[] = {
        {300, platform::ResourceType("GIF"), data, size},
        {301, platform::BitmapResourceType, data, size},
    };
    const platform::Module module{entries};
    CheckPicture(framework::LoadImageResource(300, "GIF", &module));
    CheckPicture(framework::LoadImageResource(301, "GIF", &module)); // no typed one: the bitmap

    const std::filesystem::path file = FileFolder() / "picture";
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, out) == size;
        if (std::fclose(out) == 0 && written)
            CheckPicture(framework::LoadImageFile(u"picture"));
    }
    return 0;
}
