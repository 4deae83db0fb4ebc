// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/blend_op.h"
#include "framework/graphics/filter_op.h"
#include "framework/graphics/opaque_op.h"
#include "graphics_test_support.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

using namespace framework;
using namespace graphics_test;

TEST(BlendPixel, KnownValues) {
    const struct {
        Color565 s, d;
        int32_t a;
        Color565 expected;
    } cases[] = {
        {0xFFFF, 0x0000, 128, 0x7BEF}, {0xFFFF, 0x0000, 251, 0xF7BE},
        {0x0000, 0xFFFF, 8, 0xF7BE}, // the blue borrow reaches red
        {0x1234, 0xABCD, 0, 0xABCD},   {0xFFFF, 0x1234, 0, 0x1234},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blendPixel(c.s, c.d, c.a), c.expected)
            << std::hex << c.s << " " << c.d << " " << std::dec << c.a;
}

// The rule written out with floor division, independent of shift behaviour.
static Color565 ReferenceBlend(uint32_t s, uint32_t d, int64_t a) {
    auto floorDiv = [](int64_t n, int64_t m) { return n >= 0 ? n / m : -((-n + m - 1) / m); };
    const int64_t rb =
        int64_t(d & 0xF81F) + floorDiv((int64_t(s & 0xF81F) - (d & 0xF81F)) * (a / 8), 32);
    const int64_t g =
        int64_t(d & 0x07E0) + floorDiv((int64_t(s & 0x07E0) - (d & 0x07E0)) * (a / 4), 64);
    return static_cast<Color565>((uint64_t(rb) & 0xF81F) | (uint64_t(g) & 0x07E0));
}

TEST(BlendPixel, MatchesTheRuleOverSampledInputs) {
    std::mt19937 random(12345);
    for (int i = 0; i < 200000; ++i) {
        const auto s = static_cast<Color565>(random());
        const auto d = static_cast<Color565>(random());
        const auto a = static_cast<int32_t>(random() % 252);
        ASSERT_EQ(blendPixel(s, d, a), ReferenceBlend(s, d, a)) << s << " " << d << " " << a;
    }
}

TEST(BlendPixel, SixteenBitLanesGiveTheSameResult) {
    std::mt19937 random(777);
    for (int i = 0; i < 1000000; ++i) {
        const auto s = static_cast<Color565>(random());
        const auto d = static_cast<Color565>(random());
        const auto a = static_cast<int32_t>(random() % 256);
        ASSERT_EQ(blendPixel16(s, d, a), blendPixel(s, d, a)) << s << " " << d << " " << a;
    }
    const Color565 edges[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xF81F, 0x0820, 0x8410};
    for (Color565 s : edges)
        for (Color565 d : edges)
            for (int32_t a = 0; a < 256; ++a)
                ASSERT_EQ(blendPixel16(s, d, a), blendPixel(s, d, a)) << s << " " << d << " " << a;
}

TEST(MaskBlend, WeightsFromTheMaskGreen) {
    EXPECT_EQ(maskWeight(0xFFFF), 31u);
    EXPECT_EQ(maskWeight(0x0000), 0u);
    EXPECT_EQ(maskWeight(0x07C0), 31u);
    EXPECT_EQ(maskBlend(0xFFFF, 0x0000, 31), 0xF7BE);
    EXPECT_EQ(maskBlend(0x1234, 0x5678, 0), 0x5678);
}

