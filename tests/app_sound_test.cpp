// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The cues as the recorder hears them: each cue plays its own WAVE resource,
// and nothing plays while the sound is off.

#include "app_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(AppSoundTest, EachCuePlaysItsResourceOnlyWithTheSoundOn) {
    fixture::GameHarness h;
    for (int cue = 0; cue < SoundCueCount; ++cue) {
        h.game.playCue(static_cast<SoundCue>(cue));
    }
    EXPECT_EQ(h.backend.audio.played,
              (std::vector<int32_t>{279, 277, 278, 276, 275, 274, 273, 272, 271}));
    menus::playerTable().soundOn = 0;
    h.game.playCue(CueClick);
    h.game.playCue(CueFinal);
    EXPECT_EQ(h.backend.audio.played.size(), 9u);
}

} // namespace
