// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The canvas's side of the race: each work drawn through a Canvas, as the
// game draws it.

#include "contenders.h"
#include "framework/graphics/canvas.h"

namespace race {
namespace {

using framework::Canvas;
using framework::Rect;

Rect Of(const Region& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

class Ours : public Drawer {
  public:
    using Draw1 = std::function<void(Canvas&, const Pictures&, int32_t)>;
    explicit Ours(Draw1 how) : draw(std::move(how)) { canvas.Fill(TargetColour); }
    void Draw(int32_t frame) override { draw(canvas, pictures, frame); }
    [[nodiscard]] const uint16_t* Target() const override { return picture.Buffer()->pixels; }

  private:
    Picture picture{Width, Height};
    Canvas canvas{&picture};
    const Pictures& pictures = ThePictures();
    Draw1 draw;
};

void AddOurs(Work work, Ours::Draw1 draw) {
    Add({work, "ours", [draw] { return std::make_unique<Ours>(draw); }, ""});
}

void PutAt(Canvas& c, const Picture& p, int32_t opacity) {
    c.SetOpacity(opacity);
    c.Put(0, 0, p);
}

const bool registered = [] {
    AddOurs(Work::Fill, [](Canvas& c, const Pictures&, int32_t frame) {
        c.Fill(frame % 2 ? 0x1234 : 0x3412); // two different bytes: not the byte fill
    });
    AddOurs(Work::Copy, [](Canvas& c, const Pictures& p, int32_t) { PutAt(c, *p.noise, 255); });
    AddOurs(Work::KeyedRandom,
            [](Canvas& c, const Pictures& p, int32_t) { PutAt(c, *p.keyedRandom, 255); });
    AddOurs(Work::KeyedRegion,
            [](Canvas& c, const Pictures& p, int32_t) { PutAt(c, *p.keyedRegion, 255); });
    AddOurs(Work::Blend128, [](Canvas& c, const Pictures& p, int32_t) { PutAt(c, *p.noise, 128); });
    AddOurs(Work::Blend100, [](Canvas& c, const Pictures& p, int32_t) { PutAt(c, *p.noise, 100); });
    AddOurs(Work::Rotate, [](Canvas& c, const Pictures& p, int32_t) {
        c.PutRotated(160, 120, RotateAngle, *p.noise);
    });
    AddOurs(Work::RotateKeyed, [](Canvas& c, const Pictures& p, int32_t) {
        c.PutRotated(160, 120, RotateAngle, *p.keyedRegion);
    });
    AddOurs(Work::BannerScale, [](Canvas& c, const Pictures& p, int32_t) {
        c.PutScaled(Of(BannerScaledTo), *p.sheet, Of(Banner));
    });
    // As the game's intro draws it.
    AddOurs(Work::Intro, [](Canvas& c, const Pictures& p, int32_t frame) {
        c.SetOpacity(255);
        c.Fill(0);
        c.PutRotated(160, 120, BackdropAngle(frame), *p.backdrop);
        c.PutRotated(160, 120, LogoAngle(frame), *p.logo);
        c.Put(239, 6, *p.sheet, Of(Badge));
        c.Put(0, 186, *p.sheet, Of(Banner));
    });
    return true;
}();

} // namespace
} // namespace race
