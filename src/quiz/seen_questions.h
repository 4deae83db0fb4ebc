// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_bank.h"

#include <cstdint>

// The questions each player has been shown, so that a game draws only among
// the questions of a level the player has not met yet.
//
// A question is known by a hash of its text (questionHash), never by its
// place in the file: an edited bank keeps the memory of every question it
// keeps, a changed question is a new one, and the questions of another file
// (a teacher's own) never pass for the bank's. Hashes of questions that the
// loaded file does not hold are kept too, so a player who goes back to the
// other file finds its memory as it was.
namespace quiz {

inline constexpr int SeenPlayerSlots = 8; // the player table's slots
inline constexpr int SeenNameSize = 12;   // bytes of a player's name field
// Hashes kept per player and level: a full level of the loaded file and as
// many of other files. When a list is full the oldest hash that the loaded
// file does not hold makes room.
inline constexpr int SeenCapacity = 2 * MaxQuestions;

// One player's memory of one level: hashes in the order shown, oldest first,
// no hash twice.
struct SeenLevel {
    int32_t count; // 0 to SeenCapacity
    uint64_t hashes[SeenCapacity];
};

struct SeenPlayer {
    // The name of the slot's player when the memory was last written; a
    // memory read back for another name (a settings file replaced or lost)
    // is not that player's and starts empty. Zero after the terminator.
    char owner[SeenNameSize];
    SeenLevel levels[LastLevel]; // level L at [L - 1]
};

// Plain and fixed-size, no constructor: a static one starts empty.
struct SeenMemory {
    SeenPlayer players[SeenPlayerSlots];
};

// 64-bit FNV-1a of the question's text, its four answers and the number of
// the right one, as the bank holds them (Windows-1251, whatever the file's
// encoding): the text up to its terminator, a zero byte, each answer and a
// zero byte, then the number (1 to 4) as one byte.
[[nodiscard]] uint64_t questionHash(const QuestionLevel& level, int index);

// The draw of one question of `level` for a player whose memory of that
// level is `seen`: the (r mod u)-th of the u questions not yet seen, in
// file order. A fresh memory thus draws r mod questionCount, as a draw
// without memory does. The question drawn is remembered; when it was the
// last unseen one, the level's memory starts again, holding only it, so the
// next draw cannot repeat it. A memory with nothing unseen (the bank was
// edited meanwhile) starts again before drawing. 0 for an empty level.
[[nodiscard]] int drawUnseen(const QuestionLevel& level, SeenLevel& seen, int r);

// Forgets what the player of the slot has seen (a player deleted, or a new
// one taking the slot). False when there was nothing to forget.
bool forgetPlayer(SeenMemory& memory, int slot);

// True when the memory holds nothing at all.
[[nodiscard]] bool isEmpty(const SeenPlayer& player);

} // namespace quiz
