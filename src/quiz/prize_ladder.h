// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The prize ladder of a game: fifteen rungs from 100 to 1 000 000 roubles.
// Rungs 5 and 10 are the guaranteed sums that a wrong answer cannot take
// away; rung 15 is the top prize.
namespace quiz {

inline constexpr int32_t RungCount = 15;
inline constexpr int PrizeLabelSize = 10; // bytes of a label, terminator included

// The amount of rung 1..15 in roubles; 0 outside the ladder.
[[nodiscard]] int32_t prizeAmount(int32_t rung);
// The text the ladder shows for rung 1..15 ("1.000", "1000000"); "" outside.
[[nodiscard]] const char* prizeLabel(int32_t rung);
// Rungs 5, 10 and 15: the guaranteed sums and the top prize, drawn in white.
[[nodiscard]] bool isMilestoneRung(int32_t rung);

// bankedWinnings after the right answer to question `level` has been
// revealed: a milestone rung banks its own amount, any other keeps `banked`.
[[nodiscard]] int32_t bankedAfterRightAnswer(int32_t level, int32_t banked);

// The sum taken with the money at question `level`: the prize of the last
// question answered right, or `banked` (0) at question 1.
[[nodiscard]] int32_t moneyTaken(int32_t level, int32_t banked);

} // namespace quiz
