// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The reader of the file of the questions shown, with any bytes: it never
// reads outside them, a file it takes encodes back to the same bytes, and
// one it refuses leaves a fresh memory. The draw then works on whatever
// memory it gave, against a small bank.

#include "fuzz_check.h"
#include "quiz/question_bank.h"
#include "quiz/seen_file.h"
#include "quiz/seen_questions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

const quiz::QuestionBank& smallBank() {
    static const std::unique_ptr<quiz::QuestionBank> bank = [] {
        auto b = std::make_unique<quiz::QuestionBank>();
        b->loadFromBytes("[\nQ1 A B C D 1\nQ2 A B C D 2\nQ3 A B C D 3\n"
                         "[\nR1 A B C D 1\n[\nS1 A B C D 1\nS2 A B C D 4\n");
        return b;
    }();
    return *bank;
}

bool allEmpty(const quiz::SeenMemory& memory) {
    for (const quiz::SeenPlayer& player : memory.players)
        if (!quiz::isEmpty(player) || player.owner[0] != '\0')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto memory = std::make_unique<quiz::SeenMemory>();
    static std::vector<uint8_t> encoded(quiz::SeenFileMaxSize);
    const std::span<const uint8_t> bytes(data, size);
    if (!quiz::decodeSeenMemory(bytes, *memory)) {
        FUZZ_CHECK(allEmpty(*memory));
    } else {
        const size_t n = quiz::encodeSeenMemory(*memory, encoded);
        FUZZ_CHECK(n == size && std::memcmp(encoded.data(), data, size) == 0);
    }
    // Draws on what was read: always a question of the level, the memory
    // within its capacity.
    const quiz::QuestionBank& bank = smallBank();
    for (size_t i = 0; i < 64 && i < size; ++i) {
        const int slot = data[i] % quiz::SeenPlayerSlots;
        const int level = 1 + data[i] % 3;
        quiz::SeenLevel& seen = memory->players[slot].levels[level - 1];
        const int picked = quiz::drawUnseen(bank.levels[level], seen, data[size - 1 - i] * 129);
        FUZZ_CHECK(picked >= 0 && picked < bank.levels[level].questionCount);
        FUZZ_CHECK(seen.count >= 1 && seen.count <= quiz::SeenCapacity);
    }
    return 0;
}
