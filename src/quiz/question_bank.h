// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quiz {

struct QuestionSet;

inline constexpr int LevelCount = 16; // level 0 takes what stands before the first marker
inline constexpr int FirstLevel = 1;  // a game asks levels 1 to 15
inline constexpr int LastLevel = 15;
inline constexpr int MaxQuestions = 300;     // per level
inline constexpr int QuestionTextSize = 300; // bytes, terminator included
inline constexpr int AnswerCount = 4;        // A, B, C, D
inline constexpr int AnswerTextSize = 20;    // bytes, terminator included

// One difficulty level. Entry i of the three arrays is question i; entries
// 0 to questionCount - 1 are filled. Texts are Windows-1251, zero-terminated
// inside their entry, with '_' where the question has a blank.
struct QuestionLevel {
    char questionText[MaxQuestions][QuestionTextSize];
    char answerText[MaxQuestions][AnswerCount][AnswerTextSize];
    int32_t rightAnswer[MaxQuestions]; // 1 to 4 (1 = A)
    int32_t questionCount;             // 0 to MaxQuestions
};

// All questions the game can ask, by level. A plain fixed-size record with
// no constructor: a static one is zero-filled at program start.
struct QuestionBank {
    QuestionLevel levels[LevelCount];

    // Replaces the contents with the questions read from the bytes of a
    // question file. Allocates nothing.
    void loadFromBytes(std::string_view bytes);
    // The same from a file in Windows-1251, UTF-8 or UTF-16 (text_encoding.h);
    // false (and every level empty) when it cannot be read.
    bool loadFromFile(const std::filesystem::path& path);

    // Replaces the contents with the questions of a read set (question_set.h),
    // by level in the set's order; every level stays empty when the set does
    // not play (it has an error).
    void loadFromSet(const QuestionSet& set);

    // Re-seeds the random generator from the tick count and returns an index
    // of the level's questions. 0 for a level out of 1..15 or empty (the
    // new-game screen refuses such a bank; this only keeps a slip harmless).
    [[nodiscard]] int pickQuestion(int level) const;
    // The sum of questionCount over the levels first to last (clamped to 0..15).
    [[nodiscard]] int levelTotal(int first, int last) const;
    // The first of the levels 1 to 15 that holds no question, 0 when none is empty.
    [[nodiscard]] int firstEmptyLevel() const;
};

// The process-wide bank, empty until loadQuestionFile() has run.
[[nodiscard]] QuestionBank& questionBank();

// Fills the process-wide bank from the question file (platform::QuestionFile:
// question.txt beside the program, or where an installed program keeps it),
// a question file or a spreadsheet (question_set.h). A missing file leaves
// every level empty and nothing is reported; a file that does not play
// leaves every level empty too and prints its first errors on standard error.
void loadQuestionFile();

// The process-wide bank's draw for the current player: like
// QuestionBank::pickQuestion, but among the questions of the level that the
// player has not been shown yet, and the question drawn counts as shown
// (seen_store.h). A player who has seen nothing draws what pickQuestion does.
[[nodiscard]] int pickQuestion(int level);
// The process-wide bank's levelTotal.
[[nodiscard]] int levelTotal(int first, int last);

} // namespace quiz
