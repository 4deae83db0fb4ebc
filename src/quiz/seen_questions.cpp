// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/seen_questions.h"

#include <algorithm>
#include <cstring>

namespace quiz {
namespace {

constexpr uint64_t FnvOffset = 0xCBF29CE484222325u;
constexpr uint64_t FnvPrime = 0x100000001B3u;

uint64_t hashBytes(uint64_t hash, const char* text, size_t capacity) {
    const size_t n = strnlen(text, capacity);
    for (size_t i = 0; i < n; ++i)
        hash = (hash ^ static_cast<uint8_t>(text[i])) * FnvPrime;
    return (hash ^ 0u) * FnvPrime; // the separator: texts hold no zero byte
}

bool holds(const SeenLevel& seen, uint64_t hash) {
    const uint64_t* end = seen.hashes + seen.count;
    return std::find(seen.hashes, end, hash) != end;
}

bool inLevel(const uint64_t* levelHashes, int n, uint64_t hash) {
    return std::find(levelHashes, levelHashes + n, hash) != levelHashes + n;
}

// Drops every hash of the loaded level, keeping those of other files.
void forgetLevel(SeenLevel& seen, const uint64_t* levelHashes, int n) {
    uint64_t* end = std::remove_if(seen.hashes, seen.hashes + seen.count,
                                   [&](uint64_t h) { return inLevel(levelHashes, n, h); });
    seen.count = static_cast<int32_t>(end - seen.hashes);
}

// Appends the hash; a full list first drops its oldest hash of another file
// (there is one: the loaded level holds at most half the capacity).
void remember(SeenLevel& seen, uint64_t hash, const uint64_t* levelHashes, int n) {
    if (holds(seen, hash))
        return;
    if (seen.count >= SeenCapacity) {
        uint64_t* end = seen.hashes + seen.count;
        uint64_t* stranger =
            std::find_if(seen.hashes, end, [&](uint64_t h) { return !inLevel(levelHashes, n, h); });
        if (stranger == end)
            stranger = seen.hashes;
        std::copy(stranger + 1, end, stranger);
        seen.count -= 1;
    }
    seen.hashes[seen.count++] = hash;
}

} // namespace

uint64_t questionHash(const QuestionLevel& level, int index) {
    uint64_t hash = hashBytes(FnvOffset, level.questionText[index], QuestionTextSize);
    for (int a = 0; a < AnswerCount; ++a)
        hash = hashBytes(hash, level.answerText[index][a], AnswerTextSize);
    return (hash ^ static_cast<uint8_t>(level.rightAnswer[index])) * FnvPrime;
}

int drawUnseen(const QuestionLevel& level, SeenLevel& seen, int r) {
    const int n = std::clamp(level.questionCount, 0, MaxQuestions);
    if (n == 0)
        return 0;
    seen.count = std::clamp(seen.count, 0, SeenCapacity);
    uint64_t hashes[MaxQuestions];
    bool shown[MaxQuestions];
    int unseen = 0;
    for (int i = 0; i < n; ++i) {
        hashes[i] = questionHash(level, i);
        shown[i] = holds(seen, hashes[i]);
        unseen += shown[i] ? 0 : 1;
    }
    if (unseen == 0) {
        forgetLevel(seen, hashes, n);
        std::fill_n(shown, n, false);
        unseen = n;
    }
    int k = (r < 0 ? -(r + 1) : r) % unseen;
    int picked = 0;
    while (shown[picked] || k-- > 0)
        ++picked;
    remember(seen, hashes[picked], hashes, n);
    // A question the file holds twice is seen in both places.
    bool usedUp = true;
    for (int i = 0; i < n; ++i)
        usedUp = usedUp && (shown[i] || hashes[i] == hashes[picked]);
    if (usedUp) {
        forgetLevel(seen, hashes, n);
        seen.hashes[seen.count++] = hashes[picked];
    }
    return picked;
}

bool isEmpty(const SeenPlayer& player) {
    for (const SeenLevel& level : player.levels)
        if (level.count != 0)
            return false;
    return true;
}

bool forgetPlayer(SeenMemory& memory, int slot) {
    if (slot < 0 || slot >= SeenPlayerSlots)
        return false;
    SeenPlayer& player = memory.players[slot];
    const bool had = !isEmpty(player);
    std::memset(&player, 0, sizeof player);
    return had;
}

} // namespace quiz
