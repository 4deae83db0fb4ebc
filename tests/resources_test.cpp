// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Checks the committed pictures and sounds in resources/: the font strip's
// metrics, the interface sheet's regions, the icon strip, the two JPEG
// pictures and the nine WAVE cues, as the game will cut and play them.
#include "framework/graphics/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The one file of a resource id: resources/<id>_<role>.<ext>.
fs::path resourceFile(int id, const std::string& ext) {
    // The underscore closes the number, so that a shorter id cannot match a longer one: "27_" does
    // not fit a name starting with "270_".
    const std::string prefix = std::to_string(id) + "_";
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(TESSALY_SOURCE_DIR) / "resources")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ext) {
            found.push_back(entry.path());
        }
    }
    // This check does not stop the function: with no match it goes on and returns an empty path,
    // which readFile turns into empty data.
    EXPECT_EQ(found.size(), 1u) << "resource " << id << ext;
    return found.empty() ? fs::path() : found.front();
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    // A file that cannot be opened gives an empty vector, not an error, so tests that index the
    // bytes check the size first.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is made unsigned first, as shifting a value of 128 or more by 24 would run into
    // the sign of an int. The bytes 54, 0, 0, 0 give 54. The caller must make sure that at + 3
    // lies inside b.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

struct Rgb {
    int r, g, b;
};

// A decoded picture with 8-bit RGB pixels.
struct Image {
    // A failed decode leaves the size at 0 and rgb empty; no pixel may be read then.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const {
        // Pixels lie row by row without padding, three bytes each: in the font strip, 1350 wide,
        // pixel (2, 1) starts at (1350 + 2) * 3 = 4056. x and y must lie inside the picture.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The colour as the game holds it: top bits of each channel.
    std::uint16_t color565(int x, int y) const {
        const Rgb c = at(x, y);
        // Five bits of red, six of green, five of blue. The font's background 248, 248, 248
        // becomes 31, 62, 31, that is 0xFFDF, while full white becomes 0xFFFF. Colours that differ
        // only in the dropped low bits come out equal.
        return static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
    }
};

// Decoded by the framework's own decoder, as the game will load it.
Image decode(const fs::path& path) {
    Image image;
    auto bitmap = framework::DecodeImage(readFile(path));
    if (bitmap == nullptr) {
        ADD_FAILURE() << "cannot decode " << path;
        return image;
    }
    image.width = bitmap->width;
    image.height = bitmap->height;
    image.rgb = std::move(bitmap->rgb);
    return image;
}

// A standard 24-bit BMP file: the 14-byte file header, a 40-byte info header,
// no compression.
void expectBmp24(const fs::path& path, int width, int height) {
    const std::vector<std::uint8_t> b = readFile(path);
    // A fatal check ends this helper, not the test that called it. The 54 bytes cover all the
    // header offsets read below.
    ASSERT_GE(b.size(), 54u) << path;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(static_cast<std::int32_t>(le32(b, 18)), width);
    EXPECT_EQ(static_cast<std::int32_t>(le32(b, 22)), height); // bottom-up rows
    EXPECT_EQ(le16(b, 28), 24);
    EXPECT_EQ(le32(b, 30), 0u);
    // BMP rows are padded to a multiple of four bytes. A width of 1350 gives 4050 bytes, rounded
    // up to 4052; 320 gives 960, which needs no padding.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(b.size(), le32(b, 10) + rowBytes * height);
}

// ---------------------------------------------------------------- font strip

constexpr int CellWidth = 6;
constexpr int CellHeight = 8;

