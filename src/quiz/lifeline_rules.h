// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The arithmetic of the lifelines, apart from any screen. Each rule takes
// the generator as `draw`, a callable returning the next non-negative
// pseudo-random number: the round passes the process's generator (after
// re-seeding where the lifeline re-seeds), the tests a sequence of their own.
// `right` is the question's rightAnswer, 1 to 4; `removed` the four
// answerRemoved flags of A to D.
namespace quiz {

inline constexpr int FriendRightChances = 90; // in a hundred

// "50 X 50": removes two different wrong answers, drawing k = random mod 4
// until two answers other than the right one and not yet removed are hit.
// Relies on at least two wrong answers being present (at most one removal
// per game, cleared at every new question).
template <class Draw>
void removeTwoWrongAnswers(int32_t right, uint8_t (&removed)[4], Draw&& draw) {
    int removals = 0;
    while (removals < 2) {
        const int k = draw() % 4;
        if (k + 1 == right)
            continue;
        if (removed[k] == 0) {
            removed[k] = 1;
            ++removals;
        }
    }
}

// The friend's advice, 0 to 3: the right answer in ninety chances of a
// hundred, otherwise any answer still shown (the right one included).
template <class Draw>
int32_t friendAdvice(int32_t right, const uint8_t (&removed)[4], Draw&& draw) {
    const int t = draw() % 100;
    if (t + 1 <= FriendRightChances)
        return right - 1;
    for (;;) {
        const int k = draw() % 4;
        if (removed[k] == 0)
            return k;
    }
}

// The audience's percentages for A to D at question `level` (1 to 15). With
// b = level + level / 2, a wrong answer gets b to b + 10, or 0 to 2 once
// removed; the right answer gets the rest, so the four add up to 100.
template <class Draw>
void audiencePercentages(int32_t level, int32_t right, const uint8_t (&removed)[4],
                         int32_t (&percent)[4], Draw&& draw) {
    const int32_t base = level + level / 2;
    int32_t wrongShare = 0;
    for (int i = 0; i < 4; ++i) {
        if (i + 1 == right)
            continue;
        percent[i] = removed[i] == 1 ? draw() % 3 : base + draw() % 11;
        wrongShare += percent[i];
    }
    // A right answer outside 1..4 (a faulty question file) would leave no
    // slot for the rest; the bank refuses such questions, this keeps the
    // write inside the array all the same.
    if (right >= 1 && right <= 4)
        percent[right - 1] = 100 - wrongShare;
}

// The cue of a right answer: CueAccept when the number drawn is even,
// otherwise CueAcceptAlt.
[[nodiscard]] inline bool acceptCueIsPlain(int random) {
    return random % 2 == 0;
}

} // namespace quiz
