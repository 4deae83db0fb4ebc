// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Question sets of a teacher's own through the real program: the report of
// --check-questions and its exit code, a spreadsheet that plays shot for
// shot like the same set as a question file, and a set that cannot play
// named on standard error at start-up while the game's own box stays.

#include "e2e_runner.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr int Return = 13;
constexpr int StateQuestion = 20;
constexpr int StateDialog = 50;

const fs::path sets = fs::path(TESSALY_TEST_DATA) / "sets";

struct Output {
    int exitCode = -1;
    std::string text;
};

Output CheckQuestions(const fs::path& file) {
    TempFolder dir;
    const fs::path out = dir.path() / "out.txt";
    const std::string command = std::string("\"") + TESSALY_BINARY + "\" --check-questions \"" +
                                file.string() + "\" > \"" + out.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> bytes = e2e::readFile(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(bytes.begin(), bytes.end())};
}

TEST(CheckQuestions, ExitsZeroWhenTheSetPlaysOneWhenItDoesNot) {
    struct Case {
        fs::path file;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {fs::path(TESSALY_SOURCE_DIR) / "resources/question.txt", 0, "ошибок: 0"},
        {sets / "one_a_level.txt", 0, "Набор играет."},
        {sets / "one_a_level.csv", 0, "таблица, 15 вопр."},
        {sets / "two_mistakes.csv", 1, "строка 4, столбец 3: ошибка: в строке 3 ответа"},
        {sets / "two_mistakes.csv", 1, "строка 6, столбец 7: ошибка: верный ответ «5»"},
        {fs::path(TESSALY_TEST_DATA) / "game/no_level_15.txt", 1, "14 уровней из 15"},
        {sets / "no_such_file.txt", 2, "cannot read"},
    };
    for (const Case& c : cases) {
        const Output out = CheckQuestions(c.file);
        EXPECT_EQ(out.exitCode, c.exitCode) << c.file << "\n" << out.text;
        EXPECT_NE(out.text.find(c.says), std::string::npos) << c.file << "\n" << out.text;
    }
}

// A new player, the first question, a right answer, "50 X 50" on the
// second, a wrong answer: the shots of both files agree pixel for pixel.
TEST(QuestionSets, ASpreadsheetPlaysShotForShotLikeTheQuestionFile) {
    e2e::Script s;
    s.toMainMenu().key(Return).key('N').typeNameByKeys("CSV").key(Return).shot("q1");
    s.key('1', 16).shot("q2").key('F', 3).shot("fifty").key('4', 16).shot("reveal");
    std::vector<std::vector<uint16_t>> first;
    for (const char* file : {"one_a_level.txt", "one_a_level.csv"}) {
        e2e::Sandbox box("");
        const e2e::Result r = box.run(s, "--questions \"" + (sets / file).string() + "\"");
        ASSERT_EQ(r.exitCode, 0) << file << r.trace;
        EXPECT_GE(r.entries(StateQuestion), 1) << file;
        std::vector<std::vector<uint16_t>> shots;
        for (const char* name : {"q1", "q2", "fifty", "reveal"}) {
            shots.push_back(e2e::shotPixels(box.shotPath(name)));
            ASSERT_FALSE(shots.back().empty()) << file << " " << name;
        }
        if (first.empty())
            first = shots;
        else
            EXPECT_TRUE(shots == first) << file;
    }
    EXPECT_FALSE(e2e::sameArea(first[0], first[1], 0, 150, 320, 240)) << "a second question";
}

TEST(QuestionSets, ASetThatCannotPlayIsNamedOnStandardErrorAtStartUp) {
    e2e::Sandbox box("");
    const e2e::Result r = box.run(e2e::Script().toMainMenu().key(Return, 10),
                                  "--questions \"" + (sets / "two_mistakes.csv").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_NE(r.trace.find("two_mistakes.csv: набор вопросов не играет (ошибок: 2)"),
              std::string::npos)
        << r.trace;
    EXPECT_NE(r.trace.find("two_mistakes.csv: строка 4, столбец 3: ошибка"), std::string::npos);
    EXPECT_NE(r.trace.find("two_mistakes.csv: строка 6, столбец 7: ошибка"), std::string::npos);
    // The game's own box, "Нет файла с вопросами !", and no game.
    EXPECT_EQ(r.entries(StateDialog), 1) << r.trace;
    EXPECT_EQ(r.entries(StateQuestion), 0);
}

} // namespace