// Decodes the font picture once for the whole suite; the tests share it and only read it. The
// strip is one row of 225 cells for the codes 32 to 256, and the helpers find a code's cell and
// look for ink there.
class FontStrip : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { strip_ = new Image(decode(resourceFile(256, ".bmp"))); }
    static void TearDownTestSuite() {
        delete strip_;
        strip_ = nullptr;
    }
    // The game's ink test: anything below the background colour 0xFFDF.
    static bool ink(int code, int col, int row) {
        // 'A', code 65, starts at column 33 * 6 = 198. The red ink is 0xF800 and so below the
        // limit. Codes must stay within 32 to 256, or the column leaves the strip.
        return strip_->color565((code - 32) * CellWidth + col, row) < 0xFFDF;
    }
    static bool cellEmpty(int code) {
        for (int c = 0; c < CellWidth; ++c)
            for (int r = 0; r < CellHeight; ++r)
                if (ink(code, c, r))
                    return false;
        return true;
    }
    struct Extent {
        // The start values are inverted, so that the first ink pixel replaces all four. An empty
        // cell keeps them, with left at 6 and bottom at -1.
        int top = CellHeight, bottom = -1, left = CellWidth, right = -1;
    };
    static Extent extent(int code) {
        Extent e;
        for (int c = 0; c < CellWidth; ++c) {
            for (int r = 0; r < CellHeight; ++r) {
                if (ink(code, c, r)) {
                    e = {std::min(e.top, r), std::max(e.bottom, r), std::min(e.left, c),
                         std::max(e.right, c)};
                }
            }
        }
        return e;
    }
    static Image* strip_;
};

Image* FontStrip::strip_ = nullptr;

