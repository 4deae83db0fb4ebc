// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/graphics/color.h"
#include "framework/graphics/geometry.h"
#include "framework/graphics/picture.h"
#include "framework/graphics/pixel_op.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace framework {

class BlendOp;
class FilterOp;

// The fixed-point set-up of the mapped puts, exposed so that it can be checked
// on its own. ScaledMap: srcRect stretched over dstRect (positive size).
[[nodiscard]] MapMatrix ScaledMap(const Rect& srcRect, const Rect& dstRect);
// The square about (cx, cy) that holds a w x h picture at any angle.
[[nodiscard]] Rect RotatedBox(int32_t cx, int32_t cy, uint32_t w, uint32_t h);
// A w x h picture turned by angle (anticlockwise on screen, finite) about (cx, cy).
[[nodiscard]] MapMatrix RotatedMap(int32_t cx, int32_t cy, float angle, uint32_t w, uint32_t h);

// The drawing context: bound to one target picture (never owned), with a clip
// rectangle and a selected pixel operation (opaque, blend or filter). Each
// operation clips once and then makes one call to the selected PixelOp.
// Colours use their low 16 bits; angles are radians in single precision.
class Canvas {
  public:
    explicit Canvas(Picture* initialTarget = nullptr);
    virtual ~Canvas(); // destroys the operations it made, never the target
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Set-up.
    Picture* SetTarget(Picture* picture); // returns the previous target; clip := whole picture
    void SetClipRect(const Rect& rect);   // whole target intersected with rect (may be empty)
    void SetOpacity(int32_t value);       // value & 0xFF; 252..255 opaque, else blended
    void ResetOpacity();
    void SetFilter(PixelFilter* filter); // not owned; must outlive the canvas's use of it

    [[nodiscard]] Picture* Target() const { return target; }
    [[nodiscard]] const Rect& ClipRect() const { return clip; }
    [[nodiscard]] PixelOp& Op() const { return *op; }

    // Pictures. A picture with colorKey >= 0 skips its key-coloured pixels.
    void Put(int32_t x, int32_t y, const Picture& picture, std::optional<Rect> srcRect = {});
    void PutScaled(const Rect& dstRect, const Picture& picture, std::optional<Rect> srcRect = {});
    // An angle that is NaN or infinite draws nothing.
    void PutRotated(int32_t cx, int32_t cy, float angle, const Picture& picture);
    void PutRotatedScaled(int32_t cx, int32_t cy, float angle, const Picture& picture,
                          Picture& scratch, std::optional<Rect> srcRect = {});
    void PutMasked(int32_t x, int32_t y, const Picture& picture, const Picture& mask,
                   std::optional<Rect> srcRect = {});

    // Shapes.
    void Fill(Color565 colour); // the whole target, ignoring the clip
    void Box(int32_t left, int32_t top, int32_t right, int32_t bottom, Color565 colour);
    void Box(const Rect& rect, Color565 colour);
    void HSpan(int32_t x, int32_t y, int32_t length, Color565 colour);
    void VSpan(int32_t x, int32_t y, int32_t length, Color565 colour);
    void Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color565 colour);
    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, Color565 colour);
    void Frame(const Rect& rect, Color565 colour);
    void Polyline(const Point* points, int32_t count, Color565 colour);
    void SolidPolygon(const Point* points, int32_t count, Color565 colour);
    void Circle(int32_t cx, int32_t cy, int32_t radius, Color565 colour);
    void Plot(int32_t x, int32_t y, Color565 colour); // inside the target; ignores the clip
    [[nodiscard]] Color565 PixelAt(int32_t x, int32_t y) const; // not bounded

    // Text in a caller's 1-bit 8x16 font (256 glyphs of 16 bytes, bit 7 leftmost).
    // text: zero-terminated, each character selects the glyph of its low byte.
    // alignment 0: from x; 1: column 0; 2: centred; 3: right-aligned; other: 0.
    void Text8x16(const uint8_t* font, const uint16_t* text, int32_t alignment, int32_t x,
                  int32_t y, Color565 colour);

  private:
    // The target's buffer, or null when nothing may be drawn.
    [[nodiscard]] PixelBuffer* Dst() const { return target ? target->Buffer() : nullptr; }
    // The target's buffer when the clip leaves something to draw into, else null.
    [[nodiscard]] PixelBuffer* ClippedDst() const { return clip.IsEmpty() ? nullptr : Dst(); }

    Picture* target = nullptr;
    Rect clip;
    PixelOp* op;
    std::unique_ptr<BlendOp> blendOp;   // made on the first translucent SetOpacity
    std::unique_ptr<FilterOp> filterOp; // made on the first SetFilter; destroyed first
};

} // namespace framework
