// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Runs tools/check_questions.py on the shipped question file and sources and on broken fixtures,
// and checks that every fault is reported at its line and nothing else is; and the two tools that
// keep the sources in order (shuffle_letters.py, merge_new_questions.py).
#include "temp_folder.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// What one run of a tool left behind. An exit code of -1 means that the tool never ended normally:
// the pipe could not be opened, its status could not be read, or a signal stopped it.
struct CheckerRun {
    int exitCode = -1;
    std::string output;
};

// Runs a Python tool through the shell and waits for it to end. The arguments go into the command
// line as they stand, so the caller puts the spaces between them, and a path must not contain
// spaces or shell characters. Error output is joined to standard output, so a Python traceback
// appears in the failure message of the test.
CheckerRun runTool(const std::string& tool, const std::string& arguments) {
    const std::string command =
        "/usr/bin/python3 " TESSALY_SOURCE_DIR "/tools/" + tool + " " + arguments + " 2>&1";
    CheckerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t got = 0;
    // Reads to the end of the pipe before closing it, since a tool with much to say would
    // otherwise be cut off. The buffer isn't terminated, so each piece is appended with its
    // length.
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, and the code is only there to unpack after a
    // normal exit. If the shell can't find the interpreter it exits with 127, which fails the
    // tests as neither 0 nor 1.
    if (status != -1 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

CheckerRun runChecker(const std::string& arguments) {
    return runTool("check_questions.py", arguments);
}

// Whether some report line starts with `where` (e.g. "question.txt:4:") and holds `words`.
bool hasReport(const std::string& output, const std::string& where, const std::string& words) {
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        // The last line may lack a newline; taking the end of the text then puts `start` past it
        // and ends the loop.
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        // rfind with position 0 tests the prefix only. The colon closing `where` matters:
        // "question.txt:1:" does not match a report at "question.txt:12:". Empty `words` are found
        // in any line, so passing "" asks whether the place has any report at all.
        if (line.rfind(where, 0) == 0 && line.find(words) != std::string::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// One report a run must contain: the file and line it starts with, and a piece of its message.
struct ExpectedFault {
    const char* where;
    const char* words;
};

// Checks that the listed faults are present, not that they are the only ones; tests that need a
// line to stay silent check it with hasReport. The exit code alone would prove little, because
// Python also exits with 1 on an uncaught exception.
void expectFaults(const CheckerRun& run, const std::vector<ExpectedFault>& faults) {
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const ExpectedFault& fault : faults) {
        EXPECT_TRUE(hasReport(run.output, fault.where, fault.words))
            << "expected at " << fault.where << ": " << fault.words << "\n"
            << run.output;
    }
}

// Ends with a slash because file or folder names are appended directly, while the sources folder
// below is passed whole.
const std::string kBroken = TESSALY_TEST_DATA "/questions_broken/";
const std::string kSources = TESSALY_SOURCE_DIR "/tools/questions";

// The bank's rule: at least 100 questions a level.
const std::string kShippedMinimum = "--min-per-level 110 ";

// Binary mode keeps line ends and encoded bytes as given. An existing file is replaced, and the
// stream closes on return, so the bytes are written out before a tool is started.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A one-level source folder holding `lines` after a two-line header, so that the first question
// is at line 3 and reports about the whole level are at line 1.
std::string sourceFolder(const TempFolder& folder, const std::string& lines) {
    // The file name is fixed, so a second call with the same folder replaces the first level. Only
    // the path is returned; callers keep the TempFolder in a named variable while the tool runs.
    writeFile(folder.path() / "level01.txt", "# уровень\n\n" + lines);
    return folder.path().string();
}

// Asks for the closing message as well as exit code 0, so a run that ends early without checking
// anything does not pass.
void expectClean(const CheckerRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no faults found"), std::string::npos) << run.output;
}

} // namespace

TEST(QuestionChecker, ShippedQuestionFileIsClean) {
    // No --levels is given, so the file must have the full 15 levels, each with at least 100
    // questions.
    expectClean(runChecker(kShippedMinimum + TESSALY_SOURCE_DIR "/resources/question.txt"));
}

TEST(QuestionChecker, ShippedSourcesAreClean) {
    // With --source the checker reads a folder of UTF-8 level files with fields split by "|", not
    // the game's single file.
    expectClean(runChecker(kShippedMinimum + "--source " + kSources));
}

TEST(QuestionChecker, ShippedSourcesHaveTheirLettersSpread) {
    const CheckerRun run = runTool("shuffle_letters.py", "--check " + kSources);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(QuestionChecker, ReportsEachFaultOfTheBrokenFileAtItsLine) {
    const CheckerRun run = runChecker("--min-per-level 30 " + kBroken + "question.txt");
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
        // The empty words make any report at these lines a failure, whatever it says.
        EXPECT_FALSE(hasReport(run.output, clean, "")) << run.output;
    }
}

// An answer's label has 112 pixels on its button: 19 letters (114) do not fit, 18 letters or 19
// with a full stop (4 pixels) do.
TEST(QuestionChecker, ReportsAnAnswerWiderThanItsButton) {
    TempFolder folder;
    writeFile(folder.path() / "question.txt",
              "[1]\r\nКто? Антони_ван_Левенгук Гук Ньютон Гюйгенс 1\r\n"
              "Кто? Антони_Левенгук Гук Ньютон Гюйгенс 1\r\n"
              "Кто? А._ван_Левенгук_мл. Гук Ньютон Гюйгенс 1\r\n");
    const CheckerRun run = runChecker("--levels 1 " + (folder.path() / "question.txt").string());
    expectFaults(run, {{"question.txt:2:", "'Антони_ван_Левенгук' is 114 pixels wide"}});
    EXPECT_FALSE(hasReport(run.output, "question.txt:3:", "pixels wide")) << run.output;
    EXPECT_FALSE(hasReport(run.output, "question.txt:4:", "pixels wide")) << run.output;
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
                          {"level01.txt:6:", "needs 8 or 9 fields"},
                          {"level01.txt:7:", "Cyrillic letter"},
                          {"level01.txt:8:", "level marker"},
                          {"level01.txt:10:", "topic must be one of"},
                          {"level01.txt:11:", "century must be"},
                      });
    EXPECT_FALSE(hasReport(run.output, "level01.txt:9:", "")) << run.output;
}

