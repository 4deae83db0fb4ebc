// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/question_file_reader.h"

#include <algorithm>
#include <string>

namespace quiz {
namespace {

using set_text::Add;
using set_text::Quoted;

struct Token {
    std::string_view text;
    int32_t line = 0;
    int32_t column = 0;
};

// The tokens of the file with their places, split at the white space of the
// C locale as "%s" does.
class PlacedTokens {
  public:
    explicit PlacedTokens(std::string_view bytes) : text(bytes) {}

    bool next(Token& token) {
        while (pos < text.size() && isWhite(text[pos]))
            advance();
        if (pos == text.size())
            return false;
        token.line = line;
        token.column = column;
        const size_t start = pos;
        while (pos < text.size() && !isWhite(text[pos]))
            advance();
        token.text = text.substr(start, pos - start);
        return true;
    }
    // Drops the rest of the current line.
    void skipLine() {
        while (pos < text.size() && text[pos] != '\n')
            advance();
    }
    [[nodiscard]] int32_t lastLine() const { return line; }

  private:
    static bool isWhite(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    void advance() {
        if (text[pos++] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }

    std::string_view text;
    size_t pos = 0;
    int32_t line = 1;
    int32_t column = 1;
};

constexpr int32_t BeyondLast = LastLevel + 1;

} // namespace

int RightAnswerNumber(std::string_view token) {
    size_t i = (!token.empty() && token[0] == '+') ? 1 : 0;
    if (i == token.size())
        return 0;
    int value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return 0;
        value = std::min(value * 10 + (token[i] - '0'), 100);
    }
    return (value >= 1 && value <= AnswerCount) ? value : 0;
}

void ReadQuestionFileText(QuestionSet& set, std::string_view text) {
    PlacedTokens tokens(text);
    int32_t level = 0;
    bool toldBefore = false, toldBeyond = false;
    Token token;
    while (tokens.next(token)) {
        if (token.text[0] == '[') {
            level = std::min(level + 1, BeyondLast);
            set.markers = std::min(set.markers + 1, BeyondLast);
            if (level <= LastLevel)
                set.markerLine[level] = token.line;
            if (level == BeyondLast && !toldBeyond) {
                toldBeyond = true;
                Add(set, Severity::Warning, token.line, token.column,
                    "16-я метка уровня: в игре 15 уровней, вопросы отсюда до конца файла не "
                    "задаются");
            }
            if (!tokens.next(token))
                break;
        }
        SetQuestion q{level, token.line, std::string(token.text), {}, 0};
        Token answers[AnswerCount], number;
        int got = 0;
        while (got < AnswerCount && tokens.next(answers[got]))
            ++got;
        if (got < AnswerCount || !tokens.next(number)) {
            Add(set, Severity::Error, token.line, token.column,
                "вопрос " + Quoted(token.text) +
                    " не дописан: файл кончился раньше, чем его четыре ответа и номер верного");
            break;
        }
        for (int a = 0; a < AnswerCount; ++a)
            q.answers[a] = std::string(answers[a].text);
        q.right = RightAnswerNumber(number.text);
        if (q.right == 0) {
            Add(set, Severity::Error, number.line, number.column,
                "номер верного ответа " + Quoted(number.text) +
                    " — должно быть число от 1 до 4 (у вопроса шесть слов: вопрос, четыре "
                    "ответа и номер; пробел внутри текста пишется как _)");
            // The game would read on from the next token, every later
            // question shifted; a set with an error never plays, so the
            // report reads on from the next line and names the other
            // mistakes rather than the shift.
            tokens.skipLine();
            set.refused[std::min(level, LastLevel)] = true;
            continue;
        }
        if (level == 0 && !toldBefore) {
            toldBefore = true;
            Add(set, Severity::Warning, token.line, token.column,
                "вопросы до первой метки уровня [1] не задаются никогда");
        }
        set.questions.push_back(std::move(q));
    }
    set.lastLine = tokens.lastLine();
}

} // namespace quiz
