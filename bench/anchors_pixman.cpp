// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// pixman's side of the race: every work as pixman_image_composite32 (or
// pixman_fill) on r5g6b5 images over the same pixels. A keyed picture becomes
// an a8r8g8b8 copy made once beforehand, alpha 0 where the key is and 255
// elsewhere, drawn with OVER; a blend is OVER through a solid mask of the
// opacity; rotation and scaling are nearest-filtered transforms with the
// canvas's own matrices, so the same positions are sampled up to pixman's
// rounding of a position that falls on a pixel's edge.

#include "contenders.h"
#include "framework/graphics/canvas.h"

#include <pixman.h>

namespace race {
namespace {

using framework::MapMatrix;

// Owns one pixman image.
struct Image {
    // Null means nothing is owned, which is the state after default construction and after being
    // moved from. Declaring the move operations also removes copying, so two Images cannot drop
    // the same reference.
    pixman_image_t* image = nullptr;
    Image() = default;
    explicit Image(pixman_image_t* i) : image(i) {}
    Image(Image&& o) noexcept : image(o.image) { o.image = nullptr; }
    // Swapping hands the old image to the right-hand side, whose destructor releases it. Keyed8888
    // relies on this when it assigns a temporary to its still null member.
    Image& operator=(Image&& o) noexcept {
        std::swap(image, o.image);
        return *this;
    }
    ~Image() {
        if (image)
            pixman_image_unref(image);
    }
};

// An r5g6b5 image over the picture's own pixels.
Image Over565(const Picture& p) {
    // pixman borrows these pixels instead of copying them, so the picture must outlive the image.
    // Width and height are in pixels, but the stride is in bytes and has to be a multiple of four.
    return Image(pixman_image_create_bits(
        PIXMAN_r5g6b5, static_cast<int>(p.Width()), static_cast<int>(p.Height()),
        reinterpret_cast<uint32_t*>(p.Buffer()->pixels), p.Buffer()->pitch));
}

// The picture as a8r8g8b8, each channel widened by repeating its top bits (so
// that pixman's narrowing gives the pixel back), alpha 0 at the key.
struct Keyed8888 {
    // Declared before the image because the image points into this buffer and must be destroyed
    // first. Moving the struct keeps the vector's heap block, so the image's pointer stays valid;
    // the vector must not be resized afterwards.
    std::vector<uint32_t> pixels;
    Image image;
    explicit Keyed8888(const Picture& p) : pixels(p.Width() * p.Height()) {
        const auto w = static_cast<int32_t>(p.Width());
        const auto h = static_cast<int32_t>(p.Height());
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // The pitch counts bytes and the pixels are 16 bits wide, hence the halving to get
                // an index.
                const uint32_t c = p.Buffer()->pixels[y * p.Buffer()->pitch / 2 + x];
                const uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
                // A negative colorKey means no key: c lies in 0..65535 and cannot equal it, so the
                // whole picture becomes opaque.
                const uint32_t alpha = static_cast<int32_t>(c) == p.colorKey ? 0 : 0xFFu;
                // For example 0x1234 splits into r 2, g 17, b 20, which widen to 0x10, 0x45, 0xA5
                // and give 0xFF1045A5. OVER takes colours as premultiplied by alpha; a pixel at
                // key 0 becomes all zero bits and so leaves the target as it was.
                pixels[static_cast<size_t>(y * w + x)] = alpha << 24 | ((r << 3 | r >> 2) << 16) |
                                                         ((g << 2 | g >> 4) << 8) |
                                                         (b << 3 | b >> 2);
            }
        image = Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4));
    }
};

