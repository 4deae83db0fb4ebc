// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The widgets driven as the game drives them: the stylus hooks record the pen
// between frames, and each "frame" calls the widgets once at their places.

#include "app_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using fixture::GameHarness;

// The two colours must differ, because the tests tell a resting button from a pressed one by
// reading the colour of a single label pixel.
constexpr uint16_t Label = 0xFFFF;
constexpr uint16_t PressedLabel = 0x9CDF;
constexpr Rect PlainPanel{0, 163, 143, 185};

// A text button's label "Ok" at (x, y) inks column x + 65 (centred: (143 - 14) / 2 = 64).
uint16_t LabelInk(GameHarness& h, int32_t x, int32_t y) {
    // Fits only a two-letter label drawn by textButton. For a button at (10, 171) it reads the
    // pixel (75, 177), one column right of where the text starts.
    return h.At(x + 65, y + 6);
}

// The tap rule, row by row: what happens before a frame, then what the two
// buttons A (10, 171) and B (180, 171) report in it, the look of A, and the
// clicks sounded so far.
struct ProtocolRow {
    // Compared with strcmp. A "-" row leaves the stylus as the previous row left it, and its x and
    // y go unused.
    const char* event; // "down", "up", "-" (nothing)
    int32_t x, y;
    bool tapA, tapB;
    uint16_t labelA;
    // A running total since the harness was built, not a count for this frame.
    int clicks;
};

TEST(WidgetsTest, TapProtocolFrameByFrame) {
    const ProtocolRow rows[] = {
        {"down", 20, 180, false, false, PressedLabel, 1}, // press A: pressed look, one click
        {"-", 0, 0, false, false, PressedLabel, 1},       // held: no second click
        {"-", 0, 0, false, false, PressedLabel, 1},
        {"up", 200, 180, false, true, Label, 1},          // lifted over B: B taps
        {"-", 0, 0, false, false, Label, 1},              // consumed: nothing more
        {"down", 30, 175, false, false, PressedLabel, 2}, // a new press clicks again
        {"up", 30, 175, true, false, Label, 2},           // lifted inside A: A taps once
        {"-", 0, 0, false, false, Label, 2},
    };
    // One harness serves all rows, so pen state and click count carry over from row to row. The
    // rows can't be reordered or run alone.
    GameHarness h;
    int frame = 0;
    for (const ProtocolRow& row : rows) {
        if (std::strcmp(row.event, "down") == 0) {
            h.Down(row.x, row.y);
        } else if (std::strcmp(row.event, "up") == 0) {
            h.Up(row.x, row.y);
        }
        // Both buttons run in every frame, A first. In the frame with the lift at (200, 180), A
        // must decline the lift and leave it pending, or B would have nothing to report.
        const bool tapA = h.game.textButton(*h.canvas, 10, 171, "Ok", Label, PressedLabel);
        const bool tapB = h.game.textButton(*h.canvas, 180, 171, "Ok", Label, PressedLabel);
        EXPECT_EQ(tapA, row.tapA) << "frame " << frame;
        EXPECT_EQ(tapB, row.tapB) << "frame " << frame;
        EXPECT_EQ(LabelInk(h, 10, 171), row.labelA) << "frame " << frame;
        EXPECT_EQ(h.Clicks(), row.clicks) << "frame " << frame;
        ++frame;
    }
}

TEST(WidgetsTest, ALiftOverNothingStaysPendingForAWidgetDrawnThereLater) {
    GameHarness h;
    h.Down(100, 100);
    h.Up(100, 100);
    // This button covers x 10 to 153 and y 171 to 193, so the lift at (100, 100) misses it. Two
    // misses in a row show that neither a call nor a passing frame discards the lift.
    EXPECT_FALSE(h.game.textButton(*h.canvas, 10, 171, "Ok", Label, PressedLabel));
    EXPECT_FALSE(h.game.textButton(*h.canvas, 10, 171, "Ok", Label, PressedLabel));
    EXPECT_EQ(penX, 100);
    // A later screen draws a button there: it reports the tap, once.
    EXPECT_TRUE(h.game.textButton(*h.canvas, 90, 90, "Ok", Label, PressedLabel));
    EXPECT_FALSE(h.game.textButton(*h.canvas, 90, 90, "Ok", Label, PressedLabel));
    // Both hooks ran before the first widget call, so no widget saw the pen down. The click is
    // still armed, which also shows that reporting a tap doesn't spend it.
    EXPECT_EQ(clickArmed, 1);
}

