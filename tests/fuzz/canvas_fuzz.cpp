// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Every canvas operation with any clip, coordinates, sizes, angles (NaN and
// the infinities too), opacities, colour keys and picture sizes. What the
// canvas asks of its caller is kept: source rectangles inside their
// pictures, a mask as large as its source, positive sizes for a scaled put.

#include "framework/graphics/canvas.h"
#include "framework/graphics/picture.h"
#include "framework/graphics/pixel_op.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

using framework::Canvas;
using framework::Color565;
using framework::Picture;
using framework::Point;
using framework::Rect;

constexpr uint32_t MaxSide = 64; // small pictures keep every run fast

class MixFilter final : public framework::PixelFilter {
  public:
    Color565 Combine(Color565 source, Color565 destination) override {
        return static_cast<Color565>(source ^ (destination >> 1));
    }
};

std::unique_ptr<Picture> MakePicture(FuzzedDataProvider& in) {
    const uint32_t w = in.ConsumeIntegralInRange<uint32_t>(1, MaxSide);
    const uint32_t h = in.ConsumeIntegralInRange<uint32_t>(1, MaxSide);
    auto picture = std::make_unique<Picture>(w, h);
    const auto seed = in.ConsumeIntegral<uint16_t>();
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            *picture->Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
                static_cast<Color565>(seed * (x + 1) + 977 * y);
    picture->colorKey = in.ConsumeBool() ? Picture::NoKey : in.ConsumeIntegral<uint16_t>();
    return picture;
}

int32_t AnyInt(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange<int32_t>(-80, 80); // near the pictures
    case 1:
        return in.ConsumeBool() ? std::numeric_limits<int32_t>::min()
                                : std::numeric_limits<int32_t>::max();
    default:
        return in.ConsumeIntegral<int32_t>();
    }
}

float AnyAngle(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return std::numeric_limits<float>::quiet_NaN();
    case 1:
        return std::numeric_limits<float>::infinity();
    case 2:
        return -std::numeric_limits<float>::infinity();
    case 3:
        return in.ConsumeFloatingPointInRange<float>(-7.0f, 7.0f);
    default:
        return in.ConsumeFloatingPoint<float>();
    }
}

Rect AnyRect(FuzzedDataProvider& in) {
    return Rect{AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in)};
}

// A rectangle inside the picture, or none (the whole picture).
std::optional<Rect> SourceRect(FuzzedDataProvider& in, const Picture& picture) {
    if (in.ConsumeBool())
        return std::nullopt;
    const auto w = static_cast<int32_t>(picture.Width());
    const auto h = static_cast<int32_t>(picture.Height());
    const int32_t left = in.ConsumeIntegralInRange(0, w - 1);
    const int32_t top = in.ConsumeIntegralInRange(0, h - 1);
    return Rect{left, top, in.ConsumeIntegralInRange(left + 1, w),
                in.ConsumeIntegralInRange(top + 1, h)};
}

// A destination of positive size, anywhere.
Rect ScaledRect(FuzzedDataProvider& in) {
    Rect r = AnyRect(in);
    constexpr int32_t Last = std::numeric_limits<int32_t>::max();
    if (r.right <= r.left) {
        r.left = r.left == Last ? Last - 1 : r.left;
        r.right = r.left + 1;
    }
    if (r.bottom <= r.top) {
        r.top = r.top == Last ? Last - 1 : r.top;
        r.bottom = r.top + 1;
    }
    return r;
}

std::vector<Point> Points(FuzzedDataProvider& in) {
    std::vector<Point> points(in.ConsumeIntegralInRange<size_t>(0, 12));
    for (Point& p : points)
        p = Point{AnyInt(in), AnyInt(in)};
    return points;
}

