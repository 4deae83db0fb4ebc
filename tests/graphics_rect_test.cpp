// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/geometry.h"

#include <gtest/gtest.h>

using framework::Point;
using framework::Rect;

TEST(Rect, IsEmptyWhenRightOrBottomDoNotPassLeftOrTop) {
    EXPECT_FALSE((Rect{0, 0, 1, 1}.IsEmpty()));
    EXPECT_TRUE((Rect{0, 0, 0, 5}.IsEmpty()));
    EXPECT_TRUE((Rect{0, 0, 5, 0}.IsEmpty()));
    EXPECT_TRUE((Rect{5, 5, 2, 9}.IsEmpty()));
}

struct PairCase {
    const char* name;
    Rect a, b, intersection, union_;
};

TEST(Rect, IntersectAndUniteTable) {
    const PairCase cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}},
        {"nested", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"disjoint", {0, 0, 2, 2}, {5, 6, 7, 8}, {5, 6, 2, 2}, {0, 0, 7, 8}},
        {"inverted", {4, 4, 1, 1}, {0, 0, 10, 10}, {4, 4, 1, 1}, {0, 0, 10, 10}},
    };
    for (const PairCase& c : cases) {
        Rect i = c.a;
        i.Intersect(c.b);
        EXPECT_EQ(i, c.intersection) << c.name;
        Rect u = c.a;
        u.Unite(c.b);
        EXPECT_EQ(u, c.union_) << c.name;
    }
    Rect touching{0, 0, 10, 10};
    touching.Intersect({10, 0, 20, 10});
    EXPECT_TRUE(touching.IsEmpty());
}

TEST(Rect, IncludeMovesOneEdgePerAxis) {
    struct Case {
        Point p;
        Rect expected;
    };
    const Case cases[] = {
        {{5, 5}, {2, 3, 8, 9}},  // inside: unchanged
        {{8, 9}, {2, 3, 9, 10}}, // x = right gives right + 1
        {{1, 2}, {1, 2, 8, 9}},  // before: only left and top move
        {{20, 0}, {2, 0, 21, 9}},
    };
    for (const Case& c : cases) {
        Rect r{2, 3, 8, 9};
        r.Include(c.p);
        EXPECT_EQ(r, c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST(Rect, SizesBeyondThe32BitRangeWrapToNoArea) {
    const Rect wide{-2000000000, 0, 2000000000, 1};
    EXPECT_EQ(wide.Width(), static_cast<int32_t>(4000000000u)); // negative: no area
    EXPECT_LT(wide.Width(), 0);
    const Rect high{0, INT32_MIN, 1, INT32_MAX};
    EXPECT_EQ(high.Height(), -1);
}