TEST(WidgetsTest, SoundOffStillDisarmsTheClick) {
    GameHarness h;
    menus::playerTable().soundOn = 0;
    h.Down(20, 180);
    // The pen stays down for all five frames, so a click that came late or repeated would be
    // caught as well.
    for (int i = 0; i < 5; ++i) {
        h.game.textButton(*h.canvas, 10, 171, "Ok", Label, PressedLabel);
    }
    EXPECT_EQ(h.Clicks(), 0);
    // The press uses up the click even in silence. Were it left armed, a press still held when the
    // sound came back on could click late.
    EXPECT_EQ(clickArmed, 0);
    EXPECT_TRUE(h.backend.audio.played.empty());
}

// Shared by the two hit area tests: the point where the pen lifts, and whether the button reports
// a tap for it.
struct HitCase {
    int32_t x, y;
    bool tap;
};

// Image button at (240, 2) with the 20x14 icon (140, 0, 160, 14): strict edges.
TEST(WidgetsTest, ImageButtonHitAreaIsStrict) {
    // The icon spans x 240 to 260 and y 2 to 16, and a hit must lie strictly between those. So
    // (241, 3) and (259, 15) are the extreme hits, and each miss sits exactly on one edge.
    const HitCase cases[] = {{241, 3, true},  {240, 3, false},  {260, 3, false},
                             {259, 15, true}, {259, 16, false}, {241, 2, false}};
    for (const HitCase& c : cases) {
        // Each case needs its own harness, since a missed lift stays pending and would leak into
        // the next case. A lift without a press before it is enough for a tap.
        GameHarness h;
        h.Up(c.x, c.y);
        EXPECT_EQ(h.game.imageButton(*h.canvas, 240, 2, Rect{140, 0, 160, 14}), c.tap)
            << c.x << "," << c.y;
    }
}

TEST(WidgetsTest, ImageButtonPressedLookIsTheRowBelowWithoutItsFirstLine) {
    GameHarness h;
    h.game.imageButton(*h.canvas, 240, 2, Rect{140, 0, 160, 14});
    EXPECT_EQ(h.At(240, 2), fixture::IconPlain);
    EXPECT_EQ(h.At(259, 15), fixture::IconPlain);
    // Wipes out the plain icon drawn above. Without it, row 15 would still hold that icon's
    // pixels, and the check that the pressed look leaves the row alone would prove nothing.
    fixture::FillPicture(*h.target, 0x1111);
    h.Down(250, 8);
    h.game.imageButton(*h.canvas, 240, 2, Rect{140, 0, 160, 14});
    EXPECT_EQ(h.At(240, 2), fixture::IconPressed);
    EXPECT_EQ(h.At(259, 14), fixture::IconPressed); // 13 rows: 15 to 27 of the strip
    EXPECT_EQ(h.At(259, 15), 0x1111);
}

// Text button at (10, 171): inclusive edges, x + 143 and y + 22 included.
TEST(WidgetsTest, TextButtonHitAreaIsInclusive) {
    // Hits run from x 10 to 153 and from y 171 to 193. Each miss is one pixel outside a different
    // edge.
    const HitCase cases[] = {{10, 171, true},   {153, 193, true}, {9, 171, false},
                             {154, 193, false}, {10, 194, false}, {10, 170, false}};
    for (const HitCase& c : cases) {
        GameHarness h;
        h.Up(c.x, c.y);
        EXPECT_EQ(h.game.textButton(*h.canvas, 10, 171, "Ok", Label, PressedLabel), c.tap)
            << c.x << "," << c.y;
    }
}

