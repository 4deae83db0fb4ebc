// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/canvas.h"
#include "graphics_test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace framework;
using namespace graphics_test;

namespace {

// A font whose glyph 'A' (65) is one pixel: bit 7 of row 0, and whose glyph
// 'B' (66) is bit 0 of row 15. Every other glyph is blank.
std::array<uint8_t, 4096> TestFont() {
    std::array<uint8_t, 4096> font{};
    font[65 * 16] = 0x80;
    font[66 * 16 + 15] = 0x01;
    return font;
}

// Columns of row 0 that were written, on a target of width w.
std::vector<int32_t> MarkedColumns(uint32_t w, const uint16_t* text, int32_t alignment, int32_t x) {
    const auto font = TestFont();
    auto target = Filled(w, 16, 0);
    Canvas canvas(target.get());
    canvas.Text8x16(font.data(), text, alignment, x, 0, 1);
    std::vector<int32_t> columns;
    for (uint32_t c = 0; c < w; ++c)
        if (At(*target, static_cast<int32_t>(c), 0))
            columns.push_back(static_cast<int32_t>(c));
    return columns;
}

} // namespace

TEST(CanvasText8x16, Alignments) {
    const uint16_t text[] = {'A', ' ', 'A', 0}; // 27 columns
    const struct {
        int32_t alignment, x;
        std::vector<int32_t> columns; // on a 40-wide target
    } cases[] = {
        {0, 5, {5, 23}},  {1, 5, {0, 18}}, {2, 5, {7, 25}}, // (40 - 27 + 1) / 2 = 7
        {3, 5, {14, 32}},                                   // 40 - 27 + 1
        {9, 5, {0, 18}},  {0, -9, {9}}, // the first glyph falls off the left edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkedColumns(40, text, c.alignment, c.x), c.columns) << c.alignment;
}

TEST(CanvasText8x16, GlyphBitsAndTooWideText) {
    const auto font = TestFont();
    auto target = Filled(20, 20, 0);
    Canvas canvas(target.get());
    const uint16_t text[] = {0x0142, 0}; // low byte 0x42 = 'B'
    canvas.Text8x16(font.data(), text, 0, 2, 3, 1);
    EXPECT_EQ(At(*target, 9, 18), 1); // bit 0 is the eighth column, row 15
    // Centred text wider than the target starts far to the right: nothing shows.
    const uint16_t wide[] = {'A', 'A', 'A', 0};
    EXPECT_TRUE(MarkedColumns(20, wide, 2, 0).empty());
    // 35 characters right-aligned on 320 columns start at column 6.
    std::vector<uint16_t> many(35, 'A');
    many.push_back(0);
    const auto columns = MarkedColumns(320, many.data(), 3, 0);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 6);
    canvas.Text8x16(nullptr, text, 0, 0, 0, 1);
    const uint16_t empty[] = {0};
    canvas.Text8x16(font.data(), empty, 0, 0, 0, 1);
}