// Sets the transform pixman uses to go from target positions back to picture positions. The linear
// terms are multiplied by 64, so 1024 becomes 65536, which is 1.0 in pixman's 16.16 fixed point,
// while tx and ty go in unscaled. pixman keeps its own copy of the matrix, and it stays on the
// image until the next call.
void SetMap(const Image& i, const MapMatrix& m) {
    pixman_transform_t t{};
    t.matrix[0][0] = m.m0 * 64;
    t.matrix[0][1] = m.m2 * 64;
    t.matrix[0][2] = m.tx;
    t.matrix[1][0] = m.m1 * 64;
    t.matrix[1][1] = m.m3 * 64;
    t.matrix[1][2] = m.ty;
    t.matrix[2][2] = pixman_fixed_1;
    pixman_image_set_transform(i.image, &t);
    pixman_image_set_filter(i.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

// Turned about (160, 120) over the canvas's box for it.
void Rotate(const Image& src, const Image& dst, const Picture& p, float angle) {
    // The picture supplies only the size; the pixels come from src, which may be its keyed copy.
    SetMap(src, framework::RotatedMap(160, 120, angle, p.Width(), p.Height()));
    framework::Rect box = framework::RotatedBox(160, 120, p.Width(), p.Height());
    box.Intersect({0, 0, Width, Height});
    // The map expects canvas positions, so the box's corner is passed as the source origin as well
    // as the target origin. Box positions that map outside the picture read as transparent, and
    // OVER leaves the target alone there; SRC would overwrite them.
    pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, box.left, box.top, 0, 0,
                             box.left, box.top, box.Width(), box.Height());
}

// Adapts a drawing function to the Drawer interface: the function gets the image wrapped round
// this object's own buffer, plus the frame number. Source images live inside the function, so they
// last as long as the drawer.
class Pixman : public Drawer {
  public:
    using Draw1 = std::function<void(const Image&, int32_t)>;
    explicit Pixman(Draw1 how) : draw(std::move(how)) {}
    void Draw(int32_t frame) override { draw(dst, frame); }
    [[nodiscard]] const uint16_t* Target() const override { return target.pixels.data(); }

  private:
    // Must stay ahead of dst, whose initialiser takes the address of these pixels.
    Target565 target;
    Image dst{pixman_image_create_bits(PIXMAN_r5g6b5, Width, Height,
                                       reinterpret_cast<uint32_t*>(target.pixels.data()),
                                       Width * 2)};
    Draw1 draw;
};

// The images a work draws from, made when its drawer is made.
template <class Setup> void AddPixman(Work work, const char* note, Setup setup) {
    // The setup runs when the maker is called, not at registration, so the pictures are not loaded
    // during static initialisation and each drawer converts its own sources outside Draw.
    Add({work, "pixman", [setup] { return std::make_unique<Pixman>(setup(ThePictures())); }, note});
}

// Draws the region `from` of the source with its top left corner at (x, y), at the region's size.
// The mask origin is fixed at (0, 0), which is enough for a solid mask; null means no mask.
void Composite(pixman_op_t op, const Image& src, const Image* mask, const Image& dst, int32_t x,
               int32_t y, const Region& from) {
    pixman_image_composite32(op, src.image, mask ? mask->image : nullptr, dst.image, from.left,
                             from.top, 0, 0, x, y, from.right - from.left, from.bottom - from.top);
}

constexpr Region Whole{0, 0, Width, Height};

// OVER through a solid mask of the opacity; pixman rounds each channel of
// the 8-bit mix where the canvas drops bits of the 16-bit one.
Pixman::Draw1 Blend(const Pictures& p, int32_t opacity) {
    // Shared because std::function needs a copyable callable and Image can only be moved.
    auto src = std::make_shared<Image>(Over565(*p.noise));
    // pixman colours have 16 bits per channel; 257 repeats the byte, so 128 becomes 0x8080 and 255
    // would become 0xFFFF. Only the alpha of the mask takes effect, so its colour can stay black.
    const auto a = static_cast<uint16_t>(opacity * 257);
    const pixman_color_t colour{0, 0, 0, a};
    auto mask = std::make_shared<Image>(pixman_image_create_solid_fill(&colour));
    return [src, mask](const Image& dst, int32_t) {
        Composite(PIXMAN_OP_OVER, *src, mask.get(), dst, 0, 0, Whole);
    };
}

// The initialiser exists for its side effect: it registers the makers before the benchmarks are
// listed in main.
const bool registered = [] {
    AddPixman(Work::Fill, "", [](const Pictures&) -> Pixman::Draw1 {
        return [](const Image& dst, int32_t frame) {
            // pixman_fill counts its stride in 32-bit words, so 320 pixels of 16 bits are 160
            // words. The colour alternates with the frame, so consecutive calls change the pixels,
            // and its two bytes differ.
            pixman_fill(pixman_image_get_data(dst.image), Width / 2, 16, 0, 0, Width, Height,
                        frame % 2 ? 0x1234u : 0x3412u);
        };
    });
    AddPixman(Work::Copy, "", [](const Pictures& p) -> Pixman::Draw1 {
        auto src = std::make_shared<Image>(Over565(*p.noise));
        return [src](const Image& dst, int32_t) {
            Composite(PIXMAN_OP_SRC, *src, nullptr, dst, 0, 0, Whole);
        };
    });
    // Takes a pointer to a member because the pictures need not exist yet at registration; the
    // picture is looked up when the setup runs.
    auto keyed = [](std::unique_ptr<Picture> Pictures::*which) {
        return [which](const Pictures& p) -> Pixman::Draw1 {
            auto src = std::make_shared<Keyed8888>(*(p.*which));
            return [src](const Image& dst, int32_t) {
                Composite(PIXMAN_OP_OVER, src->image, nullptr, dst, 0, 0, Whole);
            };
        };
    };
    AddPixman(Work::KeyedRandom, "a8r8g8b8 copy, alpha from the key",
              keyed(&Pictures::keyedRandom));
    AddPixman(Work::KeyedRegion, "a8r8g8b8 copy, alpha from the key",
              keyed(&Pictures::keyedRegion));
    AddPixman(Work::Blend128, "rounds the 8-bit mix",
              [](const Pictures& p) { return Blend(p, 128); });
    AddPixman(Work::Blend100, "rounds the 8-bit mix",
              [](const Pictures& p) { return Blend(p, 100); });
    AddPixman(Work::Rotate, "same matrix, its rounding on pixel edges",
              [](const Pictures& p) -> Pixman::Draw1 {
                  auto src = std::make_shared<Image>(Over565(*p.noise));
                  // A plain pointer is enough, since ThePictures keeps its pictures until the
                  // program ends.
                  const Picture* picture = p.noise.get();
                  return [src, picture](const Image& dst, int32_t) {
                      Rotate(*src, dst, *picture, RotateAngle);
                  };
              });
    AddPixman(Work::RotateKeyed, "same matrix, its rounding on pixel edges",
              [](const Pictures& p) -> Pixman::Draw1 {
                  auto src = std::make_shared<Keyed8888>(*p.keyedRegion);
                  const Picture* picture = p.keyedRegion.get();
                  return [src, picture](const Image& dst, int32_t) {
                      Rotate(src->image, dst, *picture, RotateAngle);
                  };
              });
    AddPixman(Work::BannerScale, "same matrix", [](const Pictures& p) -> Pixman::Draw1 {
        auto src = std::make_shared<Keyed8888>(*p.sheet);
        const framework::Rect from{Banner.left, Banner.top, Banner.right, Banner.bottom};
        const framework::Rect to{BannerScaledTo.left, BannerScaledTo.top, BannerScaledTo.right,
                                 BannerScaledTo.bottom};
        // The scale never changes, so the transform is set once here, whereas Rotate sets it on
        // each call.
        SetMap(src->image, framework::ScaledMap(from, to));
        return [src](const Image& dst, int32_t) {
            // As in Rotate, the source region is given in target positions: the map turns rows 190
            // to 216 back into the sheet's rows from 123 on.
            Composite(PIXMAN_OP_OVER, src->image, nullptr, dst, BannerScaledTo.left,
                      BannerScaledTo.top,
                      {BannerScaledTo.left, BannerScaledTo.top, BannerScaledTo.right,
                       BannerScaledTo.bottom});
        };
    });
    AddPixman(Work::Intro, "the rotations' rounding on pixel edges",
              [](const Pictures& p) -> Pixman::Draw1 {
                  struct Intro {
                      Image backdrop;
                      Keyed8888 logo;
                      Keyed8888 sheet;
                      // Kept for the picture sizes that Rotate needs.
                      const Pictures* p;
                  };
                  auto in = std::make_shared<Intro>(
                      Intro{Over565(*p.backdrop), Keyed8888(*p.logo), Keyed8888(*p.sheet), &p});
                  return [in](const Image& dst, int32_t frame) {
                      // The turned backdrop leaves corners of the target uncovered; without this
                      // clear they would keep the previous frame.
                      pixman_fill(pixman_image_get_data(dst.image), Width / 2, 16, 0, 0, Width,
                                  Height, 0);
                      Rotate(in->backdrop, dst, *in->p->backdrop, BackdropAngle(frame));
                      Rotate(in->logo.image, dst, *in->p->logo, LogoAngle(frame));
                      // The sheet's image never gets a transform, so these two are plain copies at
                      // their own size, drawn last so that they lie over the turned pictures.
                      Composite(PIXMAN_OP_OVER, in->sheet.image, nullptr, dst, 239, 6, Badge);
                      Composite(PIXMAN_OP_OVER, in->sheet.image, nullptr, dst, 0, 186, Banner);
                  };
              });
    return true;
}();

} // namespace
} // namespace race
