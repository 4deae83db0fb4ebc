// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/question_bank.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "quiz/question_file_reader.h"
#include "quiz/question_report.h"
#include "quiz/question_set.h"
#include "quiz/seen_store.h"
#include "quiz/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quiz {
namespace {

QuestionBank bank; // static storage: zero-filled at program start, ~1.8 MB

// The file's tokens, split at the white space of the C locale as "%s" does.
// A NUL byte is an ordinary byte of a token (the stored text then ends there).
class TokenReader {
  public:
    explicit TokenReader(std::string_view bytes) : text(bytes) {}

    // False when the file has ended before another token.
    bool next(std::string_view& token) {
        while (pos < text.size() && isWhite(text[pos]))
            ++pos;
        if (pos == text.size())
            return false;
        const size_t start = pos;
        while (pos < text.size() && !isWhite(text[pos]))
            ++pos;
        token = text.substr(start, pos - start);
        return true;
    }

  private:
    static bool isWhite(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    std::string_view text;
    size_t pos = 0;
};

// Copies a token into its fixed slot; an over-long token is cut so that the
// terminating zero still fits.
void copyToken(std::string_view token, char* slot, size_t slotSize) {
    const size_t n = std::min(token.size(), slotSize - 1);
    std::memcpy(slot, token.data(), n);
    slot[n] = '\0';
}

} // namespace

void QuestionBank::loadFromBytes(std::string_view bytes) {
    for (QuestionLevel& l : levels)
        l.questionCount = 0;
    TokenReader reader(bytes);
    int level = 0;
    std::string_view token;
    while (reader.next(token)) {
        if (token[0] == '[') {
            level = std::min(level + 1, LevelCount); // every level past 15 is skipped alike
            if (!reader.next(token))
                break;
        }
        std::string_view question = token, answers[AnswerCount], number;
        bool complete = true;
        for (std::string_view& answer : answers)
            complete = complete && reader.next(answer);
        complete = complete && reader.next(number);
        if (!complete)
            break; // a trailing partial question is dropped
        const int right = RightAnswerNumber(number);
        // A level beyond 15, a full level or a bad right answer: the question is skipped.
        if (level >= LevelCount || right == 0 || levels[level].questionCount >= MaxQuestions)
            continue;
        QuestionLevel& l = levels[level];
        const int i = l.questionCount;
        copyToken(question, l.questionText[i], QuestionTextSize);
        for (int a = 0; a < AnswerCount; ++a)
            copyToken(answers[a], l.answerText[i][a], AnswerTextSize);
        l.rightAnswer[i] = right;
        l.questionCount = i + 1;
    }
}

bool QuestionBank::loadFromFile(const std::filesystem::path& path) {
    std::vector<char> bytes;
    const bool read = platform::ReadWholeFile(path, bytes);
    // A file saved in UTF-8 or UTF-16 becomes Windows-1251, in place.
    const size_t size = ConvertToWindows1251(bytes.data(), bytes.size());
    loadFromBytes(std::string_view(bytes.data(), size));
    return read;
}

int QuestionBank::pickQuestion(int level) const {
    platform::ReseedFromClock();
    const int r = platform::Random();
    if (level < FirstLevel || level > LastLevel || levels[level].questionCount <= 0)
        return 0;
    return r % levels[level].questionCount;
}

int QuestionBank::levelTotal(int first, int last) const {
    int total = 0;
    for (int l = std::max(first, 0); l <= std::min(last, LevelCount - 1); ++l)
        total += levels[l].questionCount;
    return total;
}

int QuestionBank::firstEmptyLevel() const {
    for (int l = FirstLevel; l <= LastLevel; ++l)
        if (levels[l].questionCount <= 0)
            return l;
    return 0;
}

QuestionBank& questionBank() {
    return bank;
}

void loadQuestionFile() {
    const std::filesystem::path path = platform::QuestionFile();
    std::vector<char> bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        bank.loadFromBytes({}); // no file: every level empty
        return;
    }
    const QuestionSet set = ReadQuestionSet(std::string_view(bytes.data(), bytes.size()));
    bank.loadFromSet(set);
    if (!set.plays())
        ReportUnplayable(set, path.filename().string(), stderr);
}

int pickQuestion(int level) {
    return pickUnseenQuestion(bank, level);
}

int levelTotal(int first, int last) {
    return bank.levelTotal(first, last);
}

} // namespace quiz
