// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/image_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

using framework::Picture;
using platform::BitmapResourceType;
using platform::ResourceEntry;
using platform::ResourceType;

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::vector<char> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return {bytes.begin(), bytes.end()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A 2x2 24-bit bitmap resource (no file header), rows bottom first, padded to 8 bytes.
// Top row: (248, 248, 248), (248, 0, 0); bottom row: (0, 0, 255), (7, 3, 7).
const std::vector<uint8_t> Dib = [] {
    std::vector<uint8_t> dib(56, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, 2);
    put32(8, 2);
    dib[12] = 1;
    dib[14] = 24;
    // Pixels are stored blue, green, red.
    const uint8_t rows[] = {255, 0, 0, 7, 3, 7, 0, 0, 248, 248, 248, 0, 0, 248, 0, 0};
    for (size_t i = 0; i < sizeof rows; ++i)
        dib[40 + i] = rows[i];
    return dib;
}();

const std::vector<uint8_t> Jpeg = ReadBytes(TESSALY_TEST_DATA "/framework/tiny.jpg");
const std::vector<uint8_t> Garbage = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};

const ResourceEntry Entries[] = {
    {256, BitmapResourceType, Dib.data(), Dib.size()},
    {268, ResourceType("GIF"), Jpeg.data(), Jpeg.size()},
    {270, ResourceType("GIF"), Garbage.data(), Garbage.size()},
    {270, BitmapResourceType, Dib.data(), Dib.size()},
    {271, BitmapResourceType, Garbage.data(), Garbage.size()},
};
const platform::Module TestModule{Entries};

std::vector<uint16_t> Pixels(const Picture& picture) {
    std::vector<uint16_t> out;
    for (uint32_t y = 0; y < picture.Height(); ++y)
        for (uint32_t x = 0; x < picture.Width(); ++x)
            out.push_back(*picture.Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)));
    return out;
}

TEST(LoadImageResource, TypedMissingFallsBackToTheBitmap) {
    for (ResourceType type : {ResourceType("GIF"), BitmapResourceType}) {
        auto picture = framework::LoadImageResource(256, type, &TestModule);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->Width(), 2u);
        ASSERT_EQ(picture->Height(), 2u);
        EXPECT_EQ(Pixels(*picture), (std::vector<uint16_t>{0xFFDF, 0xF800, 0x001F, 0x0000}));
        EXPECT_EQ(picture->colorKey, -1);
    }
}

TEST(LoadImageResource, DecodesJpegUnderTheTypeGif) {
    auto picture = framework::LoadImageResource(268, "GIF", &TestModule);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 16u);
    ASSERT_EQ(picture->Height(), 8u);
    EXPECT_EQ(*picture->Buffer()->At(0, 0), 0x0000);
    EXPECT_EQ(*picture->Buffer()->At(15, 7), 0xFFFF);
}

TEST(LoadImageResource, NoneForMissingOrUndecodableResources) {
    EXPECT_EQ(framework::LoadImageResource(999, "GIF", &TestModule), nullptr); // neither form
    EXPECT_EQ(framework::LoadImageResource(268, BitmapResourceType, &TestModule), nullptr);
    // A typed resource that exists but does not decode is not replaced by the bitmap.
    EXPECT_EQ(framework::LoadImageResource(270, "GIF", &TestModule), nullptr);
    EXPECT_EQ(framework::LoadImageResource(271, "GIF", &TestModule), nullptr);
    EXPECT_EQ(framework::LoadImageResource(999, "GIF"), nullptr); // the program's own
}

class ImageFileTest : public ::testing::Test {
  protected:
    ImageFileTest() {
        std::filesystem::create_directories(root / "program");
        std::filesystem::create_directories(root / "home");
        platform::SetProgramDir(root / "program");
        platform::SetHomeDir(root / "home");
    }

    static std::unique_ptr<Picture> Pattern(uint32_t width, uint32_t height) {
        auto picture = std::make_unique<Picture>(width, height);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                *picture->Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
                    static_cast<uint16_t>(x * 131 + y * 977);
        return picture;
    }

