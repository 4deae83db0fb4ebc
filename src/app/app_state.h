// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Screen-state codes of the application. The values are fixed: they are
// what the trace prints and what the dialog saves and restores.
enum class AppState : int32_t {
    IntroSpin = 0,
    IntroFade = 1,
    MenuFadeIn = 2,
    MainMenu = 3,
    RulesScreen = 4,
    AboutScreen = 5,
    RecordsScreen = 7,
    NewGameScreen = 8,
    NewPlayerScreen = 11,
    RoundQuestion = 20,
    RoundCorrect = 22,
    RoundWrong = 23,
    DialogShown = 50,
};

// What a screen does when the message box it opened has been answered.
enum class PendingAction : int32_t {
    None = 0,
    PendingExit = 11,
    PendingGameOver = 29,
    PendingTakeMoney = 31,
    PendingFiftyFifty = 32,
    PendingPhoneFriend = 33,
    PendingAskAudience = 34,
    PendingDeletePlayer = 61,
    PendingNoQuestions = 71,
    PendingInfo = 212,
};

// The nine sound cues, indexed as the sounds are loaded.
enum SoundCue : int32_t {
    CueGameEnd = 0,
    CueNextQuestion = 1,
    CueClick = 2,
    CueWrong = 3,
    CueFinal = 4,
    CueAccept = 5,
    CueAcceptAlt = 6,
    CueLifeline = 7,
    CuePhone = 8,
};
constexpr int SoundCueCount = 9;

// How an answer button is drawn: 0 live, 1-4 hidden, 5 right, 6 wrong.
enum class AnswerLook : int32_t { Plain = 0, Hidden = 1, Right = 5, Wrong = 6 };

// The message dialog's answers.
constexpr int32_t DialogOpen = 11;
enum DialogKind : int32_t { DialogInfo = 0, DialogYesNo = 1, DialogAudience = 2 };
