// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace platform {

// The process's one pseudo-random generator. It stands in for the runtime's
// srand/rand and is our own, so that the same seed draws the same numbers on
// every platform (the same clock and input pick the same questions
// everywhere). Nothing else in the program may use std::rand.
inline constexpr int RandomMax = 32767;

void SeedRandom(uint32_t seed);

// Seeds the generator with the millisecond tick count: how the game re-seeds
// at start-up, before each question and before some lifelines.
void ReseedFromClock();

// The next number, 0 to RandomMax.
[[nodiscard]] int Random();

} // namespace platform
