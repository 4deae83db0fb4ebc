// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// A well-formed cue for tests that only need one to exist (the sound layer
// checks a cue before a backend loads it): 8-bit mono PCM at 11025 Hz, four
// samples.
inline constexpr uint8_t TinyWave[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                       'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                       0x11, 0x2B, 0,   0,   0x11, 0x2B, 0, 0, 1,   0,   8,   0,
                                       'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 200, 128, 60};