uint8_t font[256 * 16];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    static MixFilter filter;
    if (font[1] == 0)
        for (size_t i = 0; i < sizeof font; ++i)
            font[i] = static_cast<uint8_t>(i * 37 + 11);

    std::unique_ptr<Picture> target = MakePicture(in);
    std::unique_ptr<Picture> source = MakePicture(in);
    std::unique_ptr<Picture> scratch = MakePicture(in);
    Picture mask(source->Width(), source->Height());
    for (uint32_t y = 0; y < mask.Height(); ++y)
        for (uint32_t x = 0; x < mask.Width(); ++x)
            *mask.Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
                static_cast<Color565>(x * 2111 + y * 4099);

    Canvas canvas(target.get());
    while (in.remaining_bytes() > 0) {
        const auto colour = in.ConsumeIntegral<Color565>();
        switch (in.ConsumeIntegralInRange(0, 22)) {
        case 0:
            canvas.SetClipRect(AnyRect(in));
            break;
        case 1:
            canvas.SetOpacity(AnyInt(in));
            break;
        case 2:
            canvas.ResetOpacity();
            break;
        case 3:
            canvas.SetFilter(in.ConsumeBool() ? &filter : nullptr);
            break;
        case 4:
            canvas.Put(AnyInt(in), AnyInt(in), *source, SourceRect(in, *source));
            break;
        case 5:
            canvas.PutScaled(ScaledRect(in), *source, SourceRect(in, *source));
            break;
        case 6:
            canvas.PutRotated(AnyInt(in), AnyInt(in), AnyAngle(in), *source);
            break;
        case 7:
            canvas.PutRotatedScaled(AnyInt(in), AnyInt(in), AnyAngle(in), *source, *scratch,
                                    SourceRect(in, *source));
            break;
        case 8:
            canvas.PutMasked(AnyInt(in), AnyInt(in), *source, mask, SourceRect(in, *source));
            break;
        case 9:
            canvas.Fill(colour);
            break;
        case 10:
            canvas.Box(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in), colour);
            break;
        case 11:
            canvas.HSpan(AnyInt(in), AnyInt(in), AnyInt(in), colour);
            break;
        case 12:
            canvas.VSpan(AnyInt(in), AnyInt(in), AnyInt(in), colour);
            break;
        case 13:
            canvas.Segment(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in), colour);
            break;
        case 14:
            canvas.Frame(AnyRect(in), colour);
            break;
        case 15: {
            const std::vector<Point> points = Points(in);
            canvas.Polyline(points.data(), static_cast<int32_t>(points.size()), colour);
            break;
        }
        case 16: {
            const std::vector<Point> points = Points(in);
            canvas.SolidPolygon(points.data(), static_cast<int32_t>(points.size()), colour);
            break;
        }
        case 17:
            canvas.Circle(AnyInt(in), AnyInt(in), AnyInt(in), colour);
            break;
        case 18:
            canvas.Plot(AnyInt(in), AnyInt(in), colour);
            break;
        case 19: {
            std::vector<uint16_t> text(in.ConsumeIntegralInRange<size_t>(0, 40));
            for (uint16_t& c : text)
                c = in.ConsumeIntegralInRange<uint16_t>(1, 0xFFFF);
            text.push_back(0);
            canvas.Text8x16(font, text.data(), AnyInt(in), AnyInt(in), AnyInt(in), colour);
            break;
        }
        case 20:
            // The scratch becomes the target for a while, as PutRotatedScaled does.
            canvas.SetTarget(in.ConsumeBool() ? scratch.get() : target.get());
            break;
        case 21:
            (void)canvas.PixelAt(in.ConsumeIntegralInRange<int32_t>(
                                     0, static_cast<int32_t>(canvas.Target()->Width()) - 1),
                                 in.ConsumeIntegralInRange<int32_t>(
                                     0, static_cast<int32_t>(canvas.Target()->Height()) - 1));
            break;
        default:
            source->colorKey = in.ConsumeBool() ? Picture::NoKey : in.ConsumeIntegral<uint16_t>();
            break;
        }
    }
    return 0;
}