TEST_F(FontStrip, IsA1350By8PictureOfBackgroundAndRedInk) {
    expectBmp24(resourceFile(256, ".bmp"), 1350, 8);
    ASSERT_EQ(strip_->width, 225 * CellWidth);
    ASSERT_EQ(strip_->height, CellHeight);
    for (int y = 0; y < strip_->height; ++y) {
        for (int x = 0; x < strip_->width; ++x) {
            const Rgb c = strip_->at(x, y);
            const bool background = c.r == 248 && c.g == 248 && c.b == 248;
            const bool red = c.r == 248 && c.g == 0 && c.b == 0;
            ASSERT_TRUE(background || red) << "pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(strip_->color565(0, 0), 0xFFDF);
}

TEST_F(FontStrip, BlankUnderscoreAndNoBreakSpaceAreEmpty) {
    for (int code : {32, 95, 160})
        EXPECT_TRUE(cellEmpty(code)) << "code " << code;
    EXPECT_TRUE(cellEmpty(256)) << "the last cell is never reached and stays empty";
}

TEST_F(FontStrip, EveryPrintableCodeHasAGlyph) {
    // 95 and 160 are held empty by the test above; what 127 and 0x98 show is left open.
    for (int code = 33; code <= 255; ++code) {
        // '_' is shown as a blank; 127 is DEL, 0x98 is unassigned, 160 the no-break space.
        if (code == 95 || code == 127 || code == 0x98 || code == 160)
            continue;
        EXPECT_FALSE(cellEmpty(code)) << "code " << code;
    }
}

TEST_F(FontStrip, ColumnZeroIsTheGapBetweenCharactersSaveInAFewWideGlyphs) {
    int wide = 0;
    // An empty cell has left at 6, so blanks do not count as wide.
    for (int code = 32; code <= 255; ++code)
        wide += extent(code).left == 0 ? 1 : 0;
    EXPECT_LE(wide, 5);
    for (const char c : std::string("AMWmw0")) // common glyphs keep the gap
        EXPECT_EQ(extent(static_cast<unsigned char>(c)).left, 1) << c;
}

TEST_F(FontStrip, FullStopSitsInRowSevenAndFitsAnAdvanceOfFour) {
    const Extent dot = extent('.');
    // This check also proves that there is a dot at all: an empty cell has left at 6 and right at
    // -1, which would pass the two checks below.
    EXPECT_EQ(dot.bottom, 7);
    EXPECT_GE(dot.left, 1);
    EXPECT_LE(dot.right, 3) << "ink in columns 4 and 5 would touch the next character";
}

// Rows of capitals and digits (0-6), of lower-case bodies (2-6) and of
// descenders (down to row 7), for Latin and Windows-1251 Cyrillic letters.
TEST_F(FontStrip, CapitalsLowerCaseAndDescendersKeepTheirRows) {
    std::vector<int> capitals, lower, descending;
    for (int c = 'A'; c <= 'Z'; ++c)
        capitals.push_back(c);
    for (int c = '0'; c <= '9'; ++c)
        capitals.push_back(c);
    for (int c = 0xC0; c <= 0xDF; ++c) // А to Я; Д, Ц, Щ have descenders
        (c == 0xC4 || c == 0xD6 || c == 0xD9 ? descending : capitals).push_back(c);
    // Letters such as b, i and t are in no list, as their ink rises above row 2 without making
    // them capitals.
    for (const char c : std::string("acemnorsuvwxz"))
        lower.push_back(c);
    for (const char c : std::string("gpqy"))
        descending.push_back(c);
    for (int c = 0xE0; c <= 0xFF; ++c) { // а to я
        if (c == 0xE4 || c == 0xF0 || c == 0xF3 || c == 0xF4 || c == 0xF6 || c == 0xF9)
            descending.push_back(c);     // д р у ф ц щ
        else if (c != 0xE1 && c != 0xE9) // б has an ascender, й a breve
            lower.push_back(c);
    }
    for (int c : capitals) {
        const Extent e = extent(c);
        EXPECT_EQ(e.top, 0) << "code " << c;
        EXPECT_EQ(e.bottom, 6) << "code " << c;
    }
    for (int c : lower) {
        const Extent e = extent(c);
        EXPECT_EQ(e.top, 2) << "code " << c;
        EXPECT_EQ(e.bottom, 6) << "code " << c;
    }
    // Only the bottom is checked, since this list mixes capitals with lower-case letters, which
    // start in different rows.
    for (int c : descending)
        EXPECT_EQ(extent(c).bottom, 7) << "code " << c;
}

// ----------------------------------------------------------- interface sheet

struct Region {
    const char* name;
    // right and bottom are exclusive. Regions may overlap: both key ends are cut from the columns
    // of the plain panel.
    int left, top, right, bottom;                 // the region the game cuts out
    int coreLeft, coreTop, coreRight, coreBottom; // within it: must show everywhere
};

// Every region of the sheet the game draws. The cores leave out the rounded
// or pointed edges, which are partly transparent by design.
const Region SheetRegions[] = {
    {"logo", 0, 0, 121, 122, 20, 20, 101, 102},
    {"badge", 121, 0, 196, 75, 133, 12, 184, 63},
    {"banner", 0, 123, 320, 158, 14, 124, 306, 157},
    {"separator", 0, 159, 320, 162, 0, 159, 320, 162},
    {"plain panel", 0, 163, 143, 185, 12, 164, 130, 184},
    {"green panel", 143, 163, 286, 185, 155, 164, 273, 184},
    {"red panel", 177, 99, 320, 121, 189, 100, 307, 120},
    {"key left end", 2, 163, 12, 185, 2, 173, 12, 175},
    {"key right end", 130, 163, 139, 185, 130, 173, 139, 175},
    {"radio selected", 292, 164, 303, 175, 295, 167, 300, 172},
    {"radio empty", 303, 164, 314, 175, 306, 167, 311, 172},
    {"arrow marker", 0, 229, 7, 234, 0, 231, 7, 232},
    {"title panel", 0, 187, 320, 223, 16, 189, 304, 221},
};

// Decodes the sheet once and shares it between the tests, which only read it. The helpers count
// pixels in a rectangle, so that the tests can set limits instead of comparing the drawing pixel
// by pixel.
class InterfaceSheet : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sheet_ = new Image(decode(resourceFile(267, ".bmp"))); }
    static void TearDownTestSuite() {
        delete sheet_;
        sheet_ = nullptr;
    }
    // Pixels of a rectangle that the colour key 0x0000 would hide.
    static int hidden(int left, int top, int right, int bottom) {
        int n = 0;
        // The comparison uses the 16-bit colour, so a near-black pixel such as 7, 3, 7 also
        // becomes 0 and counts as hidden.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += sheet_->color565(x, y) == 0 ? 1 : 0;
        return n;
    }
    static int visible(int left, int top, int right, int bottom) {
        return (right - left) * (bottom - top) - hidden(left, top, right, bottom);
    }
    static int reddish(int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Rgb c = sheet_->at(x, y);
                n += c.r >= 200 && c.g <= 90 && c.b <= 90 ? 1 : 0;
            }
        }
        return n;
    }
    static Image* sheet_;
};

Image* InterfaceSheet::sheet_ = nullptr;

TEST_F(InterfaceSheet, IsA320By240Picture) {
    expectBmp24(resourceFile(267, ".bmp"), 320, 240);
    EXPECT_EQ(sheet_->width, 320);
    EXPECT_EQ(sheet_->height, 240);
    EXPECT_EQ(sheet_->color565(319, 239), 0) << "unused space is the colour key";
}

