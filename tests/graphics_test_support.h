// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Small helpers for the graphics tests: tiny pictures from rows of values and
// a filter that records which pixels an operation writes, in order.

#include "framework/graphics/canvas.h"
#include "framework/graphics/picture.h"
#include "framework/graphics/pixel_op.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace graphics_test {

using framework::Color565;
using framework::Picture;
using framework::Point;

inline std::unique_ptr<Picture> Filled(uint32_t w, uint32_t h, Color565 c) {
    auto p = std::make_unique<Picture>(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            *p->Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) = c;
    return p;
}

// Every pixel holds a value of its own: base + y * w + x.
inline std::unique_ptr<Picture> Numbered(uint32_t w, uint32_t h, Color565 base = 1) {
    auto p = std::make_unique<Picture>(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            *p->Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
                static_cast<Color565>(base + y * w + x);
    return p;
}

inline std::unique_ptr<Picture> FromRows(uint32_t w, std::initializer_list<Color565> values) {
    const auto h = static_cast<uint32_t>(values.size() / w);
    auto p = std::make_unique<Picture>(w, h);
    uint32_t i = 0;
    for (Color565 v : values) {
        *p->Buffer()->At(static_cast<int32_t>(i % w), static_cast<int32_t>(i / w)) = v;
        ++i;
    }
    return p;
}

inline Color565 At(const Picture& p, int32_t x, int32_t y) {
    return *p.Buffer()->At(x, y);
}

inline std::vector<Color565> Pixels(const Picture& p) {
    std::vector<Color565> out;
    for (uint32_t y = 0; y < p.Height(); ++y)
        for (uint32_t x = 0; x < p.Width(); ++x)
            out.push_back(At(p, static_cast<int32_t>(x), static_cast<int32_t>(y)));
    return out;
}

// Leaves every pixel as it is and notes the destination value of each call.
// On a Numbered target that value names the position written.
class Recorder final : public framework::PixelFilter {
  public:
    Color565 Combine(Color565 source, Color565 destination) override {
        sources.push_back(source);
        written.push_back(destination);
        return destination;
    }
    std::vector<Color565> sources;
    std::vector<Color565> written;
};

// Positions of the values a Recorder saw on a Numbered(w, ...) target of base 1.
inline std::vector<Point> Positions(const std::vector<Color565>& written, uint32_t w) {
    std::vector<Point> out;
    for (Color565 v : written)
        out.push_back({static_cast<int32_t>((v - 1u) % w), static_cast<int32_t>((v - 1u) / w)});
    return out;
}

} // namespace graphics_test