    TempFolder dir; // per test and process: ctest runs tests side by side
    const std::filesystem::path root = dir.path();
};

TEST_F(ImageFileTest, SavePictureBmpWritesTheFileByteForByte) {
    struct Case {
        uint32_t width, height;
        const char16_t* name;
        const char* file;
        size_t size;
    };
    const Case cases[] = {
        {320, 240, u"shot", "program/shot.bmp", 153666},
        {121, 122, u"\\My Documents\\x", "home/x.bmp", 29834},
    };
    for (const Case& c : cases) {
        auto picture = Pattern(c.width, c.height);
        ASSERT_TRUE(framework::SavePictureBmp(picture.get(), c.name));
        std::vector<uint8_t> file = ReadBytes(root / c.file);
        ASSERT_EQ(file.size(), c.size);
        uint32_t rowBytes = (c.width * 2 + 3) / 4 * 4;
        const uint32_t header[][2] = {{2, static_cast<uint32_t>(c.size)},
                                      {10, 66},
                                      {14, 40},
                                      {18, c.width},
                                      {22, c.height},
                                      {30, 3},
                                      {34, rowBytes * c.height},
                                      {38, 0},
                                      {46, 0},
                                      {50, 0},
                                      {54, 0xF800},
                                      {58, 0x07E0},
                                      {62, 0x001F}};
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Le32(file, 6), 0u);
        EXPECT_EQ(Le32(file, 26), 1u | (16u << 16)); // planes 1, 16 bits per pixel
        for (const auto& [offset, value] : header)
            EXPECT_EQ(Le32(file, offset), value) << "offset " << offset;
        // The first row in the file is the picture's bottom row.
        for (uint32_t row = 0; row < c.height; ++row) {
            uint32_t y = c.height - 1 - row;
            for (uint32_t x = 0; x < c.width; ++x) {
                size_t at = 66 + static_cast<size_t>(row) * rowBytes + 2 * x;
                uint16_t stored = static_cast<uint16_t>(file[at] | (file[at + 1] << 8));
                ASSERT_EQ(stored, static_cast<uint16_t>(x * 131 + y * 977)) << x << "," << y;
            }
        }
    }
}

TEST_F(ImageFileTest, SaveRefusesMissingArguments) {
    auto picture = Pattern(2, 2);
    EXPECT_FALSE(framework::SavePictureBmp(nullptr, u"shot"));
    EXPECT_FALSE(framework::SavePictureBmp(picture.get(), nullptr));
    EXPECT_FALSE(framework::SavePictureBmp(picture.get(), u"\\no such folder\\x"));
}

TEST_F(ImageFileTest, LoadImageFileReadsBackASavedPicture) {
    auto picture = Pattern(7, 5);
    ASSERT_TRUE(framework::SavePictureBmp(picture.get(), u"round"));
    auto loaded = framework::LoadImageFile(u"round.bmp");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Pixels(*loaded), Pixels(*picture));

    ASSERT_TRUE(
        platform::WriteFileReplacing(root / "program" / "bad.jpg", Garbage.data(), Garbage.size()));
    EXPECT_EQ(framework::LoadImageFile(u"bad.jpg"), nullptr);
    EXPECT_EQ(framework::LoadImageFile(u"missing.jpg"), nullptr);
}

TEST(ProgramPath, PlainNamesLandInTheProgramFolder) {
    char16_t out[framework::MaxPath];
    EXPECT_EQ(framework::ProgramPath(u"question.txt", out), 13);
    EXPECT_EQ(std::u16string(out), u"\\question.txt");
    EXPECT_EQ(framework::ProgramPath(u"\\My Documents\\x", out), 15);
    EXPECT_EQ(std::u16string(out), u"\\My Documents\\x");
    std::u16string tooLong(framework::MaxPath, u'a');
    EXPECT_EQ(framework::ProgramPath(tooLong.c_str(), out), 0);
}

} // namespace
