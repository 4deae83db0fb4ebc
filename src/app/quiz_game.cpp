// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The application object: start-up, shutdown, the stylus hooks and the frame
// dispatch by screen state.

#include "app/quiz_game.h"

#include "framework/graphics/image_io.h"
#include "framework/screen.h"
#include "menus/player_table.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "quiz/question_bank.h"
#include "quiz/seen_store.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"
#include "ui/widget_touch.h"

uint8_t penDown = 0;
uint8_t clickArmed = 1;
int32_t penX = 0;
int32_t penY = 0;

namespace {

constexpr int32_t FrameSleepMs = 10;
constexpr int32_t LogoWidth = sheet::Logo.right - sheet::Logo.left;  // 121
constexpr int32_t LogoHeight = sheet::Logo.bottom - sheet::Logo.top; // 122

// The screens as the description tells them apart: the intro's two stages
// are one, the main menu unfolding is the main menu, and the round's three
// states are one screen from the first question to the last.
int32_t DescribedScreen(AppState state) {
    switch (state) {
    case AppState::IntroFade:
        return static_cast<int32_t>(AppState::IntroSpin);
    case AppState::MenuFadeIn:
        return static_cast<int32_t>(AppState::MainMenu);
    case AppState::RoundCorrect:
    case AppState::RoundWrong:
        return static_cast<int32_t>(AppState::RoundQuestion);
    case AppState::IntroSpin:
    case AppState::MainMenu:
    case AppState::RulesScreen:
    case AppState::AboutScreen:
    case AppState::RecordsScreen:
    case AppState::NewGameScreen:
    case AppState::NewPlayerScreen:
    case AppState::RoundQuestion:
    case AppState::DialogShown:
        break;
    }
    return static_cast<int32_t>(state);
}

} // namespace

QuizGame::QuizGame() {
    title = u"Tessaly";
    ResetInput();
    describe::Reset();
    orientation = 1; // landscape: the game draws a 320x240 frame
}

// The members go in reverse order: the nine sounds from the last to the
// first, then the speaker, then the Game part.
QuizGame::~QuizGame() = default;

bool QuizGame::OnInit() {
    if (Canvas* canvas = BeginFrame()) {
        canvas->Fill(0); // not presented: the first frame draws over it
    }
    loadPictures();
    appState = AppState::IntroSpin;
    animCounter = 255;
    messageDialog.dialogResult = DialogOpen;
    quiz::loadQuestionFile();
    menus::loadSettings();     // sound on, no players, when there is no settings file
    quiz::loadSeenQuestions(); // after the table: a memory belongs to its slot's player
    openSound();
    platform::ReseedFromClock();
    return true;
}

void QuizGame::loadPictures() {
    picBackdrop = loadPicture(268, 320, 240);
    picFont = loadPicture(256, 1350, 8);
    picFont->colorKey = 0xFFDF;
    picSheet = loadPicture(267, 320, 240);
    // The logo is cut while the sheet has no key yet, so its black is copied
    // too; both then draw black as transparent.
    picLogo = makeLogo();
    picLogo->colorKey = 0;
    picSheet->colorKey = 0;
    picIcons = loadPicture(269, 220, 28);
    picIcons->colorKey = 0xFFFF;
    picRound = loadPicture(270, 320, 240);
}

std::unique_ptr<Picture> QuizGame::loadPicture(int32_t id, int32_t width, int32_t height) {
    return PictureOfSize(framework::LoadImageResource(id, "GIF", nullptr), width, height);
}

std::unique_ptr<Picture> BlackPicture(int32_t width, int32_t height) {
    std::unique_ptr<Picture> picture = std::make_unique<Picture>(width, height);
    if (picture->Buffer() != nullptr) {
        Canvas fill(picture.get());
        fill.Fill(0);
    }
    return picture;
}

std::unique_ptr<Picture> PictureOfSize(std::unique_ptr<Picture> loaded, int32_t width,
                                       int32_t height) {
    // Regions are cut from the built-in pictures at fixed places: one of
    // another size (or none, a broken build) is replaced by a black picture
    // of the expected size rather than read outside its pixels.
    if (loaded == nullptr || loaded->Buffer() == nullptr ||
        loaded->Width() != static_cast<uint32_t>(width) ||
        loaded->Height() != static_cast<uint32_t>(height)) {
        return BlackPicture(width, height);
    }
    return loaded;
}