// One question each: a sound form, and the same question with one fault a player could use.
struct GiveawayCase {
    // Both forms are written as lines of a source file: question, four answers, right letter,
    // topic. A newline inside the text makes it a pair of questions. The words are looked for only
    // in the report on the faulty form.
    const char* good;
    const char* faulty;
    const char* words;
};

TEST(QuestionChecker, ReportsAnswersThatGiveThemselvesAway) {
    const std::vector<GiveawayCase> cases = {
        {"Как называют «?» в конце предложения? | Точка с запятой | Многоточие | Двоеточие | "
         "Знак вопроса | D | language | 97%",
         "Какой знак ставят в конце вопроса? | Точка | Запятая | Многоточие | Знак вопроса "
         "| D | language | 97%",
         "'Знак вопроса' is the only one sharing a root with the question"},
        {"Кто автор скульптуры «Мыслитель»? | Роден | Микеланджело | Донателло | Бернини | A | art "
         "| 97%",
         "Кто автор скульптуры «Мыслитель»? | Огюст Роден | Микеланджело | Донателло | Бернини | A "
         "| art | 97%",
         "answer A 'Огюст Роден' is the only one with a first name"},
        // First names in another case, after a particle, and names from beyond the common few.
        {"Кто командовал флотом при Синопе? | Павла Нахимова | Фёдора Ушакова | Михаила Лазарева | "
         "Василия Корнилова | A | history | 97%",
         "Кто командовал флотом при Синопе? | Павла Нахимова | Ушакова | Лазарева | Корнилова | A "
         "| history | 97%",
         "answer A 'Павла Нахимова' is the only one with a first name"},
        {"Кто написал «Тайную вечерю»? | Леонардо | Тициан | Рафаэль | Джотто | A | art | 97%",
         "Кто написал «Тайную вечерю»? | Леонардо да Винчи | Тициан | Рафаэль | Джотто | A | art | "
         "97%",
         "answer A 'Леонардо да Винчи' is the only one with a first name"},
        {"Кто написал оперетту «Весёлая вдова»? | Франц Легар | Имре Кальман | Жак Оффенбах | "
         "Ференц Лист | A | music | 97%",
         "Кто написал оперетту «Весёлая вдова»? | Франц Легар | Кальман | Оффенбах | Лист | A | "
         "music | 97%",
         "answer A 'Франц Легар' is the only one with a first name"},
        {"В какой повести Гоголя служит Башмачкин? | «Нос» | «Портрет» | «Шинель» | «Вий» | C | "
         "literature | 97%",
         "В какой повести Гоголя служит Башмачкин? | Нос | Портрет | «Шинель» | Вий | C | "
         "literature | 97%",
         "answer C '«Шинель»' is the only one in «»"},
        {"На каком покрытии играют Уимблдонский турнир? | На траве | На грунте | На харде | На "
         "ковре | A | sport | 97%",
         "На каком покрытии играют Уимблдонский турнир? | На траве | Грунт | Хард | Ковёр | A | "
         "sport | 97%",
         "answer A 'На траве' is the only one with a preposition"},
        {"Какая страна первой дала всем женщинам право голоса? | Новая Зеландия | США | "
         "Великобритания | Франция | A | history | 97%",
         "Какая страна первой дала всем женщинам право голоса? | Новая Зеландия | США | Англия | "
         "Чили | A | history | 97%",
         "'Новая Зеландия' is much longer than the others"},
        // Two questions: the second repeats the first (line 4).
        {"Какого царя прозвали Тишайшим? | Алексея | Фёдора | Ивана | Петра | A | history | 97%\n"
         "Какого князя прозвали Тёмным? | Василия II | Юрия | Ивана III | Олега | A | history | "
         "97%",
         "Какого царя прозвали Тишайшим? | Алексея | Фёдора | Ивана | Петра | A | history | 97%\n"
         "Какого русского царя прозвали «Тишайшим»? | Михаила | Алексея | Бориса | Павла | B | "
         "history | 97%",
         "asks the same as level01.txt:3"},
        {"Как звали коня Дон Кихота? | Росинант | Буцефал | Пегас | Холстомер | A | literature | "
         "97%\n"
         "Как звали коня Александра Македонского? | Баярд | Буцефал | Инцитат | Пегас | B | "
         "history | 97%",
         "Как звали коня Дон Кихота? | Росинант | Буцефал | Пегас | Холстомер | A | literature | "
         "97%\n"
         "Как звали коня Александра Македонского? | Росинант | Буцефал | Пегас | Холстомер | B | "
         "history | 97%",
         "the same four answers as at level01.txt:3"},
        {"Какой князь носил прозвище Калита? | Иван I | Иван II | Юрий | Олег | A | history | 97%\n"
         "Какое прозвище носил князь Симеон? | Гордый | Красный | Тёмный | Калита | A | history | "
         "97%",
         "Какой князь носил прозвище Калита? | Иван I | Иван II | Юрий | Олег | A | history | 97%\n"
         "Какое прозвище носил князь Иван I? | Гордый | Красный | Тёмный | Калита | D | history | "
         "97%",
         "answers level01.txt:3 and is answered by it"},
    };
    for (const GiveawayCase& c : cases) {
        const bool pair = std::string(c.good).find('\n') != std::string::npos;
        const std::string where = pair ? "level01.txt:4:" : "level01.txt:3:";
        TempFolder good;
        const CheckerRun goodRun =
            runChecker("--levels 1 --source " + sourceFolder(good, std::string(c.good) + "\n"));
        EXPECT_FALSE(hasReport(goodRun.output, "level01.txt:3:", "")) << goodRun.output;
        EXPECT_FALSE(hasReport(goodRun.output, "level01.txt:4:", "")) << goodRun.output;
        TempFolder faulty;
        const CheckerRun faultyRun =
            runChecker("--levels 1 --source " + sourceFolder(faulty, std::string(c.faulty) + "\n"));
        EXPECT_TRUE(hasReport(faultyRun.output, where, c.words))
            << "expected at " << where << ": " << c.words << "\n"
            << faultyRun.output;
    }
}

