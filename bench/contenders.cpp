// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "contenders.h"

#include "framework/graphics/canvas.h"
#include "framework/graphics/image_io.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace race {

const std::vector<WorkInfo>& Works() {
    static const std::vector<WorkInfo> works{
        {Work::Fill, "fill", "fill (two-byte colour)"},
        {Work::Copy, "copy", "opaque copy"},
        {Work::KeyedRandom, "keyed_random", "keyed copy, 30 % keyed at random"},
        {Work::KeyedRegion, "keyed_region", "keyed copy, 30 % keyed in one region"},
        {Work::Blend128, "blend128", "blend at opacity 128"},
        {Work::Blend100, "blend100", "blend at opacity 100"},
        {Work::Rotate, "rotate", "rotate 320x240 by 0.7 rad"},
        {Work::RotateKeyed, "rotate_keyed", "rotate 320x240 keyed (30 % in one region)"},
        {Work::BannerScale, "banner_scale", "the banner's nearest scale 320x35 -> 320x27"},
        {Work::Intro, "intro", "the intro frame (real pictures)"},
    };
    return works;
}

// A local static is constructed on first use, so other files can register in any initialisation
// order. main keeps references to the elements, so nothing may be added once it has started.
std::vector<Contender>& Contenders() {
    static std::vector<Contender> all;
    return all;
}

bool Add(Contender contender) {
    Contenders().push_back(std::move(contender));
    return true;
}

namespace {

// Random colours, never the key 0; where keyed(x, y) the key.
template <class Keyed> std::unique_ptr<Picture> Noise(unsigned seed, Keyed&& keyed, int32_t key) {
    auto p = std::make_unique<Picture>(Width, Height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x) {
            // Setting the lowest bit rules out 0, so only the keyed test below can produce it.
            auto c = static_cast<Color565>(random() | 1u);
            if (keyed(random, x, y))
                c = 0;
            *p->Buffer()->At(x, y) = c;
        }
    p->colorKey = key;
    return p;
}

std::unique_ptr<Picture> Resource(int32_t id) {
    auto p = framework::LoadImageResource(id, "GIF", nullptr);
    if (!p || !p->Buffer()) {
        std::fprintf(stderr, "the bench cannot decode resource %d\n", id);
        std::exit(1);
    }
    return p;
}

Pictures Make() {
    Pictures p;
    auto none = [](std::mt19937&, int32_t, int32_t) { return false; };
    p.noise = Noise(1, none, -1);
    p.keyedRandom = Noise(
        3, [](std::mt19937& r, int32_t, int32_t) { return r() % 10 < 3; }, 0);
    // 192 x 120 = 30 % of the pixels, starting off the lanes' blocks.
    p.keyedRegion = Noise(
        4,
        [](std::mt19937&, int32_t x, int32_t y) {
            return x >= 61 && x < 253 && y >= 60 && y < 180;
        },
        0);
    p.backdrop = Resource(268);
    p.sheet = Resource(267);
    // The logo is cut from the sheet before the sheet has its key, as the
    // game does it.
    p.logo = std::make_unique<Picture>(121, 122);
    framework::Canvas cut(p.logo.get());
    cut.Put(0, 0, *p.sheet, framework::Rect{0, 0, 121, 122});
    p.logo->colorKey = 0;
    p.sheet->colorKey = 0;
    return p;
}

} // namespace

// Built once and kept until exit; drawers hold plain pointers into it.
const Pictures& ThePictures() {
    static const Pictures pictures = Make();
    return pictures;
}

// Computed from the frame alone, so frames can be drawn in any order. The wrap comes after about
// one turn: 629 steps make 6.29 rad, and frame 70 gives 0.7.
float BackdropAngle(int32_t frame) {
    return 0.01f * static_cast<float>(frame % 629);
}

float LogoAngle(int32_t frame) {
    return -0.005f * static_cast<float>(frame % 1257);
}

} // namespace race
