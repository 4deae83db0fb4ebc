// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/blend_op.h"
#include "framework/graphics/map_samples.h"
#include "framework/graphics/opaque_op.h"
#include "graphics_test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace framework;
using namespace graphics_test;

// Samples read in blocks (eight lanes where the processor allows, the last
// eight overlapping the ones before) against the same positions read one by
// one, plain and keyed, for pitches up and down the memory.
TEST(MapSamples, BlocksReadWhatSinglePixelsRead) {
    std::mt19937 random(5);
    std::vector<Color565> memory(50 * 40);
    for (auto& p : memory)
        p = static_cast<Color565>(random());
    const map_samples::Source down{reinterpret_cast<const uint8_t*>(memory.data()), 100, 45, 40};
    const map_samples::Source up{reinterpret_cast<const uint8_t*>(memory.data() + 39 * 50), -100,
                                 45, 40};
    for (const auto& src : {down, up})
        for (int i = 0; i < 500; ++i) {
            const int32_t count = 1 + static_cast<int32_t>(random() % 40);
            // A start and step that keep every position of the run inside.
            const uint32_t u0 = random() % (45u << 16), v0 = random() % (40u << 16);
            const uint32_t u1 = random() % (45u << 16), v1 = random() % (40u << 16);
            const auto stepU = static_cast<uint32_t>((int64_t(u1) - u0) / count);
            const auto stepV = static_cast<uint32_t>((int64_t(v1) - v0) / count);
            std::vector<Color565> fast(count), single(count);
            map_samples::Read(fast.data(), count, u0, v0, stepU, stepV, src);
            for (int32_t k = 0; k < count; ++k)
                map_samples::ReadPortable(&single[k], 1, u0 + k * stepU, v0 + k * stepV, stepU,
                                          stepV, src);
            ASSERT_EQ(fast, single) << i;
            // The keyed read keeps the old pixel where the sample is the key.
            const Color565 key = single[random() % count];
            std::vector<Color565> keyed(count), expected(count);
            for (int32_t k = 0; k < count; ++k)
                keyed[k] = expected[k] = static_cast<Color565>(random());
            map_samples::ReadKeyed(keyed.data(), count, u0, v0, stepU, stepV, src, key);
            for (int32_t k = 0; k < count; ++k)
                if (single[k] != key)
                    expected[k] = single[k];
            ASSERT_EQ(keyed, expected) << i;
        }
}

// Turned and keyed puts of every kind against the rule pixel by pixel: rows
// long enough for the block reads and the eight-lane blend.
TEST(MapSamples, KeyedAndBlendedMappedPutsFollowTheRule) {
    std::mt19937 random(17);
    auto src = Numbered(45, 33, 3);
    for (int32_t y = 0; y < 33; y += 2)
        for (int32_t x = y % 3; x < 45; x += 3)
            *src->Buffer()->At(x, y) = 0; // the key
    BlendOp blend(170);
    for (int i = 0; i < 60; ++i) {
        const double angle = (random() % 6283) / 1000.0;
        const auto c = static_cast<int32_t>(std::cos(angle) * 1024);
        const auto s = static_cast<int32_t>(std::sin(angle) * 1024);
        const MapMatrix m{c,
                          -s,
                          s,
                          c,
                          static_cast<int32_t>(random() % (40 << 16)) - (20 << 16),
                          static_cast<int32_t>(random() % (40 << 16)) - (10 << 16)};
        for (int kind = 0; kind < 3; ++kind) {
            auto dst = Numbered(60, 40, 9);
            const Rect area{2, 1, 60, 40};
            PixelOp& op = kind == 2 ? static_cast<PixelOp&>(blend) : OpaqueOp::Shared();
            if (kind == 0)
                op.PutMapped(*dst->Buffer(), area, m, *src->Buffer());
            else
                op.PutMappedKeyed(*dst->Buffer(), area, m, *src->Buffer(), 0);
            auto before = Numbered(60, 40, 9);
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t x = 0; x < 60; ++x) {
                    Color565 expected = At(*before, x, y);
                    const uint32_t xc = static_cast<uint32_t>(x) * 64 + 32;
                    const uint32_t yc = static_cast<uint32_t>(y) * 64 + 32;
                    const uint32_t u = uint32_t(m.m0) * xc + uint32_t(m.m2) * yc + uint32_t(m.tx);
                    const uint32_t v = uint32_t(m.m1) * xc + uint32_t(m.m3) * yc + uint32_t(m.ty);
                    if (x >= 2 && y >= 1 && (u >> 16) < 45 && (v >> 16) < 33) {
                        const Color565 p = At(*src, int32_t(u >> 16), int32_t(v >> 16));
                        if (kind == 0 || p != 0)
                            expected = kind == 2 ? blendPixel(p, expected, 170) : p;
                    }
                    ASSERT_EQ(At(*dst, x, y), expected) << i << " " << kind << " " << x << "," << y;
                }
        }
    }
}
