// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The question checker for the page and the editor: the same reader and
// report as the desktop's --check-questions, called from JavaScript with
// the bytes of a file.

#include "quiz/question_report.h"
#include "quiz/question_set.h"

#include <emscripten.h>
#include <string>
#include <string_view>

namespace {

std::string answer; // the last call's result, kept until the next call

} // namespace

// The report and the questions of a file as JSON (question_report.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessaly_check_questions(const char* bytes, int size) {
    const std::string_view file(bytes, size > 0 ? static_cast<size_t>(size) : 0);
    answer = quiz::ReportJson(quiz::ReadQuestionSet(file));
    return answer.c_str();
}

// The set of a file as the game's question file in UTF-8 (what a link
// carries and "save as a file" writes); empty when the set does not play.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessaly_question_file(const char* bytes, int size) {
    const std::string_view file(bytes, size > 0 ? static_cast<size_t>(size) : 0);
    const quiz::QuestionSet set = quiz::ReadQuestionSet(file);
    answer = set.plays() ? quiz::QuestionFileUtf8(set) : std::string();
    return answer.c_str();
}
