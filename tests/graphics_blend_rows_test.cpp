#include "framework/graphics/blend_rows.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace framework;

// The row forms (eight lanes at once where the processor allows, and the
// pixel-by-pixel forms used elsewhere) against blendPixel per pixel, at every
// opacity and over random pixels; 37 pixels per row leave a tail of 5.
namespace {

constexpr int32_t RowLength = 37;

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

} // namespace

TEST(BlendRows, RowsEqualTheRulePerPixel) {
    ForSampledRows([](int32_t a, const Rows& rows) {
        std::vector<Color565> expected(RowLength);
        for (int32_t k = 0; k < RowLength; ++k)
            expected[k] = blendPixel(rows.s[k], rows.d[k], a);
        auto fast = rows.d;
        blend_rows::Row(fast.data(), rows.s.data(), RowLength, a);
        ASSERT_EQ(fast, expected) << a;
        auto portable = rows.d;
        blend_rows::RowPortable(portable.data(), rows.s.data(), RowLength, a);
        ASSERT_EQ(portable, expected) << a;
    });
}

TEST(BlendRows, KeyedRowsSkipTheKey) {
    ForSampledRows([](int32_t a, Rows rows) {
        const Color565 key = rows.s[1];
        rows.s[7] = key;
        std::vector<Color565> expected(RowLength);
        for (int32_t k = 0; k < RowLength; ++k)
            expected[k] = rows.s[k] == key ? rows.d[k] : blendPixel(rows.s[k], rows.d[k], a);
        auto fast = rows.d;
        blend_rows::KeyedRow(fast.data(), rows.s.data(), RowLength, key, a);
        ASSERT_EQ(fast, expected) << a;
        auto portable = rows.d;
        blend_rows::KeyedRowPortable(portable.data(), rows.s.data(), RowLength, key, a);
        ASSERT_EQ(portable, expected) << a;
    });
}

TEST(BlendRows, ColourRowsEqualTheRulePerPixel) {
    ForSampledRows([](int32_t a, const Rows& rows) {
        const Color565 c = rows.s[0];
        std::vector<Color565> expected(RowLength);
        for (int32_t k = 0; k < RowLength; ++k)
            expected[k] = blendPixel(c, rows.d[k], a);
        auto fast = rows.d;
        blend_rows::ColourRow(fast.data(), RowLength, c, a);
        ASSERT_EQ(fast, expected) << a;
        auto portable = rows.d;
        blend_rows::ColourRowPortable(portable.data(), RowLength, c, a);
        ASSERT_EQ(portable, expected) << a;
    });
}
