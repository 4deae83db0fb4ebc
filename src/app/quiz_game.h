// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The application object: the one Game of the program. It holds the
// pictures, sounds, screen state and stylus state, and draws one frame of
// the current screen each time the framework calls OnFrame. The screens are
// its member functions, implemented beside their subsystems:
//   app/    start-up, shutdown, frame dispatch, intro, sound cues
//   ui/     bitmap text, widgets, the message dialog
//   quiz/   the game round and the lifelines
//   menus/  the menu screens

#include "app/app_state.h"
#include "framework/game.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/picture.h"
#include "platform/sound.h"
#include "ui/shortcut.h"

#include <cstdint>
#include <memory>

// The framework's names, as the screens of the application use them.
using framework::Canvas;
using framework::Picture;
using framework::PixelAccess;
using framework::Point;
using framework::Rect;

class QuizGame : public framework::Game {
  public:
    QuizGame();
    ~QuizGame() override;

    // Game hooks.
    bool OnInit() override;
    void OnShutdown() override;
    void OnFrame() override;
    void OnKeyDown(int32_t key) override;
    void OnKeyUp(int32_t key) override;
    void OnStylusDown(Point p) override;
    void OnStylusUp(Point p) override;
    void OnWidgetPress(int32_t line, uint32_t serial) override;

    // --- app/: frames and sound ---------------------------------------
    void drawBackdrop(Canvas& canvas);
    void introFrame(Canvas& canvas, int stage);
    void playCue(SoundCue cue);

    // --- ui/: bitmap text (writes straight into the back buffer) --------
    void drawText(Canvas& canvas, int32_t x, int32_t y, const char* text, int32_t color);
    void drawTextShadowed(Canvas& canvas, int32_t x, int32_t y, const char* text,
                          int32_t shadowColor, int32_t textColor);
    void drawTextWrapped(Canvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                         const char* text, int32_t color);

    // --- ui/: widgets and the message dialog ----------------------------
    // Every widget takes an optional Shortcut: the keys that stand for its tap.
    void consumeClick();
    void clickSound();
    bool imageButton(Canvas& canvas, int32_t x, int32_t y, const Rect& source, Shortcut keys = {});
    bool textButton(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                    int32_t pressedColor, Shortcut keys = {});
    // live false: drawn as always, but dead (the round's reveal).
    bool lifelineButton(Canvas& canvas, int32_t x, int32_t y, int32_t row, int32_t used,
                        Shortcut keys = {}, bool live = true);
    void keyButton(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                   char* buffer, int32_t maxLength, Shortcut keys = {});
    // A key of the same look that takes back the last character of buffer
    // (dead while buffer is empty).
    void eraseKeyButton(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                        char* buffer, Shortcut keys = {});
    bool answerButton(Canvas& canvas, int32_t x, int32_t y, const char* text, int32_t color,
                      int32_t pressedColor, int32_t letter, AnswerLook look, Shortcut keys = {});
    void radioRow(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                  uint8_t& selected, uint8_t index, Shortcut keys = {});
    void openDialog(int32_t x, int32_t y, const char* text, int32_t color, int32_t kind);
    void dialogFrame(Canvas& canvas);

    // --- quiz/: the game round and the lifelines ------------------------
    void startGame();
    void roundFrame(Canvas& canvas, int32_t phase);

    // --- menus/: the menu screens ---------------------------------------
    void menuFrame(Canvas& canvas, int32_t mode);

    // For the scripted runner's trace: the AppState the next frame draws.
    [[nodiscard]] int32_t TraceState() const override;

    // The pictures, owned (resources 268, 256, 267, 269, 270 and the logo).
    std::unique_ptr<Picture> picBackdrop;
    std::unique_ptr<Picture> picFont;
    std::unique_ptr<Picture> picSheet;
    std::unique_ptr<Picture> picIcons;
    std::unique_ptr<Picture> picRound;
    std::unique_ptr<Picture> picLogo;

    int32_t animCounter = 255; // frame counter of the fades and reveals
    AppState appState = AppState::IntroSpin;
    PendingAction pendingAction = PendingAction::None; // what an answered box asks for
    int32_t questionTotal = 0;                         // working value of the new-game screen
    char textBuffer[660] = {}; // Windows-1251 scratch for formatted messages

    platform::Speaker speaker;
    platform::Sound sounds[SoundCueCount];

  private:
    // Start-up steps.
    void loadPictures();
    std::unique_ptr<Picture> loadPicture(int32_t id, int32_t width, int32_t height);
    std::unique_ptr<Picture> makeLogo();
    void openSound();
    void drawKey(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                 bool pressed);
    // The screen of the current AppState.
    void drawState(Canvas& canvas);
    // Writes the players' table when this frame changed it.
    void saveChanges();
};

// The resource id of a cue's WAVE data (279 for CueGameEnd ... 271 for CuePhone).
int32_t CueResourceId(SoundCue cue);

// The one message dialog of the program (its box is drawn by dialogFrame).
struct MessageDialog {
    int32_t dialogResult = DialogOpen; // DialogOpen, 0 ("Ok"/"Да") or 1 ("Нет")
    AppState dialogReturnState = AppState::IntroSpin;
    int32_t dialogKind = DialogInfo;
    int32_t dialogX = 0;
    int32_t dialogY = 0;
    int32_t dialogColor = 0xFFFF;
    char dialogText[128] = {}; // the callers' texts are below 80 bytes
};
extern MessageDialog messageDialog;

// The audience's percentages for A to D, read by the audience chart. Not saved.
extern int32_t audiencePercent[4];

// The stylus as the hooks record it, read and consumed by the widgets.
// Process-wide, like the player table and the question bank.
extern uint8_t penDown;    // 1 while the stylus touches the screen
extern uint8_t clickArmed; // 1 when the next press may sound the click
extern int32_t penX;       // logical point of the last stylus down or up
extern int32_t penY;

extern float backdropAngle; // radians; the turning never resets
extern float logoAngle;

// A black picture of that size (no buffer when none can be had).
[[nodiscard]] std::unique_ptr<Picture> BlackPicture(int32_t width, int32_t height);

// A built-in picture as the game cuts it: loaded when it is width x height,
// else (missing, or decoded to another size) a black picture of that size.
[[nodiscard]] std::unique_ptr<Picture> PictureOfSize(std::unique_ptr<Picture> loaded, int32_t width,
                                                     int32_t height);
