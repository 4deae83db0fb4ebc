// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The input rule of ui/widget_touch.cpp, row by row of its table, through the
// real widgets: before each frame the hooks get the row's input, the frame
// draws one of three small screens, and the frame ends as OnFrame ends it.

#include "app_fixture.h"
#include "platform/clock.h"
#include "ui/widget_touch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using fixture::GameHarness;

constexpr uint16_t Label = 0xFFFF;
constexpr uint16_t PressedLabel = 0x9CDF;
constexpr int32_t Return = 13, Escape = 27, KeyT = 'T';

// Three screens. "1": the money cell M (20, 10), A (10, 171) with Return, B
// (180, 171) with Escape. "2": M, C where A was (another widget: another
// label) with Return, and B as before. "R" (an answer being revealed): M
// drawn but dead, A and B.
constexpr char LabelA[] = "Ok";
constexpr char LabelB[] = "Go";
constexpr char LabelC[] = "No";
constexpr Rect MoneyPressed{234, 69, 269, 92};

struct Drawn {
    std::string tapped;  // the widgets that reported a tap, in drawing order
    std::string pressed; // the widgets drawn pressed
};

Drawn drawScreen(GameHarness& h, char screen) {
    Drawn d;
    const bool moneyLive = screen != 'R';
    if (h.game.lifelineButton(*h.canvas, 20, 10, 3, 0, {KeyT}, moneyLive))
        d.tapped += 'M';
    if (fixture::HoldsRegion(*h.target, 20, 10, *h.game.picSheet, MoneyPressed))
        d.pressed += 'M';
    const char first = screen == '2' ? 'C' : 'A';
    if (h.game.textButton(*h.canvas, 10, 171, screen == '2' ? LabelC : LabelA, Label, PressedLabel,
                          {Return}))
        d.tapped += first;
    if (h.At(10 + 65, 171 + 6) == PressedLabel)
        d.pressed += first;
    if (h.game.textButton(*h.canvas, 180, 171, LabelB, Label, PressedLabel, {Escape}))
        d.tapped += 'B';
    if (h.At(180 + 65, 171 + 6) == PressedLabel)
        d.pressed += 'B';
    return d;
}

struct Row {
    const char* input; // before the frame: "down", "up", "key", "key+down", "-"
    int32_t x, y;      // the stylus point; for a key its code, and for "key+down"
                       // the stylus goes down on A (y 0) or B (y 1)
    uint32_t waitMs;   // time passed before the input (each frame is 10 ms)
    char screen;
    const char* tapped;
    const char* pressed;
    int clicks; // so far
};

TEST(InputRule, EveryRowOfTheTableThroughTheWidgets) {
    // clang-format off
    const Row rows[] = {
        // pen: pressed and held; down on A, lift on B; one click a press
        {"-", 0, 0, 0, '1', "", "", 0},
        {"down", 20, 180, 0, '1', "", "A", 1},
        {"-", 0, 0, 0, '1', "", "A", 1},
        {"up", 200, 180, 0, '1', "B", "", 1},
        {"-", 0, 0, 0, '1', "", "", 1},
        // lifted over nothing: pending, and nothing reports it
        {"down", 100, 100, 0, '1', "", "", 1},
        {"up", 100, 100, 0, '1', "", "", 1},
        // a key: pressed for one frame, then the tap of its widget
        {"key", Return, 0, 400, '1', "", "A", 2},
        {"-", 0, 0, 0, '1', "A", "", 2},
        // one action: the pen's tap on A first; B's key waits a frame
        {"key+down", Escape, 0, 0, '1', "", "AB", 3},
        {"up", 20, 180, 0, '1', "A", "", 3},
        {"-", 0, 0, 0, '1', "B", "", 3},
        // one action: A's key first; the lift over B is spent
        {"key+down", Return, 1, 400, '1', "", "AB", 4},
        {"up", 200, 180, 0, '1', "A", "", 4},
        {"-", 0, 0, 0, '1', "", "", 4},
        // seen: C appeared after the press began; B stays and keeps its press
        {"down", 20, 180, 400, '1', "", "A", 5},
        {"-", 0, 0, 0, '2', "", "", 5},
        {"up", 20, 180, 0, '2', "", "", 5},
        {"down", 200, 180, 400, '2', "", "B", 6},
        {"-", 0, 0, 0, '1', "", "B", 6},
        {"up", 200, 180, 0, '1', "B", "", 6},
        // seen: a key pressed while screen 1 showed is not C's
        {"key", Return, 0, 0, '2', "", "", 6},
        {"-", 0, 0, 0, '2', "", "", 6},
        // double tap: the second press, 50 ms after a lift that opened screen
        // 2, 3 points from it, belongs to screen 1; later ones to screen 2
        {"-", 0, 0, 0, '1', "", "", 6},
        {"down", 20, 180, 400, '1', "", "A", 7},
        {"up", 20, 180, 0, '1', "A", "", 7},
        {"down", 22, 182, 50, '2', "", "", 7},
        {"up", 22, 182, 0, '2', "", "", 7},
        {"down", 20, 180, 400, '2', "", "C", 8},
        {"up", 20, 180, 0, '2', "C", "", 8},
        // the second tap of a double tap on the same widget is a tap
        {"down", 20, 180, 50, '2', "", "C", 9},
        {"up", 20, 180, 0, '2', "C", "", 9},
        // reveal: a press or a key begun now is never the dead cell's
        {"-", 0, 0, 400, 'R', "", "", 9},
        {"down", 37, 21, 0, 'R', "", "", 9},
        {"-", 0, 0, 0, '1', "", "", 9},
        {"up", 37, 21, 0, 'R', "", "", 9},
        {"key", KeyT, 0, 0, '1', "", "", 9},
        {"-", 0, 0, 0, '1', "", "", 9},
        // reveal: a press begun before it waits, and taps after it
        {"down", 37, 21, 400, '1', "", "M", 10},
        {"-", 0, 0, 0, 'R', "", "", 10},
        {"-", 0, 0, 0, '1', "", "M", 10},
        {"up", 37, 21, 0, '1', "M", "", 10},
    };
    // clang-format on
    platform::VirtualClock clock(1000);
    platform::SetClock(&clock);
    GameHarness h;
    ResetInput();
    int frame = 0;
    for (const Row& row : rows) {
        clock.Sleep(row.waitMs);
        const std::string input = row.input;
        if (input.starts_with("key"))
            h.game.OnKeyDown(row.x);
        const int32_t x = input.starts_with("key+") ? 20 + 180 * row.y : row.x;
        if (input.ends_with("down"))
            h.Down(x, input.starts_with("key+") ? 180 : row.y);
        if (input.ends_with("up"))
            h.Up(row.x, row.y);
        const Drawn d = drawScreen(h, row.screen);
        EndInputFrame();
        clock.Sleep(10);
        EXPECT_EQ(d.tapped, row.tapped) << "frame " << frame;
        EXPECT_EQ(d.pressed, row.pressed) << "frame " << frame;
        EXPECT_EQ(h.Clicks(), row.clicks) << "frame " << frame;
        ++frame;
    }
    platform::SetClock(nullptr);
    ResetInput();
}

} // namespace