TEST(WidgetsTest, TextButtonDrawsThePanelAndCentresTheLabel) {
    GameHarness h;
    h.game.textButton(*h.canvas, 10, 171, "Ok", Label, PressedLabel);
    EXPECT_EQ(h.At(10, 171), fixture::SheetColor(0, 163));
    // The panel is 143 by 22 pixels, so its last pixel is (10 + 142, 171 + 21). The hit area
    // reaches one pixel further right and down than the drawing.
    EXPECT_EQ(h.At(152, 192), fixture::SheetColor(142, 184));
    EXPECT_EQ(LabelInk(h, 10, 171), Label);
    EXPECT_EQ(h.At(10 + 71, 177), Label); // the second letter, 6 further
}

// The label colour doubles as the enable switch, and the change lies between 0x94B2 and 0x94B3. A
// disabled button keeps its own colour under the pen, doesn't click and reports no tap.
TEST(WidgetsTest, DarkLabelDisablesATextButton) {
    struct {
        int32_t color;
        bool live;
    } cases[] = {{0x632C, false}, {0x94B2, false}, {0x94B3, true}, {0xFFFF, true}};
    for (const auto& c : cases) {
        GameHarness h;
        h.Down(20, 180);
        h.game.textButton(*h.canvas, 10, 171, "Ok", c.color, PressedLabel);
        EXPECT_EQ(LabelInk(h, 10, 171), c.live ? PressedLabel : c.color) << c.color;
        EXPECT_EQ(h.Clicks(), c.live ? 1 : 0) << c.color;
        h.Up(20, 180);
        EXPECT_EQ(h.game.textButton(*h.canvas, 10, 171, "Ok", c.color, PressedLabel), c.live)
            << c.color;
    }
}

// The three looks are 35 by 23 pictures side by side in the sheet, 36 columns apart: at rest from
// 198, pressed from 234, used from 270.
TEST(WidgetsTest, LifelineButtonLooksAndUsedIsDead) {
    GameHarness h;
    h.game.lifelineButton(*h.canvas, 20, 40, 2, 0);
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 40, *h.game.picSheet, Rect{198, 46, 233, 69}));
    h.Down(30, 50);
    h.game.lifelineButton(*h.canvas, 20, 40, 2, 0);
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 40, *h.game.picSheet, Rect{234, 46, 269, 69}));
    h.Up(30, 50);
    // The used button must come first. It ignores the lift without consuming it, which is why the
    // same lift still counts for the live button below.
    EXPECT_FALSE(h.game.lifelineButton(*h.canvas, 20, 40, 2, 1));
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 40, *h.game.picSheet, Rect{270, 46, 305, 69}));
    EXPECT_TRUE(h.game.lifelineButton(*h.canvas, 20, 40, 2, 0));
}

TEST(WidgetsTest, KeyAppendsItsLetterUntilTheBufferIsFull) {
    GameHarness h;
    char name[12] = "AB";
    h.Up(20, 110);
    // The last argument is the length at which the key stops: "AB" is below 3, so the lift adds
    // the letter and the name reaches the limit.
    h.game.keyButton(*h.canvas, 12, 100, "C", Label, name, 3);
    EXPECT_STREQ(name, "ABC");
    // Full: looks as usual but ignores presses and taps.
    fixture::FillPicture(*h.target, 0);
    // The same three-letter name with a limit of 9 makes the key live again. The earlier lift was
    // consumed, so this draws the resting look to compare with.
    h.game.keyButton(*h.canvas, 12, 100, "C", Label, name, 9); // live, at rest
    const uint16_t restLook = h.At(18 + 1, 106);
    fixture::FillPicture(*h.target, 0);
    h.Down(20, 110);
    h.game.keyButton(*h.canvas, 12, 100, "D", Label, name, 3);
    EXPECT_EQ(h.At(19, 106), restLook);
    EXPECT_EQ(h.At(12, 100), fixture::SheetColor(2, 163)); // drawn opaque, not pressed
    h.Up(20, 110);
    h.game.keyButton(*h.canvas, 12, 100, "D", Label, name, 3);
    EXPECT_STREQ(name, "ABC");
    // The only press in this test met a full key, so no click may have sounded.
    EXPECT_EQ(h.Clicks(), 0);
}

