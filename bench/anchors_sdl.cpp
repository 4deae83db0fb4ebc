// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// SDL2's side of the race: RGB565 surfaces holding copies of the same
// pictures, drawn with SDL_FillRect, SDL_BlitSurface (colour key, with and
// without its run-length form; alpha modulation for the blends) and
// SDL_BlitScaled, and SDL2_gfx's rotozoomSurface for the rotations (which
// makes a new 32-bit surface per call, then blitted centred).

#include "contenders.h"

#include <SDL.h>
#include <SDL2_rotozoom.h>
#include <algorithm>
#include <cstring>

namespace race {
namespace {

// Lets unique_ptr release surfaces through SDL; unique_ptr does not call it for null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface of its own holding the picture's pixels.
Surface Copy(const Picture& p) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(p.Width()), static_cast<int>(p.Height()), 16, SDL_PIXELFORMAT_RGB565));
    // Copied row by row because the two pitches may differ: the logo's 121 pixels take 242 bytes,
    // not a multiple of four, so a row may be padded.
    for (uint32_t y = 0; y < p.Height(); ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * static_cast<uint32_t>(s->pitch),
                    reinterpret_cast<const uint8_t*>(p.Buffer()->pixels) +
                        y * static_cast<uint32_t>(p.Buffer()->pitch),
                    p.Width() * 2);
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    return s;
}

// How a surface treats its picture's key: ignored, tested while blitting, or encoded as runs.
enum class Key { None, Plain, RunLength };

Surface Keyed(const Picture& p, Key key) {
    Surface s = Copy(p);
    // A negative colorKey means the picture has no key, so the surface stays opaque even when
    // Plain is asked for. The key needs no conversion because picture and surface are both RGB565.
    if (key != Key::None && p.colorKey >= 0)
        SDL_SetColorKey(s.get(), SDL_TRUE, static_cast<Uint32>(p.colorKey));
    if (key == Key::RunLength)
        SDL_SetSurfaceRLE(s.get(), 1);
    return s;
}

// right and bottom are exclusive, so Banner becomes x 0, y 123, width 320, height 35.
SDL_Rect RectOf(const Region& r) {
    return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Adapts a drawing function to the Drawer interface, with an SDL surface laid over this object's
// own pixel buffer.
class Sdl : public Drawer {
  public:
    using Draw1 = std::function<void(SDL_Surface*, int32_t)>;
    explicit Sdl(Draw1 how) : draw(std::move(how)) {
        // Drawing once here keeps that encoding out of the timed loop, because the maker runs
        // before it.
        Draw(0); // a run-length key is encoded on the first blit
        // Undoes the trial draw. Otherwise a blend would start from an already blended target, and
        // pixels skipped by a key or a rotation would show frame 0, which would distort the count
        // of differing pixels.
        std::fill(target.pixels.begin(), target.pixels.end(), TargetColour);
    }
    void Draw(int32_t frame) override { draw(dst.get(), frame); }
    [[nodiscard]] const uint16_t* Target() const override { return target.pixels.data(); }

  private:
    Target565 target;
    // The surface borrows the buffer and does not free it, so target has to be declared first and
    // outlive it.
    Surface dst{SDL_CreateRGBSurfaceWithFormatFrom(target.pixels.data(), Width, Height, 16,
                                                   Width * 2, SDL_PIXELFORMAT_RGB565)};
    Draw1 draw;
};

template <class Setup> void AddSdl(Work work, const char* name, const char* note, Setup setup) {
    // Setup runs when the maker is called, so registration neither loads pictures nor creates
    // surfaces.
    Add({work, name, [setup] { return std::make_unique<Sdl>(setup(ThePictures())); }, note});
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int32_t x, int32_t y, const SDL_Rect* from) {
    // SDL reads only the position from this rectangle and writes the clipped result back into it,
    // hence a fresh local for each blit. A null `from` means the whole source.
    SDL_Rect to{x, y, 0, 0};
    SDL_BlitSurface(src, from, dst, &to);
}

// rotozoomSurface turns by degrees, the canvas by radians, both the same way
// on the screen; the result is centred on (160, 120).
void Rotate(SDL_Surface* src, SDL_Surface* dst, float angle) {
    constexpr double Degrees = 180.0 / 3.14159265358979323846;
    // 0.7 rad is passed as about 40.1 degrees. The new surface is large enough for the whole
    // turned picture and belongs to this function, which frees it below; on failure the target is
    // left unchanged.
    SDL_Surface* turned =
        rotozoomSurface(src, static_cast<double>(angle) * Degrees, 1.0, SMOOTHING_OFF);
    if (!turned)
        return;
    // The corners the turned picture does not cover have alpha 0; blending keeps them from
    // overwriting the target.
    SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_BLEND);
    // The size depends on the angle, so the position is worked out each time. At 0.7 rad a 320x240
    // picture grows to about 400 pixels wide, giving x near -40, and SDL clips the overhang.
    Blit(turned, dst, 160 - turned->w / 2, 120 - turned->h / 2, nullptr);
    SDL_FreeSurface(turned);
}