namespace {

// A level of distinct questions: the topic, century (0 for none), right letter and whether it asks
// who wrote a work, one a question.
struct Entry {
    // The topic and letter go into the line as they are; a century of 0 leaves out the optional
    // last field.
    const char* topic;
    int century;
    char letter;
    bool whoWrote;
};

std::string levelLines(const std::vector<Entry>& entries) {
    std::string out;
    int n = 0;
    for (const Entry& s : entries) {
        ++n;
        const std::string k = std::to_string(n);
        // Each question opens with other words: a level may repeat an opening three times only.
        static const char* const openings[] = {"Какой", "Какая", "Какое",  "Сколько",
                                               "Где",   "Когда", "Почему", "Откуда",
                                               "Куда",  "Зачем", "Чей",    "Чья"};
        out += (s.whoWrote ? "Кто написал роман «Книга " + k + "»?"
                           : std::string(openings[(n - 1) % 12]) + " вопрос номер " + k + "?");
        for (const char* a : {"1", "2", "3", "4"}) {
            out += " | Ответ " + k + "-" + a;
        }
        out += std::string(" | ") + s.letter + " | " + s.topic + " | 97%";
        if (s.century != 0) {
            out += " | " + std::to_string(s.century);
        }
        out += "\n";
    }
    return out;
}

// Ten questions on ten topics, the 20th and 21st centuries, right letters well spread, one of
// them (a tenth, the most allowed) asking who wrote a work.
std::vector<Entry> soundLevel() {
    return {{"history", 20, 'A', false}, {"geography", 0, 'C', false}, {"science", 21, 'B', false},
            {"art", 0, 'D', false},      {"music", 0, 'B', false},     {"sport", 0, 'A', false},
            {"life", 0, 'D', false},     {"myth", 0, 'C', true},       {"stage", 0, 'A', false},
            {"language", 0, 'B', false}};
}

struct LevelCase {
    const char* name;
    std::vector<Entry> entries;
    const char* words;
};

} // namespace

