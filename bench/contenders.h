// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The race: the same drawing work done by the canvas and by the libraries a
// user would pick instead (pixman; SDL2 surfaces, with SDL2_gfx for
// rotation), each into its own 320x240 RGB565 target, on the same pictures.
// Every contender registers a maker for each work it does; bench_main.cpp
// turns them into benchmarks, runs them interleaved and prints the table.

#include "framework/graphics/picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace race {

using framework::Color565;
using framework::Picture;

constexpr int32_t Width = 320;
constexpr int32_t Height = 240;
constexpr uint16_t TargetColour = 0x1234; // what every target starts as

// The works of the table, in its order.
enum class Work {
    Fill,
    Copy,
    KeyedRandom,
    KeyedRegion,
    Blend128,
    Blend100,
    Rotate,
    RotateKeyed,
    BannerScale,
    Intro,
};

struct WorkInfo {
    Work work;
    const char* name;  // in the benchmark's name
    const char* title; // in the table
};
const std::vector<WorkInfo>& Works();

// One contender set up for one work: draws into its own target.
class Drawer {
  public:
    virtual ~Drawer() = default;
    // frame counts the calls; the intro turns its pictures with it.
    virtual void Draw(int32_t frame) = 0;
    // The target's 320x240 pixels, row after row without gaps.
    [[nodiscard]] virtual const uint16_t* Target() const = 0;
};

using Maker = std::function<std::unique_ptr<Drawer>()>;

struct Contender {
    Work work;
    std::string name; // "ours", "pixman", "sdl2", ...
    Maker make;
    std::string note; // how its pixels may differ from ours
};

std::vector<Contender>& Contenders();
// For static registration: `const bool registered = race::Add({...});`
bool Add(Contender contender);

// The pictures every contender draws, made once.
struct Pictures {
    std::unique_ptr<Picture> noise;       // 320x240 random colours, no key
    std::unique_ptr<Picture> keyedRandom; // 30 % of the pixels the key (0), at random
    std::unique_ptr<Picture> keyedRegion; // 30 % the key, in one 192x120 block
    std::unique_ptr<Picture> sheet;       // the game's interface sheet, key 0
    std::unique_ptr<Picture> logo;        // cut from the sheet, key 0
    std::unique_ptr<Picture> backdrop;    // the game's backdrop, no key
};
const Pictures& ThePictures();

// The intro's angles at a frame (as the game turns them: 0.01 and -0.005 a
// frame, accumulated in single precision like the game does).
float BackdropAngle(int32_t frame);
float LogoAngle(int32_t frame);

// The turn of the rotation works and the regions the intro and the banner
// take from the sheet.
constexpr float RotateAngle = 0.7f;
struct Region {
    int32_t left, top, right, bottom;
};
constexpr Region Badge{121, 0, 196, 75};
constexpr Region Banner{0, 123, 320, 158};
constexpr Region BannerScaledTo{0, 190, 320, 217};

// A 320x240 buffer of 16-bit pixels for the anchors to draw into.
struct Target565 {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(Width * Height, TargetColour);
};

} // namespace race