TEST(PixelOpPutMasked, KindsWeighTheMask) {
    auto src = FromRows(3, {0xFFFF, 0xFFFF, 0xFFFF});
    auto mask = FromRows(3, {0x0000, 0xFFFF, 0x0400}); // weights 0, 31, 16
    const Rect whole{0, 0, 3, 1};
    auto opaque = Filled(3, 1, 0);
    OpaqueOp::Shared().PutMasked(*opaque->Buffer(), {0, 0}, *src->Buffer(), *mask->Buffer(), whole);
    EXPECT_EQ(Pixels(*opaque), (std::vector<Color565>{0, 0xF7BE, maskBlend(0xFFFF, 0, 16)}));

    auto blended = Filled(3, 1, 0);
    BlendOp(128).PutMasked(*blended->Buffer(), {0, 0}, *src->Buffer(), *mask->Buffer(), whole);
    EXPECT_EQ(Pixels(*blended),
              (std::vector<Color565>{0, maskBlend(0xFFFF, 0, 15), maskBlend(0xFFFF, 0, 8)}));

    Recorder recorder;
    auto filtered = Filled(3, 1, 0x1111);
    FilterOp(&recorder).PutMasked(*filtered->Buffer(), {0, 0}, *src->Buffer(), *mask->Buffer(),
                                  whole);
    EXPECT_EQ(Pixels(*filtered), (std::vector<Color565>{0x1111, 0x1111, 0x1111}));
    EXPECT_TRUE(recorder.written.empty());
}

// A buffer whose padding bytes are set to a marker, to see who touches them.
static std::unique_ptr<PixelBuffer> Marked(uint32_t w, uint32_t h) {
    auto b = PixelBuffer::Create(w, h);
    std::memset(b->pixels, 0xAB, static_cast<size_t>(b->pitch) * h);
    return b;
}

static bool PaddingIntact(const PixelBuffer& b) {
    for (uint32_t y = 0; y < b.height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(b.At(0, static_cast<int32_t>(y)));
        for (auto k = static_cast<int32_t>(2 * b.width); k < b.pitch; ++k)
            if (row[k] != 0xAB)
                return false;
    }
    return true;
}

static bool AllPixels(const PixelBuffer& b, Color565 c) {
    for (uint32_t y = 0; y < b.height; ++y)
        for (uint32_t x = 0; x < b.width; ++x)
            if (*b.At(static_cast<int32_t>(x), static_cast<int32_t>(y)) != c)
                return false;
    return true;
}

TEST(OpaqueFill, OnlyTheByteFillTouchesTheRowEnds) {
    const struct {
        uint32_t width;
        Color565 colour;
        bool paddingSet; // byte fill: every byte of pitch * height
    } cases[] = {
        {121, 0x0000, true}, {121, 0xFFFF, true},
        {3, 0x4242, true},   {121, 0x1234, false}, // single pixels
        {8, 0x1234, false},  {320, 0x1234, false}, // 8-pixel word stores (no padding there)
        {11, 0xF800, false},
    };
    for (const auto& c : cases) {
        auto b = Marked(c.width, 3);
        OpaqueOp::Shared().Fill(*b, c.colour);
        EXPECT_TRUE(AllPixels(*b, c.colour)) << c.width << " " << c.colour;
        if (c.paddingSet) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(b->pixels);
            for (int32_t k = 0; k < b->pitch * 3; ++k)
                ASSERT_EQ(bytes[k], c.colour & 0xFF) << c.width;
        } else {
            EXPECT_TRUE(PaddingIntact(*b)) << c.width << " " << c.colour;
        }
    }
    // The other kinds fill pixel by pixel and leave the row ends alone.
    auto b = Marked(3, 2);
    BlendOp(128).Fill(*b, 0x0000);
    EXPECT_TRUE(AllPixels(*b, blendPixel(0, 0xABAB, 128)));
    EXPECT_TRUE(PaddingIntact(*b));
}

// Wide stores from a start that is not 4-byte aligned: a wrapped buffer whose
// first pixel sits 2 bytes into the memory; nothing outside its pixels moves.
TEST(OpaqueFill, WordStoresFromAnUnalignedStart) {
    for (uint32_t width : {1u, 5u, 6u}) {
        alignas(8) Color565 memory[40];
        std::fill(std::begin(memory), std::end(memory), Color565{0xABAB});
        PixelBuffer b(width, 3, 16, memory + 1); // rows of 8 pixels
        OpaqueOp::Shared().Fill(b, 0x1234);
        for (int32_t k = 0; k < 40; ++k) {
            const int32_t x = (k - 1) % 8;
            const bool pixel = k >= 1 && k < 25 && x < static_cast<int32_t>(width);
            ASSERT_EQ(memory[k], pixel ? 0x1234 : 0xABAB) << width << " " << k;
        }
    }
}

