// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/csv_questions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quiz {
namespace {

using set_text::Add;
using set_text::Quoted;

constexpr int MinSeparators = 5;
constexpr int Columns = 7; // level, question, A, B, C, D, right

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\xA0';
}

struct Row {
    int32_t line = 0;
    std::vector<std::string> fields;
    bool openQuote = false; // the file ended inside a quoted field
};

// One row from `pos`: fields split at the separator, a field that begins with
// '"' quoted up to the next lone '"' ("" stands for one), line ends inside
// quotes kept. Advances pos and line past the row's end.
Row NextRow(std::string_view text, size_t& pos, int32_t& line, char separator) {
    Row row;
    row.line = line;
    std::string field;
    bool quoted = false, wasQuoted = false;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (quoted) {
            if (c == '"' && pos < text.size() && text[pos] == '"') {
                field += '"';
                ++pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                line += c == '\n' ? 1 : 0;
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            row.fields.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            ++line;
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
    row.openQuote = quoted;
    row.fields.push_back(std::move(field));
    return row;
}

// A text as the bank keeps it: the blanks at its ends go, each run of blanks
// inside becomes one '_'.
std::string BankText(std::string_view field) {
    std::string out;
    bool blank = false;
    for (const char c : field) {
        if (IsBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += '_';
        blank = false;
        out += c;
    }
    return out;
}

bool IsEmptyRow(const Row& row) {
    for (const std::string& f : row.fields)
        if (!BankText(f).empty())
            return false;
    return true;
}

// A whole number of one or two digits, or -1.
int SmallNumber(const std::string& text) {
    if (text.empty() || text.size() > 2)
        return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// 1 to 4 from "1".."4", "A".."D" or "a".."d", or the Cyrillic "А".."Г" and
// "а".."г" (Windows-1251 C0-C3, E0-E3); 0 otherwise.
int RightAnswerOf(const std::string& text) {
    if (text.size() != 1)
        return 0;
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= '1' && c <= '4')
        return c - '0';
    if (c >= 'A' && c <= 'D')
        return c - 'A' + 1;
    if (c >= 'a' && c <= 'd')
        return c - 'a' + 1;
    if (c >= 0xC0 && c <= 0xC3)
        return c - 0xC0 + 1;
    if (c >= 0xE0 && c <= 0xE3)
        return c - 0xE0 + 1;
    return 0;
}

const char* const AnswerLetters[AnswerCount] = {"A", "B", "C", "D"};

// One row that is not blank and not the headings: a question, or errors.
void ReadRow(QuestionSet& set, const Row& row) {
    std::vector<std::string> f;
    for (const std::string& field : row.fields)
        f.push_back(BankText(field));
    f.resize(std::max<size_t>(f.size(), Columns));
    bool good = true;
    const int level = SmallNumber(f[0]);
    if (level < FirstLevel || level > LastLevel) {
        Add(set, Severity::Error, row.line, 1,
            "уровень " + Quoted(f[0]) + " — должно быть число от 1 до 15");
        good = false;
    }
    if (f[1].empty()) {
        Add(set, Severity::Error, row.line, 2, "нет текста вопроса");
        good = false;
    }
    int answers = 0;
    for (int a = 0; a < AnswerCount; ++a)
        answers += f[2 + a].empty() ? 0 : 1;
    if (answers < AnswerCount) {
        std::string missing;
        for (int a = 0; a < AnswerCount; ++a)
            if (f[2 + a].empty())
                missing += std::string(missing.empty() ? "" : ", ") + AnswerLetters[a];
        Add(set, Severity::Error, row.line, 3,
            "в строке " + std::to_string(answers) + " ответа из четырёх: нет ответа " + missing +
                " (столбцы: уровень, вопрос, ответы A–D, верный ответ)");
        good = false;
    }
    const int right = RightAnswerOf(f[6]);
    if (right == 0) {
        Add(set, Severity::Error, row.line, 7,
            f[6].empty() ? std::string("нет верного ответа (столбец 7: 1–4 или A–D)")
                         : "верный ответ " + Quoted(f[6]) + " — должно быть 1–4 или A–D");
        good = false;
    }
    for (size_t extra = Columns; extra < f.size(); ++extra)
        if (!f[extra].empty()) {
            Add(set, Severity::Warning, row.line, static_cast<int32_t>(extra + 1),
                "столбцы после седьмого не читаются: " + Quoted(f[extra]));
            break;
        }
    if (!good) {
        if (level >= FirstLevel && level <= LastLevel)
            set.refused[level] = true;
        return;
    }
    SetQuestion q{level, row.line, f[1], {f[2], f[3], f[4], f[5]}, right};
    set.questions.push_back(std::move(q));
}

} // namespace

char SpreadsheetSeparator(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    if (start == text.size() || text[start] == '[')
        return 0;
    int tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false;
    for (size_t i = start; i < text.size() && (quoted || text[i] != '\n'); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\t')
            ++tabs;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
    }
    if (tabs >= MinSeparators && tabs >= semicolons && tabs >= commas)
        return '\t';
    if (semicolons >= MinSeparators && semicolons >= commas)
        return ';';
    return commas >= MinSeparators ? ',' : 0;
}

void ReadSpreadsheet(QuestionSet& set, std::string_view text, char separator) {
    size_t pos = 0;
    int32_t line = 1;
    bool first = true;
    while (pos < text.size()) {
        const Row row = NextRow(text, pos, line, separator);
        if (row.openQuote) {
            Add(set, Severity::Error, row.line, 0,
                "кавычка \" открыта и не закрыта: всё до конца файла читается как один текст");
            break;
        }
        if (IsEmptyRow(row))
            continue;
        // A first row whose level is no number holds the headings.
        const bool headings = first && SmallNumber(BankText(row.fields[0])) < 0;
        first = false;
        if (!headings)
            ReadRow(set, row);
    }
    set.lastLine = line;
}

} // namespace quiz
