// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The turning light burst behind the intro and the main menu, and the intro
// itself: the badge and banner over it (101 frames), then the badge fading
// and the banner squeezing towards its middle line (25 frames).

#include "app/quiz_game.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"

float backdropAngle = 0.0f;
float logoAngle = 0.0f;

namespace {

constexpr int32_t CentreX = 160;
constexpr int32_t CentreY = 120;
// What the badge and the banner show: the title, "Викторина" (a quiz) and
// "1 000 000 рублей", the top prize.
constexpr char BannerTitle[] = "Tessaly";
constexpr char BadgeWord[] = "\xC2\xE8\xEA\xF2\xEE\xF0\xE8\xED\xE0";
constexpr char TopPrize[] = "1 000 000 \xF0\xF3\xE1\xEB\xE5\xE9";

} // namespace

void QuizGame::drawBackdrop(Canvas& canvas) {
    canvas.SetOpacity(255);
    canvas.Fill(0);
    canvas.PutRotated(CentreX, CentreY, backdropAngle, *picBackdrop);
    canvas.PutRotated(CentreX, CentreY, logoAngle, *picLogo);
    // Single precision on purpose: the intro's length (101 frames) follows
    // from accumulating 0.01 in a float. The angles never reset.
    backdropAngle += 0.01f;
    logoAngle -= 0.005f;
}

void QuizGame::introFrame(Canvas& canvas, int stage) {
    drawBackdrop(canvas);
    describe::Title(BannerTitle);
    describe::Text(BadgeWord);
    describe::Text(TopPrize);
    if (stage == 0) {
        canvas.Put(239, 6, *picSheet, sheet::Badge);
        canvas.Put(0, 186, *picSheet, sheet::Banner);
        if (backdropAngle > 1.0f) {
            appState = AppState::IntroFade;
        }
        return;
    }
    animCounter -= 10;
    canvas.SetOpacity(animCounter);
    canvas.Put(239, 6, *picSheet, sheet::Badge);
    const int32_t c = (255 - animCounter) / 14;
    canvas.PutScaled(Rect{0, 186 + c, 320, 221 - c}, *picSheet, sheet::Banner);
    if (animCounter <= 5) {
        appState = AppState::MenuFadeIn;
    }
}