TEST(QuestionChecker, ReportsTheMixOfALevel) {
    TempFolder sound;
    expectClean(runChecker("--levels 1 --centuries 20:21 --source " +
                           sourceFolder(sound, levelLines(soundLevel()))));

    std::vector<LevelCase> cases;
    auto change = [](std::vector<Entry> entries, const std::vector<std::pair<int, Entry>>& edits) {
        for (const auto& [i, entry] : edits) {
            entries[i] = entry;
        }
        return entries;
    };
    cases.push_back(
        {"a topic above a quarter",
         change(soundLevel(), {{1, {"science", 0, 'C', false}}, {3, {"science", 0, 'D', false}}}),
         "3 of 10 questions are on science"});
    cases.push_back({"five topics",
                     change(soundLevel(), {{5, {"history", 0, 'A', false}},
                                           {6, {"geography", 0, 'D', false}},
                                           {7, {"science", 0, 'C', true}},
                                           {8, {"art", 0, 'A', false}},
                                           {9, {"music", 0, 'B', false}}}),
                     "level 1 has 5 topic(s)"});
    cases.push_back({"who wrote above a tenth",
                     change(soundLevel(), {{1, {"geography", 0, 'C', true}}}),
                     "2 of 10 questions ask who wrote"});
    cases.push_back({"a century missing", change(soundLevel(), {{2, {"science", 0, 'B', false}}}),
                     "no question of these centuries: 21"});
    cases.push_back({"cycling letters",
                     change(soundLevel(), {{0, {"history", 20, 'A', false}},
                                           {1, {"geography", 0, 'B', false}},
                                           {2, {"science", 21, 'C', false}},
                                           {3, {"art", 0, 'D', false}},
                                           {4, {"music", 0, 'A', false}},
                                           {5, {"sport", 0, 'B', false}},
                                           {6, {"life", 0, 'C', false}},
                                           {7, {"myth", 0, 'D', true}}}),
                     "cycle A, B, C, D"});
    cases.push_back({"a long run",
                     change(soundLevel(), {{0, {"history", 20, 'A', false}},
                                           {1, {"geography", 0, 'A', false}},
                                           {2, {"science", 21, 'A', false}},
                                           {3, {"art", 0, 'A', false}},
                                           {4, {"music", 0, 'B', false}},
                                           {5, {"sport", 0, 'C', false}},
                                           {6, {"life", 0, 'D', false}},
                                           {7, {"myth", 0, 'B', true}}}),
                     "4 times in a row"});
    for (const LevelCase& c : cases) {
        TempFolder folder;
        const CheckerRun run = runChecker("--levels 1 --centuries 20:21 --source " +
                                          sourceFolder(folder, levelLines(c.entries)));
        EXPECT_TRUE(hasReport(run.output, "level01.txt:1:", c.words))
            << c.name << ": expected " << c.words << "\n"
            << run.output;
    }
}

namespace {

// A source folder of as many levels as `levels` holds, each level's lines after a header.
std::string sourceLevels(const TempFolder& folder, const std::vector<std::string>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        writeFile(folder.path() /
                      ("level" + std::string(number.size() < 2 ? "0" : "") + number + ".txt"),
                  "# уровень\n\n" + levels[i]);
    }
    return folder.path().string();
}