Sdl::Draw1 Put(Surface src) {
    // std::function needs a copyable callable and Surface can only be moved, so the surface goes
    // behind a shared pointer.
    auto shared = std::make_shared<Surface>(std::move(src));
    return [shared](SDL_Surface* dst, int32_t) { Blit(shared->get(), dst, 0, 0, nullptr); };
}

Sdl::Draw1 Blend(const Pictures& p, int32_t opacity) {
    Surface s = Copy(*p.noise);
    // Alpha modulation has no effect in the NONE mode that Copy leaves set.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(s.get(), static_cast<Uint8>(opacity));
    return Put(std::move(s));
}

Sdl::Draw1 Turn(const Picture& p) {
    // Asking for Plain also suits the unkeyed noise picture, because Keyed sets no key when
    // colorKey is negative.
    auto src = std::make_shared<Surface>(Keyed(p, Key::Plain));
    return [src](SDL_Surface* dst, int32_t) { Rotate(src->get(), dst, RotateAngle); };
}

const char* const Turning = "its own rotation mapping (centre, rounding)";

const bool registered = [] {
    AddSdl(Work::Fill, "sdl2", "", [](const Pictures&) -> Sdl::Draw1 {
        return [](SDL_Surface* dst, int32_t frame) {
            SDL_FillRect(dst, nullptr, frame % 2 ? 0x1234u : 0x3412u);
        };
    });
    AddSdl(Work::Copy, "sdl2", "", [](const Pictures& p) { return Put(Copy(*p.noise)); });
    // Registers each keyed work twice, under separate names, so that both forms appear as
    // contenders. The lambdas capture key by value because they run long after the loop has ended.
    for (const Key key : {Key::Plain, Key::RunLength}) {
        const char* name = key == Key::Plain ? "sdl2" : "sdl2 rle";
        AddSdl(Work::KeyedRandom, name, "",
               [key](const Pictures& p) { return Put(Keyed(*p.keyedRandom, key)); });
        AddSdl(Work::KeyedRegion, name, "",
               [key](const Pictures& p) { return Put(Keyed(*p.keyedRegion, key)); });
    }
    AddSdl(Work::Blend128, "sdl2", "its own 565 mix",
           [](const Pictures& p) { return Blend(p, 128); });
    AddSdl(Work::Blend100, "sdl2", "its own 565 mix",
           [](const Pictures& p) { return Blend(p, 100); });
    AddSdl(Work::Rotate, "sdl2_gfx", Turning, [](const Pictures& p) { return Turn(*p.noise); });
    AddSdl(Work::RotateKeyed, "sdl2_gfx", Turning,
           [](const Pictures& p) { return Turn(*p.keyedRegion); });
    AddSdl(Work::BannerScale, "sdl2", "its own nearest stepping",
           [](const Pictures& p) -> Sdl::Draw1 {
               auto src = std::make_shared<Surface>(Keyed(*p.sheet, Key::Plain));
               return [src](SDL_Surface* dst, int32_t) {
                   const SDL_Rect from = RectOf(Banner);
                   // Rebuilt on each call and not const, because SDL_BlitScaled writes the clipped
                   // rectangle back into it.
                   SDL_Rect to = RectOf(BannerScaledTo);
                   SDL_BlitScaled(src->get(), &from, dst, &to);
               };
           });
    AddSdl(Work::Intro, "sdl2_gfx", Turning, [](const Pictures& p) -> Sdl::Draw1 {
        struct Intro {
            Surface backdrop, logo, sheet;
        };
        // Only the sheet is run-length encoded, as it is blitted directly; the backdrop and the
        // logo are passed to rotozoomSurface instead.
        auto in =
            std::make_shared<Intro>(Intro{Keyed(*p.backdrop, Key::None), Keyed(*p.logo, Key::Plain),
                                          Keyed(*p.sheet, Key::RunLength)});
        return [in](SDL_Surface* dst, int32_t frame) {
            // Clears what the turned backdrop will not cover; the drawing order then puts the logo
            // over it and the sheet's two parts on top.
            SDL_FillRect(dst, nullptr, 0);
            Rotate(in->backdrop.get(), dst, BackdropAngle(frame));
            Rotate(in->logo.get(), dst, LogoAngle(frame));
            const SDL_Rect badge = RectOf(Badge);
            const SDL_Rect banner = RectOf(Banner);
            Blit(in->sheet.get(), dst, 239, 6, &badge);
            Blit(in->sheet.get(), dst, 0, 186, &banner);
        };
    });
    return true;
}();

} // namespace
} // namespace race
