// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The bitmap font, drawn with a fixture strip whose glyphs are one bar in
// column 1 (rows 0-6): a glyph whose cell stands at (x, y) inks (x + 1, y..y+6).

#include "app_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixture::GameHarness;

constexpr uint16_t Paper = 0x1234;
constexpr uint16_t Ink = 0xFFFF;

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { fixture::FillPicture(*h.target, Paper); }

    // The x of every inked column of row y, left to right.
    std::vector<int32_t> InkColumns(int32_t y, uint16_t color = Ink) {
        std::vector<int32_t> columns;
        for (int32_t x = 0; x < 320; ++x) {
            if (h.At(x, y) == color) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    // Pixels that differ from the paper.
    int CountWritten() {
        int n = 0;
        for (int32_t y = 0; y < 240; ++y) {
            for (int32_t x = 0; x < 320; ++x) {
                n += h.At(x, y) != Paper ? 1 : 0;
            }
        }
        return n;
    }

    GameHarness h;
};

TEST_F(TextTest, FullStopIsNarrow) {
    h.game.drawText(*h.canvas, 40, 20, "A.B", Ink);
    EXPECT_EQ(InkColumns(20), (std::vector<int32_t>{41, 47, 51}));
    EXPECT_EQ(InkColumns(26), (std::vector<int32_t>{41, 47, 51}));
    EXPECT_TRUE(InkColumns(27).empty());
    EXPECT_EQ(CountWritten(), 3 * 7);
}

TEST_F(TextTest, ShadowedAdvancesEvenlyAndCastsShadowRight) {
    h.game.drawTextShadowed(*h.canvas, 40, 20, "A.B", 0x0000, 0xFFDF);
    EXPECT_EQ(InkColumns(20, 0xFFDF), (std::vector<int32_t>{41, 47, 53}));
    EXPECT_EQ(InkColumns(20, 0x0000), (std::vector<int32_t>{42, 48, 54}));
    EXPECT_EQ(CountWritten(), 3 * 7 * 2);
}

TEST_F(TextTest, NewLineReturnsToStartingXTenPixelsDown) {
    h.game.drawText(*h.canvas, 100, 20, "AB\nC", Ink);
    EXPECT_EQ(InkColumns(20), (std::vector<int32_t>{101, 107}));
    EXPECT_EQ(InkColumns(30), (std::vector<int32_t>{101}));
    EXPECT_TRUE(InkColumns(27).empty());
}

TEST_F(TextTest, CarriageReturnAndUnderscoreAreBlankCells) {
    h.game.drawText(*h.canvas, 0, 0, "A\rB", Ink);
    h.game.drawText(*h.canvas, 0, 50, "A_B", Ink);
    EXPECT_EQ(InkColumns(0), (std::vector<int32_t>{1, 13}));
    EXPECT_EQ(InkColumns(50), (std::vector<int32_t>{1, 13}));
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    h.game.drawText(*h.canvas, 10, 10, "", Ink);
    h.game.drawTextShadowed(*h.canvas, 10, 10, "", 0, Ink);
    h.game.drawTextWrapped(*h.canvas, 10, 10, 100, 20, "", Ink);
    // The wrapped empty text is one centred line of nothing.
    EXPECT_EQ(CountWritten(), 0);
}

TEST_F(TextTest, OpaqueUnderATranslucentCanvas) {
    h.canvas->SetOpacity(80);
    h.game.drawText(*h.canvas, 10, 10, "A", Ink);
    h.canvas->SetOpacity(255);
    EXPECT_EQ(h.At(11, 10), Ink);
    EXPECT_EQ(h.At(11, 16), Ink);
}

TEST_F(TextTest, OnlyTheLowSixteenBitsOfTheColourAreWritten) {
    h.game.drawText(*h.canvas, 10, 10, "A", -1);
    h.game.drawText(*h.canvas, 20, 10, "A", 0x1F800);
    EXPECT_EQ(h.At(11, 10), 0xFFFF);
    EXPECT_EQ(h.At(21, 10), 0xF800);
}

// Pixels that would fall outside the 320x240 buffer are dropped, glyph by
// glyph; the rest of a clipped glyph is drawn.
TEST_F(TextTest, NothingIsWrittenOutsideTheBuffer) {
    h.game.drawText(*h.canvas, -6, -3, "AB", Ink);                 // A outside, B's bar at x 1
    h.game.drawText(*h.canvas, 313, 236, "AB", Ink);               // A at 314, B's bar at 320: gone
    h.game.drawText(*h.canvas, -1000, 5000, "ABC", Ink);           // wholly outside
    h.game.drawTextShadowed(*h.canvas, -2, 100, "A", 0x0000, Ink); // ink at -1, shadow at 0
    h.game.drawTextShadowed(*h.canvas, 318, 120, "A", 0x0000, Ink); // ink 319, shadow 320
    for (int32_t y = 0; y <= 3; ++y) {
        EXPECT_EQ(h.At(1, y), Ink) << y;
    }
    for (int32_t y = 236; y < 240; ++y) {
        EXPECT_EQ(h.At(314, y), Ink) << y;
    }
    EXPECT_EQ(h.At(0, 100), 0x0000);
    EXPECT_EQ(h.At(319, 120), Ink);
    EXPECT_EQ(CountWritten(), 4 + 4 + 7 + 7);
}

// Pens and boxes anywhere in the 32-bit range: the positions are worked out
// without overflow and nothing lands in the buffer.
TEST_F(TextTest, PositionsAtTheEndsOfThe32BitRangeDrawNothing) {
    const int32_t ends[] = {INT32_MIN, INT32_MIN + 3, INT32_MAX - 3, INT32_MAX};
    for (int32_t x : ends) {
        for (int32_t y : ends) {
            h.game.drawText(*h.canvas, x, y, "ABC\nDEF", Ink);
            h.game.drawTextShadowed(*h.canvas, x, y, "ABC\nDEF", 0x0000, Ink);
            h.game.drawTextWrapped(*h.canvas, x, y, x, y, "AB_CD_EF_GH", Ink);
            h.game.drawTextWrapped(*h.canvas, 0, 0, x, y, "AB", Ink);
        }
    }
    EXPECT_EQ(CountWritten(), 0);
}

// Codes below 32 (but '\n') have no cell: a blank advance. A code past the end
// of a short strip has none either, and nothing is read beyond the strip.
TEST_F(TextTest, CodesWithoutACellDrawNothing) {
    h.game.picFont = fixture::BarFont(10); // codes 32 to 41 only
    h.game.drawText(*h.canvas, 0, 0, "\x01\x1F!\xFF\x7E!", Ink);
    EXPECT_EQ(InkColumns(0), (std::vector<int32_t>{13, 31}));
}

TEST_F(TextTest, WrappedShortTextIsOneCentredLine) {
    // 7 x 2 = 14 equals the width: one line, (20 - 6) / 2 = 7 below the top.
    h.game.drawTextWrapped(*h.canvas, 50, 30, 14, 20, "AB", Ink);
    EXPECT_EQ(InkColumns(37), (std::vector<int32_t>{51, 57}));
    EXPECT_TRUE(InkColumns(36).empty());
    // 43 characters in the question box: one line at y + 9, 1 pixel in.
    fixture::FillPicture(*h.target, Paper);
    h.game.drawTextWrapped(*h.canvas, 28, 153, 305, 25, std::string(43, 'Q').c_str(), Ink);
    EXPECT_EQ(InkColumns(162).front(), 28 + 2 + 1); // (305 - 301) / 2 = 2
    EXPECT_EQ(InkColumns(162).size(), 43u);
}

TEST_F(TextTest, WrappedFortyFourCharactersStartOnePixelLeftAtTheTop) {
    h.game.drawTextWrapped(*h.canvas, 28, 153, 305, 25, std::string(44, 'Q').c_str(), Ink);
    const std::vector<int32_t> columns = InkColumns(153);
    ASSERT_EQ(columns.size(), 44u);
    EXPECT_EQ(columns.front(), 27 + 1);
    EXPECT_TRUE(InkColumns(162).empty());
    EXPECT_EQ(CountWritten(), 44 * 7);
}

TEST_F(TextTest, WrappedLinesStandNinePixelsApartEachCentred) {
    // Width 35 holds 5 characters: "AAA" | "BBBBB" | "CC".
    h.game.drawTextWrapped(*h.canvas, 100, 40, 35, 10, "AAA_BBBBB_CC", Ink);
    EXPECT_EQ(InkColumns(40), (std::vector<int32_t>{108, 114, 120})); // x + 7
    EXPECT_EQ(InkColumns(49), (std::vector<int32_t>{101, 107, 113, 119, 125}));
    EXPECT_EQ(InkColumns(58), (std::vector<int32_t>{111, 117})); // x + 10
    EXPECT_EQ(CountWritten(), 10 * 7);
}

TEST_F(TextTest, WrappedWordWiderThanTheBoxBreaksAtTheLastCharacterThatFits) {
    h.game.drawTextWrapped(*h.canvas, 100, 40, 35, 10, "ABCDEFGH", Ink);
    EXPECT_EQ(InkColumns(40), (std::vector<int32_t>{101, 107, 113, 119, 125}));
    EXPECT_EQ(InkColumns(49), (std::vector<int32_t>{108, 114, 120})); // "FGH", x + 7
    // Even a box narrower than one character makes progress, one a line.
    fixture::FillPicture(*h.target, Paper);
    h.game.drawTextWrapped(*h.canvas, 100, 40, 3, 10, "ABC", Ink);
    EXPECT_EQ(InkColumns(40), (std::vector<int32_t>{99}));
    EXPECT_EQ(InkColumns(49), (std::vector<int32_t>{99}));
    EXPECT_EQ(InkColumns(58), (std::vector<int32_t>{99}));
}

TEST_F(TextTest, UnderscoresThatDoNotBreakStayBlankCells) {
    // Width 56 (8 characters): the break is the last '_' within them.
    h.game.drawTextWrapped(*h.canvas, 0, 0, 56, 10, "A_B_C_DEFGHI", Ink);
    EXPECT_EQ(InkColumns(0), (std::vector<int32_t>{0 + (56 - 35) / 2 + 1, 23, 35}));
    EXPECT_EQ(InkColumns(9).size(), 6u);
}

} // namespace
