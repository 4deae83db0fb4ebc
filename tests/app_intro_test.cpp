// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The intro drawn over a white sheet on black: the badge and the banner, the
// fade's opacity and the banner squeezing towards its middle line, and the
// frames at which the state moves on. The turning pictures are one keyed
// pixel each, so only the sheet's regions show.

#include "app_fixture.h"
#include "framework/graphics/pixel_op.h"

#include <gtest/gtest.h>

namespace {

using fixture::GameHarness;

constexpr uint16_t White = 0xFFFF;

class IntroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.game.picSheet = fixture::MakePicture(320, 240, [](int32_t, int32_t) { return White; });
        h.game.picSheet->colorKey = 0;
        h.game.picBackdrop = fixture::MakePicture(1, 1, [](int32_t, int32_t) { return 0; });
        h.game.picBackdrop->colorKey = 0;
        h.game.picLogo = fixture::MakePicture(1, 1, [](int32_t, int32_t) { return 0; });
        h.game.picLogo->colorKey = 0;
        backdropAngle = 0.0f;
        logoAngle = 0.0f;
        h.game.appState = AppState::IntroSpin;
        h.game.animCounter = 255;
    }
    void TearDown() override {
        backdropAngle = 0.0f;
        logoAngle = 0.0f;
    }
    GameHarness h;
};

TEST_F(IntroTest, SpinDrawsBadgeAndBannerAndTurnsInSinglePrecision) {
    h.game.introFrame(*h.canvas, 0);
    EXPECT_EQ(backdropAngle, 0.01f);
    EXPECT_EQ(logoAngle, -0.005f);
    EXPECT_EQ(h.At(239, 6), White); // badge: (121, 0, 196, 75) at (239, 6)
    EXPECT_EQ(h.At(313, 80), White);
    EXPECT_EQ(h.At(238, 6), 0);
    EXPECT_EQ(h.At(239, 81), 0);
    EXPECT_EQ(h.At(0, 186), White); // banner: (0, 123, 320, 158) at (0, 186)
    EXPECT_EQ(h.At(319, 220), White);
    EXPECT_EQ(h.At(0, 185), 0);
    EXPECT_EQ(h.At(0, 221), 0);
    int frames = 1;
    while (h.game.appState == AppState::IntroSpin && frames < 200) {
        h.game.introFrame(*h.canvas, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 101);
}

// Frame k of the fade: opacity 255 - 10k, the banner in rows 186 + c to
// 220 - c with c = 10k / 14; the menu follows the 25th frame.
TEST_F(IntroTest, FadeSqueezesTheBannerAndEndsOnTheTwentyFifthFrame) {
    h.game.appState = AppState::IntroFade;
    for (int32_t k = 1; k <= 25; ++k) {
        h.game.introFrame(*h.canvas, 1);
        const int32_t opacity = 255 - 10 * k;
        const int32_t c = 10 * k / 14;
        const uint16_t faded = framework::blendPixel16(White, 0, opacity);
        ASSERT_EQ(h.game.animCounter, opacity);
        EXPECT_EQ(h.At(239, 6), faded) << k;
        EXPECT_EQ(h.At(160, 186 + c), faded) << k;
        EXPECT_EQ(h.At(160, 220 - c), faded) << k;
        EXPECT_EQ(h.At(160, 185 + c), 0) << k;
        EXPECT_EQ(h.At(160, 221 - c), 0) << k;
        EXPECT_EQ(h.game.appState, k < 25 ? AppState::IntroFade : AppState::MenuFadeIn) << k;
    }
}

} // namespace
