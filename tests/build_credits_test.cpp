// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/build_credits.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

// The native program is built on SDL2 and SDL2_mixer (the browser's build
// names Emscripten and Web Audio instead); the line fits the credits screen,
// drawn from x = 7 in 6-pixel glyphs on the 320-pixel-wide picture.
TEST(BuildCredits, TheNativeBuildNamesSdlAndFitsTheScreen) {
    const std::string line = platform::BuiltOnCredits();
    EXPECT_NE(line.find("SDL2, SDL2_mixer"), std::string::npos) << line;
    EXPECT_NE(line.find("stb_image"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_LE(7 + 6 * static_cast<int>(line.size()), 320) << line;
}