std::unique_ptr<Picture> QuizGame::makeLogo() {
    std::unique_ptr<Picture> logo;
    if (framework::Screen* s = GetScreen()) {
        logo = s->NewPicture(LogoWidth, LogoHeight);
    }
    if (logo == nullptr || logo->Buffer() == nullptr) {
        return BlackPicture(LogoWidth, LogoHeight);
    }
    Canvas cut(logo.get());
    cut.Put(0, 0, *picSheet, sheet::Logo);
    return logo;
}

void QuizGame::OnShutdown() {
    speaker.close();
    menus::saveSettings(); // not writable: reported once, the old file stays whole
    quiz::saveSeenQuestions();
    picBackdrop.reset();
    picFont.reset();
    picSheet.reset();
    picIcons.reset();
    picRound.reset();
    picLogo.reset();
}

void QuizGame::OnFrame() {
    Canvas* canvas = BeginFrame();
    if (canvas == nullptr) {
        return; // no back buffer: this frame draws and presents nothing
    }
    const AppState drawn = appState;
    drawState(*canvas);
    describe::EndFrame(appState != drawn, DescribedScreen(drawn));
    EndInputFrame();
    saveChanges();
    platform::Sleep(FrameSleepMs);
    // A screen that confirmed the exit has closed the game: the Screen is
    // gone and there is nothing left to present.
    if (framework::Screen* shown = GetScreen()) {
        shown->Present();
    }
}

// Every change of the players' table (a game recorded, a player created or
// deleted, the speaker, the chosen player) is written in the frame that made
// it, before the screen can show it; a frame that changed nothing writes
// nothing. A name being typed is no change yet: it counts from its "Ок".
// The memory of the questions shown goes beside it in the same frame.
void QuizGame::saveChanges() {
    if (appState != AppState::NewPlayerScreen) {
        menus::saveSettingsIfChanged();
        quiz::saveSeenQuestionsIfChanged();
    }
}

// A state set during a frame is drawn from the next frame on.
void QuizGame::drawState(Canvas& canvas) {
    switch (appState) {
    case AppState::IntroSpin:
        introFrame(canvas, 0);
        break;
    case AppState::IntroFade:
        introFrame(canvas, 1);
        break;
    case AppState::MenuFadeIn:
        menuFrame(canvas, 0);
        break;
    case AppState::MainMenu:
        menuFrame(canvas, 1);
        break;
    case AppState::RulesScreen:
    case AppState::AboutScreen:
    case AppState::RecordsScreen:
    case AppState::NewGameScreen:
    case AppState::NewPlayerScreen:
        menuFrame(canvas, static_cast<int32_t>(appState));
        break;
    case AppState::RoundQuestion:
    case AppState::RoundCorrect:
    case AppState::RoundWrong:
        roundFrame(canvas, static_cast<int32_t>(appState) - 20);
        break;
    case AppState::DialogShown:
        dialogFrame(canvas);
        break;
    }
}

int32_t QuizGame::TraceState() const {
    return static_cast<int32_t>(appState);
}

// A key down is recorded like the pen; the widget whose Shortcut holds the
// key turns it into a tap in the two frames that follow (ui/widget_touch.cpp).
// A key is a whole tap when it goes down, so its key up has nothing to do.
void QuizGame::OnKeyDown(int32_t key) {
    NoteKeyDown(key);
}

void QuizGame::OnKeyUp(int32_t) {}

// The page's mirror of the description pressed one of its widgets: as a key
// of that widget, in the frames that follow.
void QuizGame::OnWidgetPress(int32_t line, uint32_t serial) {
    describe::Press(serial, line);
}

// The hooks only record the pen; widgets turn it into taps in the frames
// that follow. Moves are not recorded: while held, the pen point stays where
// the stylus touched down.
void QuizGame::OnStylusDown(Point p) {
    NoteStylusDown(p.x, p.y); // on the screen the last frame showed
    penDown = 1;
    penX = p.x;
    penY = p.y;
}

void QuizGame::OnStylusUp(Point p) {
    NoteStylusUp(p.x, p.y);
    penDown = 0;
    penX = p.x;
    penY = p.y;
    clickArmed = 1;
}
