// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/canvas.h"
#include "graphics_test_support.h"

#include <gtest/gtest.h>
#include <limits>

using namespace framework;
using namespace graphics_test;

TEST(CanvasPut, ClipsAtEveryEdgeAndMovesTheSource) {
    const struct {
        int32_t x, y;
        Rect written; // on the 320 x 240 target
        Point source; // source pixel drawn at written's top-left
    } cases[] = {
        {-3, -4, {0, 0, 7, 6}, {3, 4}},
        {315, 235, {315, 235, 320, 240}, {0, 0}},
        {100, 50, {100, 50, 110, 60}, {0, 0}},
        {-10, 0, {0, 0, 0, 0}, {0, 0}}, // nothing left
    };
    auto picture = Numbered(10, 10);
    for (const auto& c : cases) {
        Picture target(320, 240);
        Canvas canvas(&target);
        canvas.Fill(0);
        canvas.Put(c.x, c.y, *picture);
        for (int32_t y = 0; y < 240; ++y)
            for (int32_t x = 0; x < 320; ++x) {
                const bool inside = x >= c.written.left && x < c.written.right &&
                                    y >= c.written.top && y < c.written.bottom;
                const Color565 expected = inside ? At(*picture, c.source.x + x - c.written.left,
                                                      c.source.y + y - c.written.top)
                                                 : 0;
                ASSERT_EQ(At(target, x, y), expected)
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST(CanvasPut, SourceRectAndClipRect) {
    auto picture = Numbered(4, 4);
    auto target = Filled(4, 4, 0);
    Canvas canvas(target.get());
    canvas.SetClipRect({1, 1, 3, 10});
    canvas.Put(0, 0, *picture, Rect{1, 1, 4, 3});
    EXPECT_EQ(Pixels(*target), (std::vector<Color565>{0, 0, 0, 0,   //
                                                      0, 11, 12, 0, //
                                                      0, 0, 0, 0,   //
                                                      0, 0, 0, 0}));
    EXPECT_EQ(canvas.ClipRect(), (Rect{1, 1, 3, 4}));
}

TEST(CanvasPut, KeyZeroLeavesBlackPixelsOut) {
    auto picture = FromRows(2, {0, 5, 6, 0});
    picture->colorKey = 0;
    auto target = Filled(2, 2, 9);
    Canvas(target.get()).Put(0, 0, *picture);
    EXPECT_EQ(Pixels(*target), (std::vector<Color565>{9, 5, 6, 9}));
    picture->colorKey = 0xFFFF; // nothing of the picture is white
    Canvas(target.get()).Put(0, 0, *picture);
    EXPECT_EQ(Pixels(*target), (std::vector<Color565>{0, 5, 6, 0}));
}

TEST(CanvasOpacity, ValuesSelectOpaqueOrBlend) {
    const struct {
        int32_t value;
        Color565 expected; // white put over black
    } cases[] = {
        {255, 0xFFFF}, {252, 0xFFFF}, {-1, 0xFFFF}, {251, blendPixel(0xFFFF, 0, 251)},
        {128, 0x7BEF}, {256, 0x0000}, // 256 & 0xFF = 0: blends with opacity 0
        {0, 0x0000},
    };
    auto white = Filled(1, 1, 0xFFFF);
    for (const auto& c : cases) {
        auto target = Filled(1, 1, 0);
        Canvas canvas(target.get());
        canvas.SetOpacity(100); // the blend op exists and is reused
        canvas.SetOpacity(c.value);
        canvas.Put(0, 0, *white);
        EXPECT_EQ(At(*target, 0, 0), c.expected) << c.value;
    }
    auto target = Filled(1, 1, 0);
    Canvas canvas(target.get());
    canvas.SetOpacity(128);
    canvas.ResetOpacity();
    canvas.Put(0, 0, *white);
    EXPECT_EQ(At(*target, 0, 0), 0xFFFF);
}

TEST(CanvasFilter, FilterSeesColourAndDestinationUntilOpacityIsSet) {
    Recorder recorder;
    auto target = Numbered(4, 1);
    Canvas canvas(target.get());
    canvas.SetFilter(&recorder);
    canvas.HSpan(1, 0, 2, 0x4321);
    EXPECT_EQ(recorder.sources, (std::vector<Color565>{0x4321, 0x4321}));
    EXPECT_EQ(recorder.written, (std::vector<Color565>{2, 3}));
    canvas.SetOpacity(255);
    canvas.Plot(0, 0, 0x1111);
    EXPECT_EQ(recorder.written.size(), 2u);
    EXPECT_EQ(At(*target, 0, 0), 0x1111);
}

TEST(CanvasPutScaled, BannerFactors) {
    EXPECT_EQ(ScaledMap({0, 123, 320, 158}, {0, 186, 320, 221}).m3, 1024);
    const MapMatrix squeezed = ScaledMap({0, 123, 320, 158}, {0, 190, 320, 217});
    EXPECT_EQ(squeezed.m3, 1327);
    EXPECT_EQ(squeezed.m0, 1024);
    EXPECT_EQ(squeezed.ty, (123 * 1024 - 190 * 1327) * 64);

    auto sheet = Numbered(4, 40);
    Picture target(4, 240);
    Canvas canvas(&target);
    canvas.Fill(0);
    // fy 1024: row for row.
    canvas.PutScaled({0, 186, 4, 221}, *sheet, Rect{0, 3, 4, 38});
    for (int32_t y = 0; y < 35; ++y)
        ASSERT_EQ(At(target, 1, 186 + y), At(*sheet, 1, 3 + y)) << y;
    // fy 1327: destination row Y samples (Y' * 1327 + ty) >> 16.
    canvas.Fill(0);
    canvas.PutScaled({0, 190, 4, 217}, *sheet, Rect{0, 3, 4, 38});
    for (int32_t y = 190; y < 217; ++y) {
        const int32_t v = (64 * y + 32) * 1327 + (3 * 1024 - 190 * 1327) * 64;
        ASSERT_EQ(At(target, 2, y), At(*sheet, 2, v >> 16)) << y;
    }
    EXPECT_EQ(At(target, 2, 189), 0);
    EXPECT_EQ(At(target, 2, 217), 0);
}

TEST(CanvasPutScaled, ClippingCutsWithoutMovingAndZeroSizeDrawsNothing) {
    auto picture = Numbered(2, 2);
    auto target = Filled(4, 4, 0);
    Canvas canvas(target.get());
    canvas.SetClipRect({2, 0, 4, 4});
    canvas.PutScaled({0, 0, 4, 4}, *picture); // each source pixel becomes 2 x 2
    EXPECT_EQ(Pixels(*target),
              (std::vector<Color565>{0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 4, 4, 0, 0, 4, 4}));
    auto untouched = Filled(4, 4, 0);
    Canvas other(untouched.get());
    other.PutScaled({1, 1, 1, 3}, *picture);
    other.PutScaled({1, 1, 3, 1}, *picture);
    EXPECT_EQ(Pixels(*untouched), Pixels(*Filled(4, 4, 0)));
}

TEST(CanvasPutRotated, AngleZeroReproducesThePicture) {
    EXPECT_EQ(RotatedBox(160, 120, 320, 240), (Rect{-41, -81, 361, 321}));
    EXPECT_EQ(RotatedBox(160, 120, 121, 122), (Rect{74, 34, 246, 206}));
    auto picture = Numbered(320, 240);
    Picture target(320, 240);
    Canvas canvas(&target);
    canvas.Fill(0);
    canvas.PutRotated(160, 120, 0.0f, *picture);
    EXPECT_EQ(Pixels(target), Pixels(*picture));
}

TEST(CanvasPutRotated, AnglesThatAreNotFiniteDrawNothing) {
    auto picture = Numbered(4, 4);
    auto target = Filled(8, 8, 0);
    Canvas canvas(target.get());
    for (float angle :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        canvas.PutRotated(4, 4, angle, *picture);
        Picture scratch(3, 3);
        canvas.PutRotatedScaled(4, 4, angle, *picture, scratch);
    }
    EXPECT_EQ(Pixels(*target), Pixels(*Filled(8, 8, 0)));
}

TEST(CanvasPutRotated, QuarterTurnAndUntouchedCorners) {
    // A 2 x 2 picture turned anticlockwise by a quarter about (2, 2).
    auto picture = FromRows(2, {1, 2, 3, 4});
    auto target = Filled(4, 4, 0);
    Canvas canvas(target.get());
    canvas.PutRotated(2, 2, 1.5707964f, *picture);
    // cos is -4.37e-8 -> c = 0; sin(-angle) = -1 -> s = -1024.
    EXPECT_EQ(RotatedMap(2, 2, 1.5707964f, 2, 2).m0, 0);
    EXPECT_EQ(RotatedMap(2, 2, 1.5707964f, 2, 2).m2, -1024);
    EXPECT_EQ(Pixels(*target), (std::vector<Color565>{0, 0, 0, 0, //
                                                      0, 2, 4, 0, //
                                                      0, 1, 3, 0, //
                                                      0, 0, 0, 0}));
}

TEST(CanvasPutRotated, KeyedLeavesKeyColourAndScaledUsesScratch) {
    auto picture = FromRows(2, {7, 0, 0, 7});
    picture->colorKey = 0;
    auto target = Filled(4, 4, 9);
    Canvas canvas(target.get());
    canvas.PutRotated(2, 2, 0.0f, *picture);
    EXPECT_EQ(Pixels(*target),
              (std::vector<Color565>{9, 9, 9, 9, 9, 7, 9, 9, 9, 9, 7, 9, 9, 9, 9, 9}));

    // Stretched 2x2 -> 4x4 into the scratch, then drawn unturned about (2, 2).
    Picture scratch(4, 4);
    auto again = Filled(4, 4, 9);
    canvas.SetTarget(again.get());
    canvas.PutRotatedScaled(2, 2, 0.0f, *picture, scratch);
    EXPECT_EQ(scratch.colorKey, 0);
    EXPECT_EQ(canvas.Target(), again.get());
    EXPECT_EQ(Pixels(*again),
              (std::vector<Color565>{7, 7, 9, 9, 7, 7, 9, 9, 9, 9, 7, 7, 9, 9, 7, 7}));
}

TEST(CanvasPutMasked, WeightsAndClipIgnoringTheKey) {
    auto picture = FromRows(3, {0xFFFF, 0xFFFF, 0xFFFF});
    picture->colorKey = 0xFFFF; // ignored
    auto mask = FromRows(3, {0xFFFF, 0x0000, 0xFFFF});
    auto target = Filled(3, 1, 0);
    Canvas canvas(target.get());
    canvas.PutMasked(-1, 0, *picture, *mask); // the source moves with the clip
    EXPECT_EQ(Pixels(*target), (std::vector<Color565>{0, 0xF7BE, 0}));
}

TEST(Canvas, EmptyClipDrawsNothing) {
    auto target = Filled(4, 4, 0);
    Canvas canvas(target.get());
    canvas.SetClipRect({10, 10, 20, 20});
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());
    auto picture = Filled(2, 2, 5);
    canvas.Put(0, 0, *picture);
    canvas.PutScaled({0, 0, 4, 4}, *picture);
    canvas.PutRotated(2, 2, 0.5f, *picture);
    canvas.Box(0, 0, 4, 4, 5);
    canvas.HSpan(0, 0, 4, 5);
    canvas.VSpan(0, 0, 4, 5);
    canvas.Segment(0, 0, 3, 2, 5);
    canvas.Circle(2, 2, 1, 5);
    const Point triangle[] = {{0, 0}, {3, 3}, {0, 3}};
    canvas.SolidPolygon(triangle, 3, 5);
    EXPECT_EQ(Pixels(*target), Pixels(*Filled(4, 4, 0)));
    canvas.Plot(1, 1, 5); // the clip is not consulted
    canvas.Fill(6);       // neither
    EXPECT_EQ(Pixels(*target), Pixels(*Filled(4, 4, 6)));
}
