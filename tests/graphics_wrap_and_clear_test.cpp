// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Segment crossings far outside the target wrap at 32 bits (the sanitizer
// build aborts on signed overflow), and a device-context buffer starts black.

#include "framework/pixel_buffer.h"
#include "graphics_test_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace framework;
using namespace graphics_test;

namespace {

constexpr Color565 Ground = 0x0001;
constexpr Color565 Ink = 0xF800;

// The pixels of a w x h target that hold Ink, as (x, y) pairs in row order.
std::vector<Point> Inked(const Picture& p) {
    std::vector<Point> out;
    for (int32_t y = 0; y < static_cast<int32_t>(p.Height()); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(p.Width()); ++x)
            if (At(p, x, y) == Ink)
                out.push_back({x, y});
    return out;
}

} // namespace

// The crossing of a clipped segment is computed in 32-bit wrap-around
// arithmetic, the end-point differences included. For end points more than
// 2^31 apart the differences wrap; the code subtracts them as plain ints,
// which is undefined (the sanitizer build stops here). The wrapped result is
// a full row even though the true line passes above the target.
TEST(GraphicsWrapAndClear, FarSegmentCrossingsWrapAtThirtyTwoBits) {
    const struct {
        int32_t x1, y1, x2, y2;
        int32_t row; // the one row the wrapped crossings land on
    } cases[] = {
        {781647112, 2, -2010268305, -8, 2}, // x2 - x1 wraps
        {-1531629766, 1, 1950173516, 0, 2}, // x2 - x1 wraps the other way
    };
    for (const auto& c : cases) {
        auto target = Filled(8, 6, Ground);
        Canvas canvas(target.get());
        canvas.Segment(c.x1, c.y1, c.x2, c.y2, Ink);
        std::vector<Point> row;
        for (int32_t x = 0; x < 8; ++x)
            row.push_back({x, c.row});
        EXPECT_EQ(Inked(*target), row) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

// The device-context buffer promises pixels that start out 0, as the
// platform's bitmaps do; its memory comes from malloc and is not cleared.
// Reusing freed memory of the same size shows it.
TEST(GraphicsWrapAndClear, GdiBufferPixelsStartAtZero) {
    for (int round = 0; round < 3; ++round) {
        {
            auto used = PixelBuffer::Create(8, 8);
            ASSERT_NE(used, nullptr);
            std::memset(used->pixels, 0xAB, static_cast<size_t>(used->pitch) * used->height);
        }
        auto gdi = GdiPixelBuffer::Create(8, 8);
        ASSERT_NE(gdi, nullptr);
        int nonZero = 0;
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                nonZero += *gdi->At(x, y) != 0;
        EXPECT_EQ(nonZero, 0) << "round " << round;
    }
}