TEST(WidgetsTest, PressedKeyIsDimmed) {
    GameHarness h;
    char name[12] = "";
    h.Down(20, 110);
    h.game.keyButton(*h.canvas, 12, 100, "A", Label, name, 9);
    EXPECT_EQ(h.At(19, 106), 0x632C);
    EXPECT_NE(h.At(12, 100), fixture::SheetColor(2, 163)); // the panel at opacity 100
    EXPECT_EQ(h.Clicks(), 1);
    // A press dims the key and clicks, but the letter is added on the lift.
    EXPECT_STREQ(name, "");
}

TEST(WidgetsTest, AnswerButtonLooks) {
    GameHarness h;
    const AnswerLook looks[] = {AnswerLook::Plain, AnswerLook::Right, AnswerLook::Wrong};
    const Rect panels[] = {Rect{0, 163, 143, 185}, Rect{143, 163, 286, 185},
                           Rect{177, 99, 320, 121}};
    for (int i = 0; i < 3; ++i) {
        // All three looks go through the same calls at the same place. Only the panel's source
        // changes, while the two small pictures at (17, 108) and (24, 104) stay the same.
        h.game.answerButton(*h.canvas, 10, 100, "", Label, PressedLabel, 2, looks[i]);
        EXPECT_EQ(h.At(10, 100), fixture::SheetColor(panels[i].left, panels[i].top)) << i;
        EXPECT_TRUE(
            fixture::HoldsRegion(*h.target, 17, 108, *h.game.picSheet, Rect{0, 229, 7, 234}));
        EXPECT_TRUE(
            fixture::HoldsRegion(*h.target, 24, 104, *h.game.picSheet, Rect{39, 226, 55, 237}));
    }
    // Hidden: nothing drawn, nothing live.
    fixture::FillPicture(*h.target, 0x2222);
    // This one lift serves the three calls below. Hidden and Right must leave it pending, so that
    // Plain can still take it at the end.
    h.Up(20, 110);
    EXPECT_FALSE(
        h.game.answerButton(*h.canvas, 10, 100, "X", Label, PressedLabel, 0, AnswerLook::Hidden));
    EXPECT_EQ(h.At(10, 100), 0x2222);
    EXPECT_FALSE(
        h.game.answerButton(*h.canvas, 10, 100, "X", Label, PressedLabel, 0, AnswerLook::Right));
    EXPECT_TRUE(
        h.game.answerButton(*h.canvas, 10, 100, "X", Label, PressedLabel, 0, AnswerLook::Plain));
    EXPECT_EQ(h.At(10 + 31 + 1, 106), Label);
}

TEST(WidgetsTest, RadioSelectionShowsFromTheNextFrame) {
    GameHarness h;
    uint8_t selected = 0;
    const Rect full{292, 164, 303, 175};
    const Rect empty{303, 164, 314, 175};
    // Both rows share one selection variable, and the last argument is the value a row stores
    // there when tapped. The mark is drawn two pixels above the row's y, hence 48 and 68 in the
    // checks.
    auto frame = [&] {
        h.game.radioRow(*h.canvas, 20, 50, "A", Label, selected, 0);
        h.game.radioRow(*h.canvas, 20, 70, "B", Label, selected, 1);
    };
    frame();
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 48, *h.game.picSheet, full));
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 68, *h.game.picSheet, empty));
    EXPECT_EQ(h.At(36, 70), Label);
    // The point lies well right of the mark, which ends at x 31, so the label side of the row
    // reacts too.
    h.Down(60, 72);
    frame();
    EXPECT_EQ(selected, 0); // a press only clicks
    EXPECT_EQ(h.Clicks(), 1);
    h.Up(60, 72);
    frame();
    EXPECT_EQ(selected, 1);
    // Row B has stored its value by now, but its mark still shows the selection from before the
    // tap. The next frame fills B and empties A.
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 68, *h.game.picSheet, empty));
    frame();
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 68, *h.game.picSheet, full));
    EXPECT_TRUE(fixture::HoldsRegion(*h.target, 20, 48, *h.game.picSheet, empty));
}

} // namespace
