// Runs tools/check_questions.py on the shipped question file and on broken fixtures, and
// checks that every fault is reported at its line and nothing else is.
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct CheckerRun {
    int exitCode = -1;
    std::string output;
};

CheckerRun runChecker(const std::string& arguments) {
    const std::string command =
        "/usr/bin/python3 " TESSALY_SOURCE_DIR "/tools/check_questions.py " + arguments + " 2>&1";
    CheckerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

// Whether some report line starts with `where` (e.g. "question.txt:4:") and holds `words`.
bool hasReport(const std::string& output, const std::string& where, const std::string& words) {
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        if (line.rfind(where, 0) == 0 && line.find(words) != std::string::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

struct ExpectedFault {
    const char* where;
    const char* words;
};

void expectFaults(const CheckerRun& run, const std::vector<ExpectedFault>& faults) {
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const ExpectedFault& fault : faults) {
        EXPECT_TRUE(hasReport(run.output, fault.where, fault.words))
            << "expected at " << fault.where << ": " << fault.words << "\n"
            << run.output;
    }
}

const std::string kBroken = TESSALY_TEST_DATA "/questions_broken/";

} // namespace

TEST(QuestionChecker, ShippedQuestionFileIsClean) {
    const CheckerRun run = runChecker(TESSALY_SOURCE_DIR "/resources/question.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no faults found"), std::string::npos) << run.output;
}

TEST(QuestionChecker, ReportsEachFaultOfTheBrokenFileAtItsLine) {
    const CheckerRun run = runChecker(kBroken + "question.txt");
    expectFaults(run, {
                          {"question.txt:1:", "before the first level marker"},
                          {"question.txt:2:", "level 1 has 8 question(s), at least 30"},
                          {"question.txt:2:", "spread them evenly"},
                          {"question.txt:3:", "answer A is 27 bytes long, at most 19"},
                          {"question.txt:4:", "must be 1, 2, 3 or 4, not '5'"},
                          {"question.txt:5:", "not 'B'"},
                          {"question.txt:6:", "360 bytes long, at most 299"},
                          {"question.txt:7:", "needs 5 lines in the question box"},
                          {"question.txt:8:", "cannot break"},
                          {"question.txt:9:", "same question as at question.txt:4"},
                          {"question.txt:10:", "0x01"},
                          {"question.txt:11:", "has 2 level(s); the game asks 15"},
                          {"question.txt:15:", "ends inside a question"},
                      });
    // A 44-character line and four full lines still fit the box; a sound question is no fault.
    for (const char* clean : {"question.txt:12:", "question.txt:13:", "question.txt:14:"}) {
        EXPECT_FALSE(hasReport(run.output, clean, "")) << run.output;
    }
}

TEST(QuestionChecker, ReportsTooManyQuestionsAndLevels) {
    const CheckerRun run = runChecker(kBroken + "too_many.txt");
    expectFaults(run,
                 {
                     {"too_many.txt:302:", "question 301 of level 1: a level holds at most 300"},
                     {"too_many.txt:331:", "level marker number 16: the game has only 15"},
                 });
}

TEST(QuestionChecker, ReportsFaultsOfTheUtf8SourceAtTheirLines) {
    const CheckerRun run = runChecker("--levels 1 --source " + kBroken + "source");
    expectFaults(run, {
                          {"level01.txt:3:", "U+00BD"},
                          {"level01.txt:4:", "no place in Windows-1251"},
                          {"level01.txt:5:", "write a plain space"},
                          {"level01.txt:6:", "needs 6 fields"},
                          {"level01.txt:7:", "Cyrillic letter"},
                          {"level01.txt:8:", "level marker"},
                      });
    EXPECT_FALSE(hasReport(run.output, "level01.txt:9:", "")) << run.output;
}