TEST_F(InterfaceSheet, EveryRegionShowsWithNoKeyColourInItsCore) {
    for (const Region& r : SheetRegions) {
        // These four checks guard the table itself: a core reaching outside its region would test
        // pixels that are not part of the cut.
        ASSERT_LE(r.left, r.coreLeft) << r.name;
        ASSERT_LE(r.coreRight, r.right) << r.name;
        ASSERT_LE(r.top, r.coreTop) << r.name;
        ASSERT_LE(r.coreBottom, r.bottom) << r.name;
        EXPECT_EQ(hidden(r.coreLeft, r.coreTop, r.coreRight, r.coreBottom), 0) << r.name;
    }
}

TEST_F(InterfaceSheet, AnswerPanelsAndRadioMarksHaveTheirColours) {
    // The points lie near the middle of the panels, such as 213, 174 in the green one, which spans
    // columns 143 to 285. Only the order of the channels is compared, so the exact shades may
    // vary.
    const Rgb plain = sheet_->at(70, 174), green = sheet_->at(213, 174), red = sheet_->at(247, 110);
    EXPECT_GT(plain.b, plain.r);
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    EXPECT_GT(red.r, red.g);
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(reddish(295, 167, 300, 172), 0) << "the selected mark holds a red dot";
    EXPECT_EQ(reddish(306, 167, 311, 172), 0) << "the empty mark is empty";
}

TEST_F(InterfaceSheet, LetterTagsHoldTheirLettersAndLeaveTheSharedColumnClear) {
    for (int i = 0; i < 4; ++i) {
        // Tags are 16 wide but 15 apart: tag 0 covers columns 9 to 24 and tag 1 starts at 24. The
        // shared column must be hidden, or a tag would show a sliver of its neighbour.
        const int left = 9 + 15 * i;
        EXPECT_GE(visible(left, 226, left + 16, 237), 20) << "tag " << i;
        EXPECT_EQ(visible(left + 15, 226, left + 16, 237), 0) << "tag " << i;
    }
}

TEST_F(InterfaceSheet, LifelineCellsShowPlainPressedAndCrossedOut) {
    for (int row = 0; row < 4; ++row) {
        const int top = 23 * row;
        // The three looks stand side by side, 35 columns wide and 36 apart, in rows of 23. The
        // part that must be solid is 19 by 13 pixels in the middle.
        for (int left : {198, 234, 270})
            EXPECT_EQ(hidden(left + 8, top + 5, left + 27, top + 18), 0) << row << " " << left;
        EXPECT_EQ(reddish(198, top, 233, top + 23), 0) << "plain, row " << row;
        EXPECT_EQ(reddish(234, top, 269, top + 23), 0) << "pressed, row " << row;
        EXPECT_GT(reddish(270, top, 305, top + 23), 20) << "used, row " << row;
        const Rgb plain = sheet_->at(198 + 4, top + 11), pressed = sheet_->at(234 + 4, top + 11);
        EXPECT_NE(plain.r, pressed.r) << "the pressed look stands out, row " << row;
    }
}

// ---------------------------------------------------------------- icon strip

TEST(IconStrip, ElevenIconsWithPressedLooksOnAWhiteKey) {
    const fs::path path = resourceFile(269, ".bmp");
    expectBmp24(path, 220, 28);
    const Image icons = decode(path);
    ASSERT_EQ(icons.width, 220);
    ASSERT_EQ(icons.height, 28);
    // Counts the pixels of a 20-column icon that the white key leaves visible. The normal look has
    // 14 rows, 280 pixels, and the pressed one 13 rows, 260, so the limits 200 and 180 leave room
    // for rounded corners.
    auto shown = [&](int left, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < left + 20; ++x)
                n += icons.color565(x, y) != 0xFFFF ? 1 : 0;
        return n;
    };
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(icons.color565(20 * k, 0), 0xFFFF) << "rounded corner of icon " << k;
        EXPECT_GE(shown(20 * k, 0, 14), 200) << "icon " << k;
        EXPECT_GE(shown(20 * k, 15, 28), 180) << "pressed icon " << k;
        EXPECT_EQ(shown(20 * k, 14, 15), 0) << "row 14 stays clear, icon " << k;
    }
    // Sound on (7) and sound off (9) must tell apart.
    int differing = 0;
    // 140 and 180 are 7 * 20 and 9 * 20; only the upper, unpressed looks are compared.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x)
            differing += icons.color565(140 + x, y) != icons.color565(180 + x, y) ? 1 : 0;
    EXPECT_GT(differing, 10);
}

