// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/blend_rows.h"
#include "lane_forms.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace framework;

// The row forms (sixteen AVX2 lanes where the processor has them, eight SSE2
// lanes, and the pixel-by-pixel forms used elsewhere) against blendPixel per
// pixel, at every opacity and over random pixels.
namespace {

constexpr int32_t RowLength = 45; // 2 x 16 + 8 + 5: every lane width and a tail

std::vector<Color565> RandomRow(std::mt19937& random) {
    std::vector<Color565> row(RowLength);
    for (auto& p : row)
        p = static_cast<Color565>(random());
    return row;
}

struct Rows {
    std::vector<Color565> s, d;
};

// Every opacity, with random rows and the extreme pixels mixed in.
template <class Check> void ForSampledRows(Check check) {
    std::mt19937 random(4242);
    const Color565 edges[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xF81F, 0x0820, 0x8410};
    for (int32_t a = 0; a < 256; ++a)
        for (int i = 0; i < 60; ++i) {
            Rows rows{RandomRow(random), RandomRow(random)};
            for (int32_t k = 0; k < RowLength; k += 3) {
                rows.s[k] = edges[random() % 8];
                rows.d[k] = edges[random() % 8];
            }
            check(a, rows);
        }
}

using lane_forms::LaneForms;
using lane_forms::Lanes;

// The AVX2 lanes' count where compiled in (the form is only run where the
// processor has them).
#if defined(TESSALY_AVX2_FORMS)
#define AVX2_OR_NONE(call) call
#else
#define AVX2_OR_NONE(call) 0
#endif

void RunRow(Lanes form, Color565* d, const Color565* s, int32_t n, int32_t a) {
    lane_forms::Run(
        form, [&] { blend_rows::Row(d, s, n, a); }, [&] { blend_rows::RowBaseline(d, s, n, a); },
        [&] { return AVX2_OR_NONE(blend_rows::RowAvx2(d, s, n, a)); },
        [&](int32_t k) { blend_rows::RowPortable(d + k, s + k, n - k, a); });
}

void RunKeyedRow(Lanes form, Color565* d, const Color565* s, int32_t n, Color565 key, int32_t a) {
    lane_forms::Run(
        form, [&] { blend_rows::KeyedRow(d, s, n, key, a); },
        [&] { blend_rows::KeyedRowBaseline(d, s, n, key, a); },
        [&] { return AVX2_OR_NONE(blend_rows::KeyedRowAvx2(d, s, n, key, a)); },
        [&](int32_t k) { blend_rows::KeyedRowPortable(d + k, s + k, n - k, key, a); });
}

void RunColourRow(Lanes form, Color565* d, int32_t n, Color565 c, int32_t a) {
    lane_forms::Run(
        form, [&] { blend_rows::ColourRow(d, n, c, a); },
        [&] { blend_rows::ColourRowBaseline(d, n, c, a); },
        [&] { return AVX2_OR_NONE(blend_rows::ColourRowAvx2(d, n, c, a)); },
        [&](int32_t k) { blend_rows::ColourRowPortable(d + k, n - k, c, a); });
}

} // namespace

TEST(BlendRows, Avx2FormsAreCheckedWhereTheProcessorHasThem) {
    if (!cpu_features::HasAvx2())
        GTEST_SKIP() << "no AVX2 on this processor: the sixteen-lane forms are not checked";
    EXPECT_EQ(LaneForms().back(), Lanes::Avx2);
}

TEST(BlendRows, RowsEqualTheRulePerPixel) {
    ForSampledRows([](int32_t a, const Rows& rows) {
        std::vector<Color565> expected(RowLength);
        for (int32_t k = 0; k < RowLength; ++k)
            expected[k] = blendPixel(rows.s[k], rows.d[k], a);
        for (const Lanes form : LaneForms()) {
            auto row = rows.d;
            RunRow(form, row.data(), rows.s.data(), RowLength, a);
            ASSERT_EQ(row, expected) << a << " form " << static_cast<int>(form);
        }
    });
}

TEST(BlendRows, KeyedRowsSkipTheKey) {
    ForSampledRows([](int32_t a, Rows rows) {
        const Color565 key = rows.s[1];
        rows.s[7] = key;
        std::vector<Color565> expected(RowLength);
        for (int32_t k = 0; k < RowLength; ++k)
            expected[k] = rows.s[k] == key ? rows.d[k] : blendPixel(rows.s[k], rows.d[k], a);
        for (const Lanes form : LaneForms()) {
            auto row = rows.d;
            RunKeyedRow(form, row.data(), rows.s.data(), RowLength, key, a);
            ASSERT_EQ(row, expected) << a << " form " << static_cast<int>(form);
        }
    });
}

TEST(BlendRows, ColourRowsEqualTheRulePerPixel) {
    ForSampledRows([](int32_t a, const Rows& rows) {
        const Color565 c = rows.s[0];
        std::vector<Color565> expected(RowLength);
        for (int32_t k = 0; k < RowLength; ++k)
            expected[k] = blendPixel(c, rows.d[k], a);
        for (const Lanes form : LaneForms()) {
            auto row = rows.d;
            RunColourRow(form, row.data(), RowLength, c, a);
            ASSERT_EQ(row, expected) << a << " form " << static_cast<int>(form);
        }
    });
}
