// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/question_checks.h"

#include "ui/glyph_writer.h"
#include "ui/wrap_layout.h"

#include <cstdio>
#include <string>

namespace quiz {
namespace {

using set_text::Add;
using set_text::Quoted;

constexpr int MostIssuesTold = 10; // of each kind; then one line for the rest
constexpr int32_t ScreenWidth = 320;

std::string Utf8Of(uint32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

const char* const AnswerLetters[AnswerCount] = {"A", "B", "C", "D"};

void CheckFit(QuestionSet& set, const SetQuestion& q) {
    if (q.question.size() > QuestionTextSize - 1)
        Add(set, Severity::Warning, q.line, 0, "вопрос длиннее 299 знаков: игра отрежет его конец");
    bool fits = true;
    const int lines = QuestionLines(q.question, fits);
    if (!fits)
        Add(set, Severity::Warning, q.line, 0,
            "вопрос " + Quoted(q.question) + " не помещается в свою рамку: " +
                std::to_string(lines) + " строк(и), а над ответами помещаются 3");
    for (int a = 0; a < AnswerCount; ++a) {
        const std::string& answer = q.answers[a];
        const auto kept = static_cast<int32_t>(std::min<size_t>(answer.size(), AnswerTextSize - 1));
        const int32_t width = glyphs::PenAdvance(answer.data(), kept);
        if (answer.size() > AnswerTextSize - 1)
            Add(set, Severity::Warning, q.line, 0,
                "ответ " + std::string(AnswerLetters[a]) + " " + Quoted(answer) +
                    " длиннее 19 знаков: игра отрежет его конец");
        else if (width > AnswerLabelRoom)
            Add(set, Severity::Warning, q.line, 0,
                "ответ " + std::string(AnswerLetters[a]) + " " + Quoted(answer) +
                    " шире своей кнопки: " + std::to_string(width) + " точек, а на кнопке " +
                    std::to_string(AnswerLabelRoom));
    }
}

void CheckLevels(QuestionSet& set) {
    int counts[LastLevel + 2] = {};
    for (const SetQuestion& q : set.questions) {
        if (q.level < FirstLevel || q.level > LastLevel)
            continue;
        if (++counts[q.level] == MaxQuestions + 1)
            Add(set, Severity::Warning, q.line, 0,
                "в уровне " + std::to_string(q.level) +
                    " больше 300 вопросов: этот и следующие не задаются");
    }
    int total = 0;
    for (int l = FirstLevel; l <= LastLevel; ++l)
        total += counts[l];
    if (total == 0) {
        Add(set, Severity::Error, 0, 0, "в файле нет ни одного вопроса для игры");
        return;
    }
    if (set.format == SetFormat::QuestionFile && set.markers < LastLevel) {
        Add(set, Severity::Error, set.lastLine, 0,
            "в файле " + std::to_string(set.markers) +
                " уровней из 15: каждый уровень начинается меткой [ (например, [" +
                std::to_string(set.markers + 1) + "])");
    }
    // A run of empty levels is one error: a spreadsheet that holds only the
    // first levels yet hears of each missing one apart would drown the rest.
    for (int l = FirstLevel; l <= LastLevel; ++l) {
        const bool marked = set.format == SetFormat::Spreadsheet || l <= set.markers;
        // A level whose questions all have errors of their own is not told again.
        if (counts[l] > 0 || !marked || set.refused[l])
            continue;
        int last = l;
        if (set.format == SetFormat::Spreadsheet)
            while (last < LastLevel && counts[last + 1] == 0 && !set.refused[last + 1])
                ++last;
        Add(set, Severity::Error, set.markerLine[l], 0,
            last == l ? "в уровне " + std::to_string(l) + " нет ни одного вопроса"
                      : "в уровнях " + std::to_string(l) + "–" + std::to_string(last) +
                            " нет ни одного вопроса");
        l = last;
    }
}

} // namespace

int QuestionLines(std::string_view question, bool& fits) {
    const auto n = static_cast<int32_t>(std::min<size_t>(question.size(), QuestionTextSize - 1));
    glyphs::WrapLayout layout(question.data(), n, QuestionBoxX, QuestionBoxY, QuestionBoxWidth,
                              QuestionBoxHeight);
    glyphs::WrappedLine line{};
    int lines = 0;
    fits = true;
    while (layout.next(line)) {
        ++lines;
        const int64_t right =
            line.x + glyphs::PenAdvance(question.data() + line.start, line.length);
        if (line.top + glyphs::CellHeight > AnswerButtonsTop || line.x < 0 || right > ScreenWidth)
            fits = false;
    }
    return lines;
}

void ReportEncodingIssues(QuestionSet& set, const std::vector<EncodingIssue>& issues) {
    int told[2] = {};
    for (const EncodingIssue& issue : issues) {
        const bool malformed = issue.kind == EncodingIssue::Kind::Malformed;
        int& count = told[malformed ? 0 : 1];
        if (++count > MostIssuesTold)
            continue;
        std::string text =
            malformed ? "испорченный байт " + Hex(issue.value, 2) + " (не UTF-8): в игре он ?"
                      : "знака «" + Utf8Of(issue.value) + "» (U+" + Hex(issue.value, 4) +
                            ") нет в кодировке Windows-1251: в игре он ?";
        Add(set, Severity::Warning, issue.line, issue.column, std::move(text));
    }
    for (int k = 0; k < 2; ++k)
        if (told[k] > MostIssuesTold)
            Add(set, Severity::Warning, 0, 0,
                "и ещё " + std::to_string(told[k] - MostIssuesTold) +
                    (k == 0 ? " испорченных байтов" : " знаков, которых нет в Windows-1251"));
}

void CheckQuestionSet(QuestionSet& set) {
    for (const SetQuestion& q : set.questions)
        if (q.level >= FirstLevel && q.level <= LastLevel)
            CheckFit(set, q);
    CheckLevels(set);
}

} // namespace quiz
