// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/files.h"
#include "quiz/question_bank.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A full file: 15 levels of 300 questions, tokens of everyday length
// (Windows-1251 letters, underscores for blanks), CRLF line ends.
std::string fullQuestionFile() {
    std::string file;
    file.reserve(15 * 300 * 120);
    char line[200];
    for (int level = 1; level <= quiz::LastLevel; ++level) {
        std::snprintf(line, sizeof line, "[%d]\r\n", level);
        file += line;
        for (int i = 0; i < quiz::MaxQuestions; ++i) {
            std::snprintf(line, sizeof line,
                          "\xCA\xE0\xEA\xEE\xE9_\xE3\xEE\xF0\xEE\xE4_%d_%d_\xFF\xE2\xEB\xFF\xE5"
                          "\xF2\xF1\xFF_\xF1\xF2\xEE\xEB\xE8\xF6\xE5\xE9?\r\n"
                          "\xCC\xEE\xF1\xEA\xE2\xE0 \xCF\xE0\xF0\xE8\xE6 \xCB\xEE\xED\xE4\xEE"
                          "\xED \xD0\xE8\xE3\xE0 %d\r\n",
                          level, i, 1 + i % 4);
            file += line;
        }
    }
    return file;
}

const std::string& questionFile() {
    static const std::string file = fullQuestionFile();
    return file;
}

void BM_LoadQuestionsFromBytes(benchmark::State& state) {
    auto bank = std::make_unique<quiz::QuestionBank>();
    const std::string& file = questionFile();
    for (auto _ : state) {
        bank->loadFromBytes(file); // no allocation at all: tokens go straight into their slots
        benchmark::DoNotOptimize(bank->levels[15].questionCount);
    }
    if (bank->levelTotal(1, 15) != 4500)
        state.SkipWithError("the bank did not take 4 500 questions");
    state.counters["questions"] = bank->levelTotal(1, 15);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_LoadQuestionsFromBytes)->Unit(benchmark::kMillisecond);

// The start-up path: the file read whole (its one allocation), then loaded.
void BM_LoadQuestionFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "tessaly_bench_question.txt";
    if (!platform::WriteFileReplacing(path, questionFile().data(), questionFile().size())) {
        state.SkipWithError("cannot write the question file");
        return;
    }
    auto bank = std::make_unique<quiz::QuestionBank>();
    for (auto _ : state)
        benchmark::DoNotOptimize(bank->loadFromFile(path));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(questionFile().size()));
    std::error_code error;
    std::filesystem::remove(path, error);
}
BENCHMARK(BM_LoadQuestionFile)->Unit(benchmark::kMillisecond);

} // namespace
