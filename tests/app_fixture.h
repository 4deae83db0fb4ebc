// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Small fixture pictures and a harness for the application's tests: a
// QuizGame whose pictures are swapped for tiny known ones, drawing into a
// 320x240 picture of its own, with the headless backend's sound recorder.

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "platform/headless/headless_backend.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace fixture {

constexpr uint16_t FontInk = 0xF800;
constexpr uint16_t FontBackground = 0xFFDF;

std::unique_ptr<Picture> MakePicture(int32_t width, int32_t height,
                                     const std::function<uint16_t(int32_t, int32_t)>& color);
uint16_t PixelOf(Picture& picture, int32_t x, int32_t y);
void FillPicture(Picture& picture, uint16_t color);

// A font strip of `cells` cells in which every glyph but the blanks (codes
// 32, 95 and 160) is a bar in column 1, rows 0 to 6: a character drawn with
// its cell at (x, y) inks exactly (x + 1, y) .. (x + 1, y + 6).
std::unique_ptr<Picture> BarFont(int32_t cells = 225);

// The interface sheet with a different colour at every position (never 0,
// which the sheet's key makes transparent): a region put anywhere can be
// recognised pixel by pixel.
uint16_t SheetColor(int32_t x, int32_t y);
std::unique_ptr<Picture> PatternSheet();

// The icon strip: plain icons (rows 0-13) in IconPlain, pressed looks below
// in IconPressed.
constexpr uint16_t IconPlain = 0x07E0;
constexpr uint16_t IconPressed = 0x001F;
std::unique_ptr<Picture> TwoToneIcons();

// True when the block of `target` at (x, y) holds the region `source` of
// `sheet` pixel for pixel.
bool HoldsRegion(Picture& target, int32_t x, int32_t y, Picture& sheet, const Rect& source);

// A QuizGame with fixture pictures, the pen at rest, and the sound cues
// loaded into the headless backend's recorder.
class GameHarness {
  public:
    GameHarness();
    ~GameHarness();

    void Down(int32_t x, int32_t y) { game.OnStylusDown(Point{x, y}); }
    void Up(int32_t x, int32_t y) { game.OnStylusUp(Point{x, y}); }
    [[nodiscard]] int Clicks() const; // CueClick plays recorded so far
    [[nodiscard]] uint16_t At(int32_t x, int32_t y) { return PixelOf(*target, x, y); }

    platform::HeadlessBackend backend;
    QuizGame game;
    std::unique_ptr<Picture> target;
    std::unique_ptr<Canvas> canvas;
};

} // namespace fixture
