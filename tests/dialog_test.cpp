// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The message dialog over a back buffer that keeps its pixels between frames.

#include "app_fixture.h"

#include <gtest/gtest.h>

namespace {

using fixture::GameHarness;

constexpr uint16_t Paper = 0xFFFF;

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::FillPicture(*h.target, Paper);
        h.game.appState = AppState::NewGameScreen;
    }
    void Frame() { h.game.dialogFrame(*h.canvas); }
    GameHarness h;
};

TEST_F(DialogTest, OpeningSavesTheStateAndCopiesTheText) {
    char text[] = "A\nB";
    h.game.openDialog(15, 80, text, 0xFFFF, DialogInfo);
    text[0] = 'Z'; // the caller may reuse its buffer at once
    EXPECT_EQ(h.game.appState, AppState::DialogShown);
    EXPECT_EQ(messageDialog.dialogReturnState, AppState::NewGameScreen);
    EXPECT_EQ(messageDialog.dialogResult, DialogOpen);
    EXPECT_STREQ(messageDialog.dialogText, "A\nB");
}

TEST_F(DialogTest, InformationBoxDrawsItsLinesTenApartAndAnswersOk) {
    h.game.openDialog(15, 80, "A\nB", 0xFFFF, DialogInfo);
    Frame();
    EXPECT_EQ(h.At(15, 80), 0x7472);                       // outline
    EXPECT_EQ(h.At(20, 85), 0x08C3);                       // box, opaque at y 80
    EXPECT_EQ(h.At(29, 94), 0xFFFF);                       // first line at (X + 13, Y + 14)
    EXPECT_EQ(h.At(29, 104), 0xFFFF);                      // second line 10 below
    EXPECT_EQ(h.At(15, 134), fixture::SheetColor(0, 159)); // separator at Y + 54
    EXPECT_EQ(h.At(15, 151), Paper);                       // the box is 70 high
    EXPECT_EQ(h.game.appState, AppState::DialogShown);
    // Taps outside the button do nothing (and stay pending).
    h.Up(30, 90);
    Frame();
    EXPECT_EQ(messageDialog.dialogResult, DialogOpen);
    h.Up(150, 135);
    Frame();
    EXPECT_EQ(messageDialog.dialogResult, 0);
    EXPECT_EQ(h.game.appState, AppState::NewGameScreen);
}

TEST_F(DialogTest, YesNoBoxAnswers) {
    struct {
        int32_t x;
        int32_t result;
    } cases[] = {{228, 1}, {85, 0}}; // "Нет", "Да"
    for (const auto& c : cases) {
        h.game.appState = AppState::MainMenu;
        h.game.openDialog(15, 80, "?", 0xFFFF, DialogYesNo);
        Frame();
        EXPECT_EQ(h.game.appState, AppState::DialogShown);
        h.Up(c.x, 135);
        Frame();
        EXPECT_EQ(messageDialog.dialogResult, c.result) << c.x;
        EXPECT_EQ(h.game.appState, AppState::MainMenu) << c.x;
    }
}

// The audience chart stands near the top: 120 high and translucent, so it
// darkens frame by frame over what the back buffer keeps.
TEST_F(DialogTest, AudienceChartDrawsOneFullBarAndDarkens) {
    audiencePercent[0] = 100;
    audiencePercent[1] = 0;
    audiencePercent[2] = 0;
    audiencePercent[3] = 0;
    h.game.openDialog(15, 30, "", 0xFFFF, DialogAudience);
    Frame();
    const uint16_t boxOnce = h.At(20, 60);
    EXPECT_NE(boxOnce, 0x08C3); // translucent
    EXPECT_NE(boxOnce, Paper);
    EXPECT_NE(h.At(20, 149), Paper); // 120 high: rows 30 to 149
    EXPECT_EQ(h.At(20, 150), Paper);
    // Bar 0: x 53..87, bottom Y + h - 40 = 110, 63 rows high (47 to 109).
    const int32_t x = 60;
    EXPECT_EQ(h.At(x, 46), boxOnce);
    for (int32_t y = 47; y < 110; ++y) {
        ASSERT_NE(h.At(x, y), boxOnce) << y;
        ASSERT_EQ(h.At(x, y), h.At(x, 47)) << y;
    }
    EXPECT_EQ(h.At(x, 110), boxOnce);
    // The other bars are empty.
    for (int32_t i = 1; i < 4; ++i) {
        for (int32_t y = 46; y < 112; ++y) {
            ASSERT_EQ(h.At(60 + 60 * i, y), boxOnce) << i << "," << y;
        }
    }
    // Labels "100%", "0%", "0%", "0%" at (X + 43 + 60 i, Y + h - 35): 4 and 2 glyphs.
    EXPECT_EQ(h.At(59, 115), 0xFFFF);
    EXPECT_EQ(h.At(77, 115), 0xFFFF);
    EXPECT_EQ(h.At(83, 115), boxOnce);
    EXPECT_EQ(h.At(119, 115), 0xFFFF);
    EXPECT_EQ(h.At(125, 115), 0xFFFF);
    EXPECT_EQ(h.At(131, 115), boxOnce);
    // Again over itself: darker, towards the box colour.
    Frame();
    const uint16_t boxTwice = h.At(20, 60);
    EXPECT_LT(boxTwice >> 11, boxOnce >> 11);
    EXPECT_EQ(h.game.appState, AppState::DialogShown);
    h.Up(150, 30 + 120 - 24 + 5); // "Ok" at (X + 65, Y + h - 24)
    Frame();
    EXPECT_EQ(messageDialog.dialogResult, 0);
    EXPECT_EQ(h.game.appState, AppState::NewGameScreen);
}

} // namespace