// ---------------------------------------------------------- JPEG pictures

TEST(Pictures, BothJpegPicturesDecodeTo320By240) {
    for (int id : {268, 270}) {
        const fs::path path = resourceFile(id, ".jpg");
        const std::vector<std::uint8_t> bytes = readFile(path);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8) << "JPEG data, id " << id;
        const Image image = decode(path);
        EXPECT_EQ(image.width, 320) << id;
        EXPECT_EQ(image.height, 240) << id;
    }
}

TEST(Pictures, LightBurstFadesToBlackBeforeTheEdgesShowWhenTurned) {
    const Image burst = decode(resourceFile(268, ".jpg"));
    ASSERT_EQ(burst.width, 320);
    int brightestOutside = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The centre falls between two pixels, so the offsets are doubled to stay whole: x =
            // 160 gives 1 and x = 0 gives -319.
            const int dx = 2 * x + 1 - 320, dy = 2 * y + 1 - 240; // doubled offsets
            // Selects what lies outside a circle of radius 120, half the height, with the radius
            // doubled as well. Pixel (160, 0) gives 1 + 57121, under 57600, and is inside; (0,
            // 120) gives 101761 + 1 and is outside.
            if (dx * dx + dy * dy >= 4 * 120 * 120) {
                const Rgb c = burst.at(x, y);
                brightestOutside = std::max({brightestOutside, c.r, c.g, c.b});
            }
        }
    }
    EXPECT_LE(brightestOutside, 8);
    // Keeps an all-black picture from passing.
    EXPECT_GE(burst.at(160, 120).r, 200);
}

// ------------------------------------------------------------------- sounds

struct Cue {
    int id;
    std::uint32_t rate;
    // In 8-bit mono a sample is one byte, so this is also the size of the data chunk.
    std::uint32_t samples;
};

const Cue Cues[] = {
    {279, 11025, 20644}, {277, 11025, 40320}, {278, 11000, 756},
    {276, 11025, 53280}, {275, 7000, 13749},  {274, 11025, 43903},
    {273, 11025, 32078}, {272, 11025, 9216},  {271, 11025, 25482},
};

TEST(SoundCues, EachIsMono8BitPcmWithItsRateAndLength) {
    for (const Cue& cue : Cues) {
        const std::vector<std::uint8_t> b = readFile(resourceFile(cue.id, ".wav"));
        // 44 bytes hold the RIFF header, a 16-byte format chunk and the head of the data chunk.
        // The fixed offsets below fit this layout alone, which the checks on the tags confirm.
        ASSERT_GE(b.size(), 44u) << cue.id;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << cue.id;
        EXPECT_EQ(le32(b, 4), b.size() - 8) << cue.id;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << cue.id;
        EXPECT_EQ(le32(b, 16), 16u) << cue.id;
        EXPECT_EQ(le16(b, 20), 1) << "PCM, " << cue.id;
        EXPECT_EQ(le16(b, 22), 1) << "mono, " << cue.id;
        EXPECT_EQ(le32(b, 24), cue.rate) << cue.id;
        EXPECT_EQ(le32(b, 28), cue.rate) << "byte rate, " << cue.id;
        EXPECT_EQ(le16(b, 32), 1) << "block align, " << cue.id;
        EXPECT_EQ(le16(b, 34), 8) << "bits, " << cue.id;
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << cue.id;
        EXPECT_EQ(le32(b, 40), cue.samples) << cue.id;
        // RIFF pads a chunk to an even length without counting the pad in its size: 13749 samples
        // make 44 + 13749 + 1 = 13794 bytes.
        EXPECT_EQ(b.size(), 44u + cue.samples + cue.samples % 2) << "RIFF pad byte, " << cue.id;
        int low = 255, high = 0;
        // The second bound is needed because a wrong file size above does not stop the test.
        for (std::size_t i = 44; i < 44 + cue.samples && i < b.size(); ++i) {
            low = std::min<int>(low, b[i]);
            high = std::max<int>(high, b[i]);
        }
        // A constant level gives a spread of 0, so a silent cue fails.
        EXPECT_GT(high - low, 150) << "audible, " << cue.id;
    }
}

} // namespace
