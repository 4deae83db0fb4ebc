// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/question_report.h"

#include <cstdio>

namespace quiz {
namespace {

constexpr int FirstErrorsTold = 5; // at start-up; --check-questions tells them all

std::string Place(const Problem& p) {
    if (p.line == 0)
        return "";
    std::string place = "строка " + std::to_string(p.line);
    if (p.column > 0)
        place += ", столбец " + std::to_string(p.column);
    return place + ": ";
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A bank text (Windows-1251, '_' for a blank) as the editor shows it.
void AppendJsonText(std::string& out, std::string_view windows1251) {
    std::string utf8;
    set_text::AppendUtf8(utf8, windows1251);
    for (char& c : utf8)
        c = c == '_' ? ' ' : c;
    AppendJsonString(out, utf8);
}

void AppendProblems(std::string& out, const QuestionSet& set, Severity severity) {
    bool first = true;
    out += '[';
    for (const Problem& p : set.problems) {
        if (p.severity != severity)
            continue;
        out += first ? "" : ",";
        first = false;
        out += "{\"line\":" + std::to_string(p.line) + ",\"column\":" + std::to_string(p.column) +
               ",\"text\":";
        AppendJsonString(out, p.text);
        out += '}';
    }
    out += ']';
}

} // namespace

std::string ProblemLine(const Problem& problem) {
    return Place(problem) +
           (problem.severity == Severity::Error ? "ошибка: " : "предупреждение: ") + problem.text;
}

std::string FormatReport(const QuestionSet& set, std::string_view name) {
    std::string out;
    for (const Severity severity : {Severity::Error, Severity::Warning}) {
        for (const Problem& p : set.problems)
            if (p.severity == severity)
                out += std::string(name) + ": " + ProblemLine(p) + "\n";
    }
    int total = 0;
    for (int l = FirstLevel; l <= LastLevel; ++l)
        total += set.levelCount(l);
    out += std::string(name) + ": " +
           (set.format == SetFormat::Spreadsheet ? "таблица" : "файл вопросов") + ", " +
           std::to_string(total) +
           " вопр. в уровнях 1–15; ошибок: " + std::to_string(set.errorCount()) +
           ", предупреждений: " + std::to_string(set.warningCount()) + ". " +
           (set.plays() ? "Набор играет.\n" : "Набор не играет: исправьте ошибки.\n");
    return out;
}

std::string ReportJson(const QuestionSet& set) {
    std::string out = "{\"plays\":";
    out += set.plays() ? "true" : "false";
    out += ",\"format\":";
    out += set.format == SetFormat::Spreadsheet ? "\"csv\"" : "\"questions\"";
    out += ",\"levels\":[";
    for (int l = FirstLevel; l <= LastLevel; ++l) {
        if (l > FirstLevel)
            out += ',';
        out += std::to_string(set.levelCount(l));
    }
    out += "],\"errors\":";
    AppendProblems(out, set, Severity::Error);
    out += ",\"warnings\":";
    AppendProblems(out, set, Severity::Warning);
    out += ",\"questions\":[";
    bool first = true;
    for (const SetQuestion& q : set.questions) {
        out += first ? "" : ",";
        first = false;
        out += "{\"level\":" + std::to_string(q.level) + ",\"line\":" + std::to_string(q.line) +
               ",\"question\":";
        AppendJsonText(out, q.question);
        out += ",\"answers\":[";
        for (int a = 0; a < AnswerCount; ++a) {
            out += a > 0 ? "," : "";
            AppendJsonText(out, q.answers[a]);
        }
        out += "],\"right\":" + std::to_string(q.right) + "}";
    }
    out += "]}";
    return out;
}

void ReportUnplayable(const QuestionSet& set, const std::string& name, std::FILE* out) {
    std::fprintf(out, "tessaly: %s: набор вопросов не играет (ошибок: %d)\n", name.c_str(),
                 set.errorCount());
    int told = 0;
    for (const Problem& p : set.problems) {
        if (p.severity != Severity::Error)
            continue;
        if (told++ == FirstErrorsTold)
            break;
        std::fprintf(out, "tessaly: %s: %s\n", name.c_str(), ProblemLine(p).c_str());
    }
    if (set.errorCount() > FirstErrorsTold)
        std::fprintf(out, "tessaly: все ошибки: tessaly --check-questions FILE\n");
}

std::string QuestionFileUtf8(const QuestionSet& set) {
    std::string out;
    for (int l = FirstLevel; l <= LastLevel; ++l) {
        out += '[';
        out += std::to_string(l);
        out += "]\n";
        for (const SetQuestion& q : set.questions) {
            if (q.level != l)
                continue;
            // A question that begins with '[' would read as a marker there.
            std::string question = q.question;
            if (!question.empty() && question[0] == '[')
                question[0] = '(';
            set_text::AppendUtf8(out, question);
            for (const std::string& a : q.answers) {
                out += ' ';
                set_text::AppendUtf8(out, a);
            }
            out += ' ';
            out += static_cast<char>('0' + q.right);
            out += '\n';
        }
    }
    return out;
}

} // namespace quiz
