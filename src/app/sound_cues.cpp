// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The nine sound cues: loaded once at start-up, played on the game's events
// only while the player has the sound on.

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "platform/resources.h"

namespace {

// The WAVE resource of each cue, in SoundCue order (the order they load in).
constexpr int32_t CueResource[SoundCueCount] = {279, 277, 278, 276, 275, 274, 273, 272, 271};

constexpr uint32_t PlayFlags = 0x10000000;

} // namespace

int32_t CueResourceId(SoundCue cue) {
    return CueResource[cue];
}

void QuizGame::openSound() {
    speaker.open(22050, 16, true, 1, 1);
    for (int i = 0; i < SoundCueCount; ++i) {
        sounds[i].load(platform::ProgramModule(), CueResource[i]);
    }
    speaker.volumeSounds(64);
}

void QuizGame::playCue(SoundCue cue) {
    if (menus::playerTable().soundOn == 1) {
        speaker.playSound(sounds[cue], PlayFlags);
    }
}