// Ten distinct questions of one level, each with the panel's median `known`, the question at
// `odd` (when not -1) with `oddKnown` instead.
std::string calibratedLevel(int level, int known, int odd = -1, int oddKnown = 0) {
    static const char* const openings[] = {"Какой", "Какая",  "Какое",  "Сколько", "Где",
                                           "Когда", "Почему", "Откуда", "Куда",    "Зачем"};
    static const char* const topics[] = {"history", "geography", "science", "art",   "music",
                                         "sport",   "life",      "myth",    "stage", "language"};
    std::string out;
    for (int n = 0; n < 10; ++n) {
        const std::string k = std::to_string(level * 100 + n);
        out += std::string(openings[n]) + " вопрос " + k + "? | Ответ " + k + "-1 | Ответ " + k +
               "-2 | Ответ " + k + "-3 | Ответ " + k + "-4 | " + "ACBDBADCAB"[n] + " | " +
               topics[n] + " | " + std::to_string(n == odd ? oddKnown : known) + "%\n";
    }
    return out;
}

struct CalibrationCase {
    const char* name;
    std::vector<std::string> levels;
    const char* where; // empty when the folder is sound
    const char* words;
};

} // namespace

TEST(QuestionChecker, ReportsQuestionsOutsideTheirLevelsShareOfPlayers) {
    const std::string fourOpenings =
        "В каком году было 1? | 1901 | 1902 | 1903 | 1904 | A | history | 93%\n"
        "В каком году было 2? | 1911 | 1912 | 1913 | 1914 | B | history | 93%\n"
        "В каком году было 3? | 1921 | 1922 | 1923 | 1924 | C | history | 93%\n"
        "В каком году было 4? | 1931 | 1932 | 1933 | 1934 | D | history | 93%\n";
    const std::vector<CalibrationCase> cases = {
        {"sound", {calibratedLevel(1, 97), calibratedLevel(2, 93)}, "", ""},
        // One band of slack: a level-1 question the panel puts at level 2 stays.
        {"one band off", {calibratedLevel(1, 97, 4, 92), calibratedLevel(2, 93)}, "", ""},
        {"two bands off",
         {calibratedLevel(1, 97, 4, 88), calibratedLevel(2, 93)},
         "level01.txt:7:",
         "median 88% belongs to level 3; level 1 takes 95%-100%"},
        {"too hard for its level",
         {calibratedLevel(1, 97), calibratedLevel(2, 93, 0, 80)},
         "level02.txt:3:",
         "median 80% belongs to level 4"},
        {"no fall",
         {calibratedLevel(1, 95), calibratedLevel(2, 95)},
         "level02.txt:1:",
         "level 2: its shares (mean 95.0%, median 95%) do not fall below level 1's (mean 95.0%, median 95%)"},
        {"four of one opening",
         {calibratedLevel(1, 97), calibratedLevel(2, 93) + fourOpenings},
         "level02.txt:1:",
         "level 2: 4 questions open with 'в каком году'"},
        {"no share",
         {calibratedLevel(1, 97) + "Без доли? | а | б | в | г | A | life\n",
          calibratedLevel(2, 93)},
         "level01.txt:13:",
         "field 8 must be the panel's median share"},
    };
    for (const CalibrationCase& c : cases) {
        TempFolder folder;
        const CheckerRun run = runChecker("--levels 2 --min-per-level 1 --centuries 1:1 --source " +
                                          sourceLevels(folder, c.levels));
        const bool calibrationFault = run.output.find("belongs to level") != std::string::npos ||
                                      run.output.find("does not fall") != std::string::npos ||
                                      run.output.find("open with") != std::string::npos ||
                                      run.output.find("median share") != std::string::npos;
        if (*c.where == '\0') {
            EXPECT_FALSE(calibrationFault) << c.name << "\n" << run.output;
        } else {
            EXPECT_TRUE(hasReport(run.output, c.where, c.words))
                << c.name << ": expected at " << c.where << ": " << c.words << "\n"
                << run.output;
        }
    }
}

