// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Canvas: segments, frames, polylines, polygons and circles.

#include "framework/graphics/canvas.h"
#include "framework/graphics/wrap32.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace framework {
namespace {

using namespace wrap32;

enum OutCode : int { Left = 1, Right = 2, Above = 4, Below = 8 };

// Position code against the inclusive box clip.left .. clip.right - 1,
// clip.top .. clip.bottom - 1.
int Code(const Rect& clip, int32_t x, int32_t y) {
    int code = 0;
    if (x < clip.left)
        code = Left;
    else if (x >= clip.right)
        code = Right;
    if (y < clip.top)
        code |= Above;
    else if (y >= clip.bottom)
        code |= Below;
    return code;
}

// Where the segment (x1, y1)-(x2, y2) crosses the side that code's first set bit names.
Point Crossing(const Rect& clip, int code, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (code & Left)
        return {clip.left,
                Add32(y1, Div32(Mul32(Sub32(y2, y1), Sub32(clip.left, x1)), Sub32(x2, x1)))};
    if (code & Right) {
        const int32_t x = Sub32(clip.right, 1);
        return {x, Add32(y1, Div32(Mul32(Sub32(y2, y1), Sub32(x, x1)), Sub32(x2, x1)))};
    }
    if (code & Above)
        return {Add32(x1, Div32(Mul32(Sub32(x2, x1), Sub32(clip.top, y1)), Sub32(y2, y1))),
                clip.top};
    const int32_t y = Sub32(clip.bottom, 1);
    return {Add32(x1, Div32(Mul32(Sub32(x2, x1), Sub32(y, y1)), Sub32(y2, y1))), y};
}

// Cuts the segment to the clip; false when nothing of it is inside. A clean
// cut takes at most four crossings; a segment so long that its 32-bit products
// wrap may never settle, and is then dropped rather than drawn outside.
bool ClipSegment(const Rect& clip, Point& a, Point& b) {
    int codeA = Code(clip, a.x, a.y);
    int codeB = Code(clip, b.x, b.y);
    for (int round = 0; round < 8; ++round) {
        if ((codeA | codeB) == 0)
            return true;
        if (codeA & codeB)
            return false;
        const int code = codeA ? codeA : codeB;
        const Point p = Crossing(clip, code, a.x, a.y, b.x, b.y);
        if (code == codeA) {
            a = p;
            codeA = Code(clip, a.x, a.y);
        } else {
            b = p;
            codeB = Code(clip, b.x, b.y);
        }
    }
    return false;
}

} // namespace

void Canvas::Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color565 colour) {
    // Straight segments cover |delta| pixels, from the smaller end up to the larger.
    if (x1 == x2) {
        VSpan(x1, y1 < y2 ? y1 : y2, y1 < y2 ? Sub32(y2, y1) : Sub32(y1, y2), colour);
        return;
    }
    if (y1 == y2) {
        HSpan(x1 < x2 ? x1 : x2, y1, x1 < x2 ? Sub32(x2, x1) : Sub32(x1, x2), colour);
        return;
    }
    PixelBuffer* dst = ClippedDst();
    if (!dst)
        return;
    Point a{x1, y1};
    Point b{x2, y2};
    if (ClipSegment(clip, a, b))
        op->Segment(*dst, a, b, colour);
}

void Canvas::Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, Color565 colour) {
    const int32_t width = Sub32(right, left);
    const int32_t sideHeight = Sub32(Sub32(bottom, top), 2);
    HSpan(left, top, width, colour);
    VSpan(left, Add32(top, 1), sideHeight, colour);
    VSpan(Sub32(right, 1), Add32(top, 1), sideHeight, colour);
    HSpan(left, Sub32(bottom, 1), width, colour);
}

void Canvas::Frame(const Rect& rect, Color565 colour) {
    Frame(rect.left, rect.top, rect.right, rect.bottom, colour);
}

