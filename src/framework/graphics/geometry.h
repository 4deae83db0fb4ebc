// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/wrap32.h"

#include <cstdint>

namespace framework {

// Pixel position: x to the right, y downwards, (0, 0) the top-left pixel.
struct Point {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// Half-open rectangle: covers left <= x < right, top <= y < bottom.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
    // The 32-bit machine's difference: a rectangle wider or higher than the
    // 32-bit range wraps to a size of no area (defined, never an overflow).
    [[nodiscard]] int32_t Width() const { return wrap32::Sub32(right, left); }
    [[nodiscard]] int32_t Height() const { return wrap32::Sub32(bottom, top); }

    // In place; the result may be empty.
    void Intersect(const Rect& other) {
        if (other.left > left)
            left = other.left;
        if (other.top > top)
            top = other.top;
        if (other.right < right)
            right = other.right;
        if (other.bottom < bottom)
            bottom = other.bottom;
    }

    // In place: the smallest rectangle holding both (empty ones are not special).
    void Unite(const Rect& other) {
        if (other.left < left)
            left = other.left;
        if (other.top < top)
            top = other.top;
        if (other.right > right)
            right = other.right;
        if (other.bottom > bottom)
            bottom = other.bottom;
    }

    // In place: grows the rectangle so that it covers the point. The right and
    // bottom edges are exclusive, hence the + 1 (done unsigned so that the
    // largest coordinate wraps instead of overflowing).
    void Include(Point p) {
        if (p.x < left)
            left = p.x;
        else if (p.x >= right)
            right = static_cast<int32_t>(static_cast<uint32_t>(p.x) + 1u);
        if (p.y < top)
            top = p.y;
        else if (p.y >= bottom)
            bottom = static_cast<int32_t>(static_cast<uint32_t>(p.y) + 1u);
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace framework