// Positions of the pixels a primitive writes, in order, through the recorder.
template <class Draw> static std::vector<Point> WriteOrder(uint32_t w, uint32_t h, Draw draw) {
    auto target = Numbered(w, h);
    Recorder recorder;
    FilterOp op(&recorder);
    draw(op, *target->Buffer());
    return Positions(recorder.written, w);
}

TEST(PixelOpSegment, DrawsFromBothEndsEachPixelOnce) {
    using P = std::vector<Point>;
    const struct {
        Point a, b;
        P expected;
    } cases[] = {
        {{0, 0}, {3, 0}, P{{0, 0}, {3, 0}, {1, 0}, {2, 0}}},
        {{0, 0}, {2, 0}, P{{0, 0}, {2, 0}, {1, 0}}},
        {{1, 1}, {1, 1}, P{{1, 1}}},
        {{0, 0}, {0, 3}, P{{0, 0}, {0, 3}, {0, 1}, {0, 2}}},
        {{3, 3}, {0, 0}, P{{3, 3}, {0, 0}, {2, 2}, {1, 1}}},
        // Shallow: e goes -4+2=-2 (straight), then 0 (straight); then A.
        {{0, 0}, {4, 1}, P{{0, 0}, {4, 1}, {1, 0}, {3, 1}, {2, 0}}},
        {{0, 3}, {1, 0}, P{{0, 3}, {1, 0}, {0, 2}, {1, 1}}},
    };
    for (const auto& c : cases) {
        const auto order = WriteOrder(
            5, 5, [&](PixelOp& op, PixelBuffer& dst) { op.Segment(dst, c.a, c.b, 0x1234); });
        EXPECT_EQ(order, c.expected) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
}

TEST(PixelOpCircle, SmallRadiiWriteCoincidingPointsRepeatedly) {
    using P = std::vector<Point>;
    const P radius0{{2, 2}, {2, 2}, {2, 2}, {2, 2}};
    const P radius1{{2, 1}, {2, 1}, {2, 3}, {2, 3}, {1, 2}, {3, 2}, {1, 2}, {3, 2}};
    EXPECT_EQ(WriteOrder(5, 5,
                         [](PixelOp& op, PixelBuffer& d) {
                             op.Circle(d, {2, 2}, 0, 1);
                         }),
              radius0);
    EXPECT_EQ(WriteOrder(5, 5,
                         [](PixelOp& op, PixelBuffer& d) {
                             op.Circle(d, {2, 2}, 1, 1);
                         }),
              radius1);
    EXPECT_TRUE(WriteOrder(5, 5, [](PixelOp& op, PixelBuffer& d) {
                    op.Circle(d, {2, 2}, -1, 1);
                }).empty());
    // Clipped: only the points inside the rectangle, in the same order.
    EXPECT_EQ(WriteOrder(5, 5,
                         [](PixelOp& op, PixelBuffer& d) {
                             op.CircleClipped(d, {2, 2}, 1, 1, Rect{2, 0, 5, 5});
                         }),
              (P{{2, 1}, {2, 1}, {2, 3}, {2, 3}, {3, 2}, {3, 2}}));
}

TEST(PixelOpCircle, BlendMixesTwiceWrittenPointsTwice) {
    auto target = Filled(5, 5, 0);
    BlendOp(128).Circle(*target->Buffer(), {2, 2}, 1, 0xFFFF);
    const Color565 twice = blendPixel(0xFFFF, blendPixel(0xFFFF, 0, 128), 128);
    EXPECT_EQ(At(*target, 2, 1), twice);
    EXPECT_EQ(At(*target, 3, 2), twice);
    EXPECT_EQ(At(*target, 2, 2), 0);
}

TEST(PixelOpPutMapped, IdentityCopiesAndOutsideSamplesAreSkipped) {
    auto src = Numbered(3, 2, 100);
    auto dst = Filled(3, 2, 0);
    OpaqueOp::Shared().PutMapped(*dst->Buffer(), {0, 0, 3, 2}, MapMatrix{}, *src->Buffer());
    EXPECT_EQ(Pixels(*dst), Pixels(*src));

    // Shifted one pixel left: column 0 samples u = -0.5, which is skipped, not wrapped.
    MapMatrix shift;
    shift.tx = -65536;
    auto shifted = Filled(3, 2, 0);
    OpaqueOp::Shared().PutMapped(*shifted->Buffer(), {0, 0, 3, 2}, shift, *src->Buffer());
    EXPECT_EQ(Pixels(*shifted), (std::vector<Color565>{0, 100, 101, 0, 103, 104}));

    auto keyed = Filled(3, 2, 7);
    OpaqueOp::Shared().PutMappedKeyed(*keyed->Buffer(), {0, 0, 3, 2}, MapMatrix{}, *src->Buffer(),
                                      101);
    EXPECT_EQ(Pixels(*keyed), (std::vector<Color565>{100, 7, 102, 103, 104, 105}));
}

TEST(PixelOpPut, KeyedSkipsAndBlendMixes) {
    auto src = FromRows(2, {5, 0, 0, 6});
    auto dst = Filled(2, 2, 9);
    OpaqueOp::Shared().PutKeyed(*dst->Buffer(), {0, 0}, *src->Buffer(), {0, 0, 2, 2}, 0);
    EXPECT_EQ(Pixels(*dst), (std::vector<Color565>{5, 9, 9, 6}));

    auto blended = Filled(2, 2, 0);
    BlendOp(128).PutKeyed(*blended->Buffer(), {0, 0}, *src->Buffer(), {0, 0, 2, 2}, 0);
    EXPECT_EQ(Pixels(*blended),
              (std::vector<Color565>{blendPixel(5, 0, 128), 0, 0, blendPixel(6, 0, 128)}));

    Recorder recorder;
    auto filtered = Numbered(2, 2);
    FilterOp(&recorder).PutKeyed(*filtered->Buffer(), {0, 0}, *src->Buffer(), {0, 0, 2, 2}, 0);
    EXPECT_EQ(recorder.sources, (std::vector<Color565>{5, 6})); // only the written pixels
}

// The mapped put against the rule computed pixel by pixel, on random matrices
// (rotations, scales and wild values whose positions wrap).
TEST(PixelOpPutMapped, MatchesThePerPixelRule) {
    std::mt19937 random(99);
    auto src = Numbered(7, 5, 1000);
    for (int i = 0; i < 400; ++i) {
        MapMatrix m;
        const bool wild = i % 4 == 0;
        auto pick = [&](int32_t range) {
            return static_cast<int32_t>(random() % (2 * range + 1)) - range;
        };
        m.m0 = wild ? static_cast<int32_t>(random()) : pick(2048);
        m.m1 = wild ? static_cast<int32_t>(random()) : pick(2048);
        m.m2 = wild ? static_cast<int32_t>(random()) : pick(2048);
        m.m3 = wild ? static_cast<int32_t>(random()) : pick(2048);
        m.tx = wild ? static_cast<int32_t>(random()) : pick(1 << 20);
        m.ty = wild ? static_cast<int32_t>(random()) : pick(1 << 20);
        auto dst = Filled(12, 9, 0);
        const Rect area{1, 2, 12, 9};
        OpaqueOp::Shared().PutMapped(*dst->Buffer(), area, m, *src->Buffer());
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 12; ++x) {
                Color565 expected = 0;
                const uint32_t xc = static_cast<uint32_t>(x) * 64 + 32;
                const uint32_t yc = static_cast<uint32_t>(y) * 64 + 32;
                const uint32_t u = static_cast<uint32_t>(m.m0) * xc +
                                   static_cast<uint32_t>(m.m2) * yc + static_cast<uint32_t>(m.tx);
                const uint32_t v = static_cast<uint32_t>(m.m1) * xc +
                                   static_cast<uint32_t>(m.m3) * yc + static_cast<uint32_t>(m.ty);
                if (x >= 1 && y >= 2 && (u >> 16) < 7 && (v >> 16) < 5)
                    expected =
                        At(*src, static_cast<int32_t>(u >> 16), static_cast<int32_t>(v >> 16));
                ASSERT_EQ(At(*dst, x, y), expected) << i << " at " << x << "," << y;
            }
    }
}