void Canvas::Polyline(const Point* points, int32_t count, Color565 colour) {
    if (!points || count < 1)
        return;
    for (int32_t k = 0; k + 1 < count; ++k)
        Segment(points[k].x, points[k].y, points[k + 1].x, points[k + 1].y, colour);
    Segment(points[0].x, points[0].y, points[count - 1].x, points[count - 1].y, colour);
}

void Canvas::SolidPolygon(const Point* points, int32_t count, Color565 colour) {
    if (!points || count < 1)
        return;
    if (count == 1) {
        HSpan(points[0].x, points[0].y, 1, colour);
        return;
    }
    if (count == 2) {
        Segment(points[0].x, points[0].y, points[1].x, points[1].y, colour);
        return;
    }
    PixelBuffer* dst = Dst();
    if (!dst)
        return;
    constexpr int32_t NoCrossing = -16000;
    const auto rows = static_cast<int32_t>(dst->height);
    // The only allocation of a drawing call: two crossings per target row.
    std::unique_ptr<int32_t[]> crossings(new (std::nothrow) int32_t[2 * static_cast<size_t>(rows)]);
    if (!crossings)
        return;
    int32_t* first = crossings.get();
    int32_t* second = first + rows;
    for (int32_t i = 0; i < 2 * rows; ++i)
        first[i] = NoCrossing;
    int32_t minRow = rows;
    int32_t maxRow = 0;
    for (int32_t k = 0; k < count; ++k) {
        const Point& p = points[k];
        const Point& q = points[k + 1 < count ? k + 1 : 0];
        if (p.y == q.y)
            continue;
        const Point& top = p.y < q.y ? p : q;
        const Point& low = p.y < q.y ? q : p;
        if (top.y < minRow)
            minRow = top.y;
        if (low.y > maxRow)
            maxRow = low.y;
        // 24.8 fixed point, truncating; the shift back is arithmetic.
        const int32_t step = Div32(Mul32(Sub32(low.x, top.x), 256), Sub32(low.y, top.y));
        int32_t x24_8 = Add32(Mul32(top.x, 256), step);
        // Only the target's rows are walked: the rows above it are stepped
        // over at once (the wrapping sum of that many steps), the rows below
        // not at all, so an edge of any length costs at most one step a row.
        const int64_t start = int64_t{top.y} + 1;
        const int64_t from = std::max<int64_t>(start, 0);
        const int64_t to = std::min<int64_t>(low.y, int64_t{rows} - 1);
        x24_8 =
            Add32(x24_8, Mul32(step, static_cast<int32_t>(static_cast<uint32_t>(from - start))));
        for (int64_t i = from; i <= to; ++i) {
            int32_t& slot = first[i] == NoCrossing ? first[i] : second[i];
            slot = x24_8 >> 8;
            x24_8 = Add32(x24_8, step);
        }
    }
    if (minRow < 0)
        minRow = 0;
    if (maxRow > rows)
        maxRow = rows;
    for (int32_t i = minRow; i < maxRow; ++i) {
        if (first[i] == NoCrossing)
            continue;
        if (second[i] == NoCrossing)
            second[i] = first[i];
        Segment(first[i], i, second[i], i, colour);
    }
}

void Canvas::Circle(int32_t cx, int32_t cy, int32_t radius, Color565 colour) {
    // An empty clip draws nothing: the untested outline could leave the target.
    PixelBuffer* dst = ClippedDst();
    if (!dst)
        return;
    const int64_t x = cx;
    const int64_t y = cy;
    const int64_t r = radius;
    if (x + r < clip.left || y + r < clip.top || x - r >= clip.right || y - r >= clip.bottom)
        return;
    if (x - r >= clip.left && x + r < clip.right && y - r >= clip.top && y + r < clip.bottom)
        op->Circle(*dst, {cx, cy}, radius, colour);
    else
        op->CircleClipped(*dst, {cx, cy}, radius, colour, clip);
}

} // namespace framework
