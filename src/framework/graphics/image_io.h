// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/bitmap.h"
#include "framework/graphics/picture.h"
#include "platform/resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace framework {

// Path buffers hold this many 16-bit characters, the terminating zero included.
inline constexpr size_t MaxPath = 260;

// A picture from resource (id, type) of module (none: the program's own).
// A typed resource is decoded whatever its type says; when it is missing the
// bitmap resource of the same id is tried. None when neither exists or the
// data do not decode (damaged, or a size out of the limits of bitmap.h).
[[nodiscard]] std::unique_ptr<Picture> LoadImageResource(int32_t id, platform::ResourceType type,
                                                         const platform::Module* module = nullptr);

// A picture from an image file; name is completed by ProgramPath. None when
// the file cannot be read or decoded.
[[nodiscard]] std::unique_ptr<Picture> LoadImageFile(const char16_t* name);

// A new picture of the bitmap's image in Color565; the bitmap stays the
// caller's. None for a bitmap whose size is out of the framework's limits.
[[nodiscard]] std::unique_ptr<Picture> PictureFromBitmap(const Bitmap& bitmap);

// Writes the picture as a 16-bit bit-field bitmap file: name completed by
// ProgramPath, ".bmp" appended. False when an argument is absent or the file
// cannot be made.
bool SavePictureBmp(Picture* picture, const char16_t* name);

// The same file at a path of this machine (the runner's shots).
bool WritePictureBmp(Picture& picture, const std::filesystem::path& path);

// The device path of name: a name beginning with a backslash as it is, else
// the name in the program's folder. Returns the length written into out
// (MaxPath characters), or 0 when it cannot be made or would not fit.
int32_t ProgramPath(const char16_t* name, char16_t* out);

} // namespace framework
