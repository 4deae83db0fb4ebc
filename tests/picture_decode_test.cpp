// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Decoding pictures from outside: hostile files are refused cleanly, sizes
// are bounded before any work, the bitmap reader reads what it promises, the
// shipped pictures keep their pixels, and a built-in picture of the wrong
// size is never cut from.

#include "app/quiz_game.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/bmp_reader.h"
#include "framework/graphics/image_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using framework::Bitmap;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::vector<char> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return {bytes.begin(), bytes.end()};
}

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A 40-byte information header followed by `rest` (colour table, rows).
std::vector<uint8_t> Dib(int32_t width, int32_t height, uint32_t bits, uint32_t compression,
                         const std::vector<uint8_t>& rest, uint32_t coloursUsed = 0) {
    std::vector<uint8_t> dib(40 + rest.size(), 0);
    Put32(dib, 0, 40);
    Put32(dib, 4, static_cast<uint32_t>(width));
    Put32(dib, 8, static_cast<uint32_t>(height));
    Put16(dib, 12, 1);
    Put16(dib, 14, bits);
    Put32(dib, 16, compression);
    Put32(dib, 32, coloursUsed);
    std::copy(rest.begin(), rest.end(), dib.begin() + 40);
    return dib;
}

std::vector<uint8_t> Rgb(const Bitmap& bitmap) {
    return bitmap.rgb;
}

// ------------------------------------------------------------ hostile files

class HostilePicture : public ::testing::TestWithParam<const char*> {};

