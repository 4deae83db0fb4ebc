// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/canvas.h"
#include "graphics_test_support.h"

#include <gtest/gtest.h>
#include <string>

using namespace framework;
using namespace graphics_test;

namespace {

// The picture as rows of characters: '.' for 0, '#' for 1, '2' for 2 ...
std::vector<std::string> Rows(const Picture& p) {
    std::vector<std::string> rows;
    for (uint32_t y = 0; y < p.Height(); ++y) {
        std::string row;
        for (uint32_t x = 0; x < p.Width(); ++x) {
            const Color565 v = At(p, static_cast<int32_t>(x), static_cast<int32_t>(y));
            row += v == 0 ? '.' : v == 1 ? '#' : static_cast<char>('0' + v);
        }
        rows.push_back(row);
    }
    return rows;
}

// Draws with a blend op that adds: every write of colour 1 over d gives d + 1,
// so a pixel written twice reads 2.
class Counter final : public PixelFilter {
  public:
    Color565 Combine(Color565, Color565 d) override { return static_cast<Color565>(d + 1); }
};

struct CountingCanvas {
    explicit CountingCanvas(uint32_t w, uint32_t h)
        : target(Filled(w, h, 0)), canvas(target.get()) {
        canvas.SetFilter(&counter);
    }
    std::unique_ptr<Picture> target;
    Counter counter;
    Canvas canvas;
};

} // namespace

