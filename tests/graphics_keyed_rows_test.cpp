// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/keyed_rows.h"
#include "framework/graphics/map_samples.h"
#include "framework/graphics/opaque_op.h"
#include "framework/graphics/picture.h"
#include "lane_forms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace framework;

// The opaque keyed rows (sixteen AVX2 lanes where the processor has them,
// eight SSE2 lanes, pixel by pixel) against the rule d[k] := s[k] unless s[k]
// is the key, on keys at random, in runs, on the blocks' edges, all and none
// keyed, for every row width up to a few blocks, the destination starting
// anywhere against the lanes' alignment.
namespace {

constexpr Color565 Key = 0xF81F;

using lane_forms::LaneForms;
using lane_forms::Lanes;

void RunRow(Lanes form, Color565* d, const Color565* s, int32_t n) {
    lane_forms::Run(
        form, [&] { keyed_rows::CopyRow(d, s, n, Key); },
        [&] { keyed_rows::CopyRowBaseline(d, s, n, Key); },
        [&] {
#if defined(TESSALY_AVX2_FORMS)
            return keyed_rows::CopyRowAvx2(d, s, n, Key);
#else
            return 0;
#endif
        },
        [&](int32_t k) { keyed_rows::CopyRowPortable(d + k, s + k, n - k, Key); });
}

// Where a source row of length n has the key.
using Layout = bool (*)(std::mt19937& random, int32_t k, int32_t n);

struct Case {
    const char* name;
    Layout keyed;
};

const Case Cases[] = {
    {"at random", [](std::mt19937& r, int32_t, int32_t) { return r() % 10 < 3; }},
    {"none", [](std::mt19937&, int32_t, int32_t) { return false; }},
    {"all", [](std::mt19937&, int32_t, int32_t) { return true; }},
    // Runs starting and ending one before, on and one after the blocks' edges.
    {"runs on block edges", [](std::mt19937&, int32_t k, int32_t) { return (k + 1) % 32 < 17; }},
    {"runs off block edges", [](std::mt19937&, int32_t k, int32_t) { return (k + 3) % 24 >= 9; }},
    {"one middle region",
     [](std::mt19937&, int32_t k, int32_t n) { return k >= n / 4 && k < n - n / 5; }},
    {"the last pixel only", [](std::mt19937&, int32_t k, int32_t n) { return k == n - 1; }},
    {"all but the first", [](std::mt19937&, int32_t k, int32_t) { return k != 0; }},
};

} // namespace

TEST(KeyedRows, Avx2FormIsCheckedWhereTheProcessorHasIt) {
    if (!cpu_features::HasAvx2())
        GTEST_SKIP() << "no AVX2 on this processor: the sixteen-lane form is not checked";
    EXPECT_EQ(LaneForms().back(), Lanes::Avx2);
}

TEST(KeyedRows, EqualTheRulePerPixel) {
    std::mt19937 random(77);
    for (const Case& c : Cases)
        for (int32_t n = 1; n <= 70; ++n)
            for (int i = 0; i < 8; ++i) {
                std::vector<Color565> s(n), d(n);
                for (int32_t k = 0; k < n; ++k) {
                    d[k] = static_cast<Color565>(random());
                    s[k] = c.keyed(random, k, n) ? Key : static_cast<Color565>(random());
                    if (s[k] != Key && random() % 8 == 0)
                        s[k] = Key ^ 0x0020; // a near miss of the key is a pixel
                }
                std::vector<Color565> expected(n);
                for (int32_t k = 0; k < n; ++k)
                    expected[k] = s[k] == Key ? d[k] : s[k];
                // Starts all over the 32-byte alignment the lanes seek.
                const int32_t offset = i * 2 + static_cast<int32_t>(random() % 2);
                for (const Lanes form : LaneForms()) {
                    std::vector<Color565> memory(n + 16);
                    Color565* row = memory.data() + offset;
                    std::copy(d.begin(), d.end(), row);
                    RunRow(form, row, s.data(), n);
                    ASSERT_EQ(std::vector<Color565>(row, row + n), expected)
                        << c.name << " width " << n << " form " << static_cast<int>(form)
                        << " offset " << offset;
                }
            }
}

// The keyed mapped read skips eight samples all keyed and stores eight with
// none keyed: a source keyed in blocks, read along rows at scales that make
// runs of every kind, against the samples read one by one.
TEST(KeyedRows, MappedReadSkipsAndStoresBlocksExactly) {
    constexpr uint32_t W = 64, H = 8;
    std::mt19937 random(31);
    std::vector<Color565> memory(W * H);
    for (uint32_t y = 0; y < H; ++y)
        for (uint32_t x = 0; x < W; ++x)
            memory[y * W + x] = (x / 13 + y) % 2 ? Key : static_cast<Color565>(random() | 1u);
    const map_samples::Source src{reinterpret_cast<const uint8_t*>(memory.data()), W * 2, W, H};
    for (int i = 0; i < 400; ++i) {
        const int32_t count = 1 + static_cast<int32_t>(random() % 48); // 48 x 1.25 < W
        const uint32_t stepU = (1u << 14) + random() % (1u << 16);     // a quarter to 1.25 pixels
        const uint32_t u0 = random() % ((W << 16) - stepU * static_cast<uint32_t>(count - 1));
        const uint32_t v0 = random() % (H << 16);
        std::vector<Color565> out(count), expected(count);
        for (int32_t k = 0; k < count; ++k)
            out[k] = expected[k] = static_cast<Color565>(random());
        map_samples::ReadKeyed(out.data(), count, u0, v0, stepU, 0, src, Key);
        for (int32_t k = 0; k < count; ++k) {
            Color565 sample;
            map_samples::ReadPortable(&sample, 1, u0 + static_cast<uint32_t>(k) * stepU, v0, stepU,
                                      0, src);
            if (sample != Key)
                expected[k] = sample;
        }
        ASSERT_EQ(out, expected) << i;
    }
}

// The opaque keyed put takes whole rows with nothing between them as one long
// row, other rectangles row by row: both against the rule, keys in a region.
TEST(KeyedRows, OpaqueKeyedPutsWholeAndPartPictures) {
    std::mt19937 random(9);
    Picture src(64, 12), before(64, 12);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const bool keyed = (x >= 10 && x < 50 && y >= 3 && y < 9) || random() % 7 == 0;
            *src.Buffer()->At(x, y) = keyed ? Key : static_cast<Color565>(random() | 1u);
            *before.Buffer()->At(x, y) = static_cast<Color565>(random());
        }
    const Rect parts[] = {{0, 0, 64, 12}, {5, 1, 60, 11}, {0, 2, 64, 5}};
    for (const Rect& part : parts) {
        Picture dst(64, 12);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 64; ++x)
                *dst.Buffer()->At(x, y) = *before.Buffer()->At(x, y);
        OpaqueOp::Shared().PutKeyed(*dst.Buffer(), {0, 0}, *src.Buffer(), part, Key);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                Color565 expected = *before.Buffer()->At(x, y);
                if (x < part.Width() && y < part.Height()) {
                    const Color565 p = *src.Buffer()->At(part.left + x, part.top + y);
                    if (p != Key)
                        expected = p;
                }
                ASSERT_EQ(*dst.Buffer()->At(x, y), expected) << x << "," << y;
            }
    }
}