TEST_P(HostilePicture, IsRefusedByEveryLoadingPath) {
    const std::string name = GetParam();
    const std::vector<uint8_t> bytes =
        ReadBytes(fs::path(TESSALY_TEST_DATA) / "hostile_pictures" / name);
    const platform::ResourceEntry entries[] = {
        {300, platform::ResourceType("GIF"), bytes.data(), bytes.size()},
        {301, platform::BitmapResourceType, bytes.data(), bytes.size()},
    };
    const platform::Module module{entries};
    EXPECT_EQ(framework::LoadImageResource(300, "GIF", &module), nullptr);
    EXPECT_EQ(framework::LoadImageResource(301, "GIF", &module), nullptr);

    TempFolder folder; // per test and process: ctest runs tests side by side
    platform::SetProgramDir(folder.path());
    ASSERT_TRUE(
        platform::WriteFileReplacing(folder.path() / "hostile", bytes.data(), bytes.size()));
    EXPECT_EQ(framework::LoadImageFile(u"hostile"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, HostilePicture,
                         ::testing::Values("stb-dht-count-overflow", "stb-undefined-huffman-table",
                                           "huge-declared-size-timeout", "huge-declared-size-oom",
                                           "zero-width-bitmap"),
                         [](const auto& testParam) {
                             std::string name = testParam.param;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

// Every input of the picture fuzz target's corpus (the faults it found among
// them) decodes or is refused, without a fault under the sanitizers.
TEST(PictureCorpus, EveryInputDecodesOrIsRefusedCleanly) {
    int decoded = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TESSALY_SOURCE_DIR) / "tests/fuzz/corpus/picture_fuzz")) {
        const std::vector<uint8_t> bytes = ReadBytes(entry.path());
        const std::unique_ptr<Bitmap> results[] = {framework::DecodeImage(bytes),
                                                   framework::DecodeBitmapResource(bytes)};
        for (const auto& bitmap : results) {
            if (bitmap != nullptr) {
                EXPECT_TRUE(framework::ImageSizeAllowed(bitmap->width, bitmap->height))
                    << entry.path();
                EXPECT_EQ(bitmap->rgb.size(), size_t(bitmap->width) * size_t(bitmap->height) * 3);
                ++decoded;
            }
        }
    }
    EXPECT_GE(decoded, 10); // the seeds that are real pictures
}

// ------------------------------------------------------------------ limits

TEST(ImageSizeAllowed, BoundsEachSideAndThePixelCount) {
    struct Case {
        int64_t width, height;
        bool allowed;
    };
    const Case cases[] = {{1, 1, true},        {0, 3, false},        {3, 0, false},
                          {-1, 5, false},      {8192, 2048, true},   {8193, 1, false},
                          {1, 8193, false},    {4096, 4096, true},   {4097, 4096, false},
                          {8192, 8192, false}, {INT32_MAX, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(framework::ImageSizeAllowed(c.width, c.height), c.allowed)
            << c.width << " x " << c.height;
}

TEST(DecodeImage, JpegDeclaringTooLargeASizeIsRefusedFromItsHeader) {
    // A baseline frame header of 8193 x 8 (then nothing): refused before
    // any pixel is decoded, as is 0 wide.
    for (uint32_t width : {8193u, 0u}) {
        std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 8, 0, 0, 1, 1, 0x11, 0};
        Put16(jpeg, 9, ((width & 0xFF) << 8) | (width >> 8)); // big-endian
        EXPECT_EQ(framework::DecodeImage(jpeg), nullptr) << width;
    }
}

// ----------------------------------------------------------- bitmap reader

TEST(DecodeDib, ReadsEveryDepthItPromises) {
    // Two pixels of each depth: the expected RGB, then the bitmap's bytes.
    const std::vector<uint8_t> palette = {10, 20, 30, 0, 40, 50, 60, 0}; // blue, green, red, 0
    struct Case {
        const char* what;
        std::vector<uint8_t> dib;
        std::vector<uint8_t> rgb;
    };
    const Case cases[] = {
        {"24 bits, bottom row first",
         Dib(1, 2, 24, 0, {1, 2, 3, 0, 4, 5, 6, 0}),
         {6, 5, 4, 3, 2, 1}},
        {"24 bits, top row first", Dib(1, -2, 24, 0, {1, 2, 3, 0, 4, 5, 6, 0}), {3, 2, 1, 6, 5, 4}},
        {"8 bits, an index past the table is black",
         Dib(
             3, 1, 8, 0,
             [&] {
                 std::vector<uint8_t> r = palette;
                 r.insert(r.end(), {1, 0, 9, 0});
                 return r;
             }(),
             2),
         {60, 50, 40, 30, 20, 10, 0, 0, 0}},
        {"4 bits",
         Dib(2, 1, 4, 0,
             [&] {
                 std::vector<uint8_t> r = palette;
                 r.resize(16 * 4, 0);
                 r.insert(r.end(), {0x10, 0, 0, 0});
                 return r;
             }()),
         {60, 50, 40, 30, 20, 10}},
        {"1 bit",
         Dib(2, 1, 1, 0,
             [&] {
                 std::vector<uint8_t> r = palette;
                 r.insert(r.end(), {0x40, 0, 0, 0});
                 return r;
             }()),
         {30, 20, 10, 60, 50, 40}},
        {"16 bits 5-5-5", Dib(2, 1, 16, 0, {0x00, 0x7C, 0x1F, 0x00}), {255, 0, 0, 0, 0, 255}},
        {"16 bits with 5-6-5 masks",
         Dib(2, 1, 16, 3,
             {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0, 0x00, 0x08, 0x20, 0x00}),
         {8, 0, 0, 0, 4, 0}},
        {"32 bits", Dib(1, 1, 32, 0, {1, 2, 3, 4}), {3, 2, 1}},
    };
    for (const Case& c : cases) {
        auto bitmap = framework::DecodeBitmapResource(c.dib);
        ASSERT_NE(bitmap, nullptr) << c.what;
        EXPECT_EQ(Rgb(*bitmap), c.rgb) << c.what;
    }
}

TEST(DecodeDib, RefusesFieldsOutOfRangeAndRowsPastTheEnd) {
    const std::vector<uint8_t> row = {1, 2, 3, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> dib;
    };
    std::vector<uint8_t> twoPlanes = Dib(1, 1, 24, 0, row);
    Put16(twoPlanes, 12, 2);
    std::vector<uint8_t> shortHeader = Dib(1, 1, 24, 0, row);
    Put32(shortHeader, 0, 12);
    const Case cases[] = {
        {"rows missing", Dib(1, 2, 24, 0, row)},
        {"a billion pixels in 44 bytes", Dib(40000, 25000, 24, 0, row)},
        {"0 wide", Dib(0, 1, 24, 0, row)},
        {"0 high", Dib(1, 0, 24, 0, row)},
        {"height -2^31", Dib(1, INT32_MIN, 24, 0, row)},
        {"run-length coded", Dib(1, 1, 8, 1, std::vector<uint8_t>(1024 + 4, 0))},
        {"colour table larger than the depth", Dib(1, 1, 1, 0, std::vector<uint8_t>(12 + 4, 0), 3)},
        {"bits per pixel 7", Dib(1, 1, 7, 0, row)},
        {"two planes", twoPlanes},
        {"header shorter than 40 bytes", shortHeader},
        {"masks missing", Dib(1, 1, 16, 3, {0, 0, 0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(framework::DecodeBitmapResource(c.dib), nullptr) << c.what;
}

TEST(DecodeBmpFile, RowsStartWhereTheFileHeaderSays) {
    std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> dib = Dib(1, 1, 24, 0, {0xEE, 0xEE, 0xEE, 0xEE, 7, 8, 9, 0});
    file.insert(file.end(), dib.begin(), dib.end());
    Put32(file, 10, 14 + 40 + 4); // four bytes of gap before the row
    auto bitmap = framework::DecodeImage(file);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Rgb(*bitmap), (std::vector<uint8_t>{9, 8, 7}));
    for (uint32_t offset : {13u, 14u + 39u, 14u + 41u + 4u}) {
        Put32(file, 10, offset); // inside the headers, or the row past the end
        EXPECT_EQ(framework::DecodeImage(file), nullptr) << offset;
    }
}

// --------------------------------------------------------- shipped pictures

// FNV-1a of the decoded 8-bit RGB, as the earlier decoder (Debian's
// stb_image 2.27 with its SIMD paths) produced them; the same on every backend.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

TEST(ShippedPictures, DecodeToTheSamePixelsAsBefore) {
    struct Case {
        const char* file;
        int32_t width, height;
        uint64_t hash;
    };
    const Case cases[] = {
        {"resources/268_backdrop.jpg", 320, 240, 0x974faf3bcb36ea15ull},
        {"resources/270_round.jpg", 320, 240, 0x4e19c81c4d15b24dull},
        {"resources/256_font.bmp", 1350, 8, 0xc1a8507b321af513ull},
        {"resources/267_sheet.bmp", 320, 240, 0x01fb5c1876ef093eull},
        {"resources/269_icons.bmp", 220, 28, 0x772d8ce5000ffb64ull},
        {"tests/data/framework/tiny.jpg", 16, 8, 0x2dd953dfd9e6c8c3ull},
    };
    for (const Case& c : cases) {
        auto bitmap = framework::DecodeImage(ReadBytes(fs::path(TESSALY_SOURCE_DIR) / c.file));
        ASSERT_NE(bitmap, nullptr) << c.file;
        EXPECT_EQ(bitmap->width, c.width) << c.file;
        EXPECT_EQ(bitmap->height, c.height) << c.file;
        EXPECT_EQ(Fnv1a(bitmap->rgb), c.hash) << c.file;
    }
}

// ------------------------------------------------ built-in picture sizes

TEST(PictureOfSize, KeepsARightSizedPictureAndBlanksAnyOther) {
    auto right = std::make_unique<Picture>(4, 3);
    Picture* kept = right.get();
    EXPECT_EQ(PictureOfSize(std::move(right), 4, 3).get(), kept);

    std::unique_ptr<Picture> wrong[] = {std::make_unique<Picture>(3, 4),
                                        std::make_unique<Picture>(4, 2), nullptr};
    for (auto& loaded : wrong) {
        auto picture = PictureOfSize(std::move(loaded), 4, 3);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->Width(), 4u);
        ASSERT_EQ(picture->Height(), 3u);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x)
                EXPECT_EQ(*picture->Buffer()->At(x, y), 0);
    }
}

} // namespace