TEST(CanvasSegment, StraightSegmentsCoverDeltaPixelsOthersBothEnds) {
    const struct {
        int32_t x1, y1, x2, y2;
        std::vector<std::string> expected;
    } cases[] = {
        {1, 1, 5, 1, {"......", ".####.", "......", "......"}},
        {5, 1, 1, 1, {"......", ".####.", "......", "......"}},
        {2, 3, 2, 0, {"..#...", "..#...", "..#...", "......"}},
        {3, 3, 3, 3, {"......", "......", "......", "......"}},
        // Drawn from both ends: A takes (1,1) (2,1) (3,1), B (5,2) (4,2).
        {1, 1, 5, 2, {"......", ".###..", "....##", "......"}},
        {0, 0, 3, 3, {"#.....", ".#....", "..#...", "...#.."}},
    };
    for (const auto& c : cases) {
        CountingCanvas t(6, 4);
        t.canvas.Segment(c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(Rows(*t.target), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(CanvasSegment, TenAndElevenPixels) {
    CountingCanvas t(30, 10);
    t.canvas.Segment(10, 5, 20, 5, 1);
    t.canvas.Segment(10, 7, 20, 8, 1);
    int row5 = 0, rows78 = 0;
    for (int32_t x = 0; x < 30; ++x) {
        row5 += At(*t.target, x, 5);
        rows78 += At(*t.target, x, 7) + At(*t.target, x, 8);
    }
    EXPECT_EQ(row5, 10);
    EXPECT_EQ(At(*t.target, 10, 5), 1);
    EXPECT_EQ(At(*t.target, 20, 5), 0);
    EXPECT_EQ(rows78, 11);
    EXPECT_EQ(At(*t.target, 10, 7), 1);
    EXPECT_EQ(At(*t.target, 20, 8), 1);
}

TEST(CanvasSegment, OutcodeClippingKeepsTheLine) {
    // Clipped against (2, 1)-(6, 5) inclusive-exclusive: the crossings are
    // computed with truncating divisions and the rest drawn as usual.
    CountingCanvas clipped(8, 6);
    clipped.canvas.SetClipRect({2, 1, 6, 5});
    clipped.canvas.Segment(0, 0, 7, 5, 1);
    // End 1 to x = 2: y = 0 + 5 * 2 / 7 = 1; then end 2, from the moved end 1,
    // to x = 5: y = 1 + 4 * 3 / 5 = 3. The segment (2,1)-(5,3) is then drawn.
    EXPECT_EQ(Rows(*clipped.target), (std::vector<std::string>{
                                         "........",
                                         "..#.....",
                                         "...##...",
                                         ".....#..",
                                         "........",
                                         "........",
                                     }));
    CountingCanvas outside(8, 6);
    outside.canvas.SetClipRect({2, 1, 6, 5});
    outside.canvas.Segment(0, 0, 1, 5, 1); // both ends left of the clip
    outside.canvas.Segment(7, 0, 0, 1, 1); // crosses above it
    EXPECT_EQ(Rows(*outside.target), Rows(*Filled(8, 6, 0)));
}

TEST(CanvasSpans, ClipBothEnds) {
    CountingCanvas t(6, 3);
    t.canvas.HSpan(-5, 0, 10, 1); // x = 0 to 4
    t.canvas.HSpan(4, 1, 10, 1);  // x = 4, 5
    t.canvas.HSpan(0, 3, 10, 1);  // below the clip
    t.canvas.VSpan(0, -1, 3, 1);  // y = 0, 1
    t.canvas.HSpan(2, 2, 0, 1);   // empty
    EXPECT_EQ(Rows(*t.target), (std::vector<std::string>{"2####.", "#...##", "......"}));
}

TEST(CanvasFrame, BorderOnTheOutermostPixels) {
    CountingCanvas t(6, 5);
    t.canvas.Frame(0, 0, 6, 4, 1);
    t.canvas.Frame(Rect{1, 4, 5, 5}, 1); // height 1: its row twice
    EXPECT_EQ(Rows(*t.target), (std::vector<std::string>{
                                   "######",
                                   "#....#",
                                   "#....#",
                                   "######",
                                   ".2222.",
                               }));
}

TEST(CanvasBox, ClippedFill) {
    CountingCanvas t(4, 3);
    t.canvas.SetClipRect({1, 0, 4, 2});
    t.canvas.Box(0, 1, 3, 9, 1);
    t.canvas.Box(Rect{3, 0, 9, 1}, 1);
    EXPECT_EQ(Rows(*t.target), (std::vector<std::string>{"...#", ".##.", "...."}));
}

TEST(CanvasPolygon, TriangleRowsAndClosingEdge) {
    CountingCanvas t(12, 12);
    const Point triangle[] = {{0, 0}, {10, 10}, {0, 10}};
    t.canvas.SolidPolygon(triangle, 3, 1);
    // Rows 1 to 9 only, each from x = 0 up to (not including) the diagonal.
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x)
            ASSERT_EQ(At(*t.target, x, y), (y >= 1 && y <= 9 && x < y) ? 1 : 0) << x << "," << y;

    CountingCanvas small(4, 3);
    const Point one[] = {{2, 1}};
    small.canvas.SolidPolygon(one, 1, 1);
    const Point two[] = {{0, 2}, {3, 2}};
    small.canvas.SolidPolygon(two, 2, 1);
    small.canvas.SolidPolygon(two, 0, 1);
    EXPECT_EQ(Rows(*small.target), (std::vector<std::string>{"....", "..#.", "###."}));
}

TEST(CanvasPolygon, OffTargetRowsAreDropped) {
    CountingCanvas t(6, 4);
    const Point quad[] = {{1, -3}, {5, -3}, {5, 9}, {1, 9}};
    t.canvas.SolidPolygon(quad, 4, 1);
    EXPECT_EQ(Rows(*t.target), (std::vector<std::string>(4, ".####.")));
}

TEST(CanvasPolygon, EdgesAcrossTheWhole32BitRangeWalkOnlyTheTargetRows) {
    // Edges of 2^32 rows: walked row by row they took seconds; only the
    // target's rows are walked, with the same fixed-point steps.
    CountingCanvas t(6, 4);
    const Point quad[] = {{1, INT32_MIN}, {5, INT32_MIN}, {5, INT32_MAX}, {1, INT32_MAX}};
    t.canvas.SolidPolygon(quad, 4, 1);
    EXPECT_EQ(Rows(*t.target), (std::vector<std::string>(4, ".####.")));

    // Slanted edges entering from far above cross the target's rows where
    // stepping row by row puts them: the same triangle moved 65536 rows down
    // on a tall target draws the same rows.
    CountingCanvas slant(8, 3);
    const Point tri[] = {{-65536, -65536}, {4, 2}, {0, 2}};
    slant.canvas.SolidPolygon(tri, 3, 1);
    CountingCanvas reference(8, 65539);
    const Point moved[] = {{-65536, 0}, {4, 65538}, {0, 65538}};
    reference.canvas.SolidPolygon(moved, 3, 1);
    int32_t drawn = 0;
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            EXPECT_EQ(At(*slant.target, x, y), At(*reference.target, x, y + 65536))
                << x << "," << y;
            drawn += At(*slant.target, x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST(CanvasFilter, WithoutAFilterNothingIsDrawn) {
    auto target = Filled(6, 4, 7);
    auto source = Filled(3, 3, 9);
    Canvas canvas(target.get());
    canvas.SetFilter(nullptr);
    canvas.Box(0, 0, 6, 4, 1);
    canvas.Segment(0, 0, 5, 3, 1);
    const Point tri[] = {{0, 0}, {5, 3}, {0, 3}};
    canvas.SolidPolygon(tri, 3, 1);
    canvas.Put(1, 1, *source);
    canvas.Fill(1);
    EXPECT_EQ(Pixels(*target), Pixels(*Filled(6, 4, 7)));
}

TEST(CanvasPolyline, ClosesTheChain) {
    CountingCanvas t(5, 4);
    const Point points[] = {{0, 0}, {4, 0}, {4, 3}};
    t.canvas.Polyline(points, 3, 1);
    // (0,0)-(4,0): x 0..3; (4,0)-(4,3): y 0..2; closing (0,0)-(4,3): both
    // ends, A through (1,1) and (2,1), B through (3,2).
    EXPECT_EQ(Rows(*t.target), (std::vector<std::string>{"2####", ".##.#", "...##", "....#"}));
}

// The outline's points as the midpoint steps make them, walked one by one.
std::vector<Point> OutlineWalked(Point c, int64_t r) {
    std::vector<Point> points;
    int64_t x = 0, y = r, e = 3 - 2 * r;
    auto eight = [&](bool all) {
        const int64_t p[8][2] = {{c.x - x, c.y - y}, {c.x + x, c.y - y}, {c.x - x, c.y + y},
                                 {c.x + x, c.y + y}, {c.x - y, c.y - x}, {c.x + y, c.y - x},
                                 {c.x - y, c.y + x}, {c.x + y, c.y + x}};
        for (int k = 0; k < (all ? 8 : 4); ++k)
            points.push_back({static_cast<int32_t>(p[k][0]), static_cast<int32_t>(p[k][1])});
    };
    for (; x < y; ++x) {
        eight(true);
        e += e < 0 ? 4 * x + 6 : 4 * (x - y--) + 10;
    }
    if (x == y)
        eight(false);
    return points;
}

TEST(CanvasCircle, HugeCirclesThroughASmallTargetJumpToItAndDrawTheSamePixels) {
    // The target sits on the outline, far from the centre: the steps that
    // cannot reach it are jumped over, the pixels are those of the walk.
    const struct {
        Point centre;
        int32_t radius;
    } cases[] = {{{-3000, 5}, 3004}, {{7, -20000}, 20003}, {{-70000, -70000}, 99003}, {{20, 6}, 9}};
    for (const auto& c : cases) {
        CountingCanvas t(16, 12);
        t.canvas.Circle(c.centre.x, c.centre.y, c.radius, 1);
        auto expected = Filled(16, 12, 0);
        for (const Point& p : OutlineWalked(c.centre, c.radius))
            if (p.x >= 0 && p.x < 16 && p.y >= 0 && p.y < 12)
                ++*expected->Buffer()->At(p.x, p.y);
        EXPECT_EQ(Rows(*t.target), Rows(*expected)) << c.radius;
        EXPECT_NE(Rows(*t.target), Rows(*Filled(16, 12, 0))) << c.radius;
    }
    // Radii of the whole 32-bit range end at once (walked, 1.5e9 steps).
    CountingCanvas big(16, 12);
    big.canvas.Circle(INT32_MIN / 2, 0, INT32_MAX, 1);
    big.canvas.Circle(0, -INT32_MAX + 5, INT32_MAX, 1);
}

TEST(CanvasCircle, TestedAndUntestedPrimitivesAndRejection) {
    const struct {
        int32_t cx;
        std::vector<std::string> expected;
    } cases[] = {
        {2, {"..2...", ".2.2..", "..2...", "......"}},  // cx - r = clip.left: untested
        {1, {".2....", "2.2...", ".2....", "......"}},  // touches the left edge
        {0, {"2.....", ".2....", "2.....", "......"}},  // cx - r = clip.left - 1: tested
        {-2, {"......", "......", "......", "......"}}, // cx + r < clip.left
    };
    for (const auto& c : cases) {
        CountingCanvas t(6, 4);
        t.canvas.SetClipRect({c.cx == 2 ? 1 : 0, 0, 6, 4});
        t.canvas.Circle(c.cx, 1, 1, 1);
        EXPECT_EQ(Rows(*t.target), c.expected) << c.cx;
    }
}

TEST(CanvasPlot, InsideTheTargetOnlyAndPixelAt) {
    auto target = Filled(3, 2, 0);
    Canvas canvas(target.get());
    canvas.SetClipRect({0, 0, 1, 1});
    canvas.Plot(3, 0, 7);
    canvas.Plot(-1, 0, 7);
    canvas.Plot(0, 2, 7);
    canvas.Plot(2, 1, 7); // outside the clip, inside the target
    EXPECT_EQ(Pixels(*target), (std::vector<Color565>{0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(canvas.PixelAt(2, 1), 7);
}