namespace {

// The game's file of one level with one question, "Ёлка? Ель Сосна Пихта Кедр 1" in Windows-1251.
const std::string kCp1251 = "[1]\r\n\xA8\xEB\xEA\xE0? \xC5\xEB\xFC \xD1\xEE\xF1\xED\xE0 "
                            "\xCF\xE8\xF5\xF2\xE0 \xCA\xE5\xE4\xF0 1\r\n";
// Holds the same text in the bytes of this source file, which must therefore stay saved as UTF-8.
const std::string kUtf8 = "[1]\r\nЁлка? Ель Сосна Пихта Кедр 1\r\n";

// Builds a little-endian UTF-16 file. It starts with the byte order mark FF FE, and each code unit
// follows with its low byte first, whatever the byte order of the machine: "Ё", U+0401, becomes 01
// 04. The first argument must be plain ASCII, since its characters simply get a zero high byte.
std::string utf16le(const std::string& ascii, const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// The bytes of a whole question file and the words with which the checker must name the encoding
// it chose.
struct EncodingCase {
    const char* name;
    std::string bytes;
    const char* encoding;
};

} // namespace

TEST(QuestionChecker, ReadsAFileInWindows1251Utf8AndUtf16) {
    // The encoding has to be found from the bytes alone. A byte order mark settles two of the
    // cases; without one, valid UTF-8 is read as UTF-8 and anything else as Windows-1251.
    const std::vector<EncodingCase> cases = {
        {"Windows-1251", kCp1251, "as Windows-1251"},
        {"UTF-8", kUtf8, "as UTF-8"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + kUtf8, "as UTF-8"},
        {"UTF-16 with BOM", utf16le("[1]\r\n", u"Ёлка? Ель Сосна Пихта Кедр 1\r\n"), "as UTF-16"},
        // Not valid UTF-8 (a lone 0xA8): Windows-1251.
        {"bytes that are not UTF-8", "[1]\r\n\xA8? \xC5 \xD1 \xCF \xCA 1\r\n", "as Windows-1251"},
    };
    for (const EncodingCase& c : cases) {
        TempFolder folder;
        writeFile(folder.path() / "question.txt", c.bytes);
        const CheckerRun run =
            runChecker("--levels 1 " + (folder.path() / "question.txt").string());
        // Exit code 0 shows that the text was also decoded properly: the file has one level with
        // one question, and the mix of topics asked of the sources is not asked here.
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.encoding), std::string::npos) << c.name << "\n" << run.output;
    }
}

TEST(QuestionChecker, NamesEachCharacterThatWindows1251CannotHold) {
    TempFolder folder;
    writeFile(folder.path() / "question.txt",
              "[1]\r\nЁлка? Ель Сосна Пихта Кедр 1\r\nЧай? Улун 中 Пуэр Сенча 1\r\n");
    const CheckerRun run = runChecker("--levels 1 " + (folder.path() / "question.txt").string());
    // Both pieces of text are expected at the same line: the character with its code point, and
    // what would be shown in its place.
    expectFaults(run, {{"question.txt:3:", "'中' (U+4E2D"}, {"question.txt:3:", "shows '?'"}});
    EXPECT_FALSE(hasReport(run.output, "question.txt:2:", "")) << run.output;
}

TEST(QuestionTools, MergeAppendsNewQuestionsOnceAndSpreadsTheLetters) {
    TempFolder folder;
    const auto bank = folder.path() / "bank";
    std::filesystem::create_directories(bank / "new");
    std::string lines;
    const char* topics[] = {"history", "geography", "science", "art", "music", "sport"};
    for (int i = 0; i < 12; ++i) {
        lines += "Вопрос номер " + std::to_string(i) + "? | Ответ " + std::to_string(i) +
                 "-1 | Ответ 2 | Ответ 3 | Ответ 4 | A | " + topics[i % 6] + " | 97%\n";
    }
    writeFile(bank / "level01.txt", "# уровень 1\n" + lines);
    writeFile(bank / "new" / "level01.txt",
              "# новые\nСколько будет 2 + 2? | 3 | 4 | 5 | 6 | B | science | 97%\n");
    const std::string args = (bank / "new").string() + " " + bank.string();
    const CheckerRun first = runTool("merge_new_questions.py", args);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("1 new question(s) appended"), std::string::npos) << first.output;
    const CheckerRun second = runTool("merge_new_questions.py", args);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("0 new question(s) appended, 1 already there"), std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("right letters already spread"), std::string::npos)
        << second.output;
    const CheckerRun check = runChecker("--levels 1 --centuries 1:1 --source " + bank.string());
    EXPECT_FALSE(hasReport(check.output, "level01.txt:1:", "right answers")) << check.output;
    EXPECT_FALSE(hasReport(check.output, "level01.txt:1:", "in a row")) << check.output;

    // A new file with a fault changes nothing.
    writeFile(bank / "new" / "level01.txt", "Плохо | а | б | в | D\n");
    const CheckerRun refused = runTool("merge_new_questions.py", args);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("nothing merged"), std::string::npos) << refused.output;
}
