// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// What the screens say ("say" lines of the trace with --say), played by the
// real program through its scripted runner: every screen and every event,
// and a whole game played by the widgets' names alone, as the page's mirror
// and a screen reader play it. Every question of all_a.txt is right at A.

#include "e2e_runner.h"

#include <gtest/gtest.h>
#include <numeric>
#include <regex>

namespace {

using e2e::Script;

// The "say" lines of a run, in order.
std::vector<std::string> sayLines(const e2e::Result& r) {
    std::vector<std::string> out;
    std::istringstream in(r.trace);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("say ", 0) == 0)
            out.push_back(l);
    }
    return out;
}

// Where `block` stands in `lines` as consecutive lines, from `from` on; -1
// when it does not. A wanted line ending in '*' matches any line it begins.
int findBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block,
              int from = 0) {
    const auto matches = [](const std::string& line, const std::string& wanted) {
        if (!wanted.empty() && wanted.back() == '*')
            return line.rfind(wanted.substr(0, wanted.size() - 1), 0) == 0;
        return line == wanted;
    };
    for (int at = from; at + static_cast<int>(block.size()) <= static_cast<int>(lines.size());
         ++at) {
        bool all = true;
        for (size_t i = 0; i < block.size() && all; ++i)
            all = matches(lines[static_cast<size_t>(at) + i], block[i]);
        if (all)
            return at;
    }
    return -1;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

int countMatching(const std::vector<std::string>& lines, const std::string& pattern) {
    const std::regex re(pattern);
    int n = 0;
    for (const std::string& l : lines)
        n += std::regex_match(l, re);
    return n;
}

std::vector<uint8_t> annaSettings(uint8_t soundOn = 1) {
    return e2e::settingsWith({{0, {"ANNA", 500, 3}}}, 0, soundOn);
}

const std::vector<std::string> MainMenu = {
    "say screen Главное меню", "say button Звук, включён", "say button Свернуть",
    "say button Выход",        "say button Правила",       "say button Новая Игра",
    "say button Создатели",    "say button Рекорды",       "say text v 1.2",
};

// The round's screen at question 1, all lifelines there.
const std::vector<std::string> FirstQuestion = {
    "say screen Вопрос 1 из 15: 100 руб.",
    "say button В меню",
    "say button Звук, включён",
    "say button Свернуть",
    "say button Выход",
    "say button Забрать деньги",
    "say button 50 X 50",
    "say button Звонок другу",
    "say button Мнение зала",
    "say text Question 1.*",
    "say button A: Right1",
    "say button B: Wrong1B",
    "say button C: Wrong1C",
    "say button D: Wrong1D",
};

const std::vector<std::string> LifelineBox = {
    "say box Вы действительно хотите использовать подсказку ?",
    "say button Да",
    "say button Нет",
};

Script toFirstQuestion() {
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::Start);
    return s;
}

struct ScreenCase {
    const char* name;
    std::string (*script)();
    std::vector<std::string> block; // said in this order, one line after the other
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class SaysScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SaysScreen, AsDrawn) {
    const ScreenCase& c = GetParam();
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s;
    s.line(c.script());
    const e2e::Result r = box.run(s, "--say");
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    const std::vector<std::string> lines = sayLines(r);
    EXPECT_GE(findBlock(lines, c.block), 0) << joined(lines);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, SaysScreen,
    ::testing::Values(
        ScreenCase{"IntroThenMenu", [] { return Script().toMainMenu().str(); },
                   [] {
                       std::vector<std::string> b = {"say screen Tessaly", "say text Викторина",
                                                     "say text 1 000 000 рублей"};
                       b.insert(b.end(), MainMenu.begin(), MainMenu.end());
                       return b;
                   }()},
        ScreenCase{"Rules",
                   [] { return Script().toMainMenu().tap(e2e::MenuRules).str(); },
                   {"say screen ПРАВИЛА ИГРЫ",
                    "say text Игроку задается вопрос и выдается 4 варианта ответа, один из "
                    "которых верный. Отвечая на заданный вопрос игрок зарабатывает "
                    "определенную сумму денег,которая возрастает от вопроса к вопросу.*",
                    "say button Ок"}},
        ScreenCase{"About",
                   [] { return Script().toMainMenu().tap(e2e::MenuAbout).str(); },
                   {"say screen О СОЗДАТЕЛЯХ", "say text TESSALY - телевикторина *",
                    "say text SDL2, *", "say button Ок"}},
        ScreenCase{
            "Records",
            [] { return Script().toMainMenu().tap(e2e::MenuRecords).str(); },
            {"say screen РЕКОРДЫ", "say text ANNA: Выигрыш 500, Кво.игр 3", "say button Ок"}},
        ScreenCase{"NewGame",
                   [] { return Script().toMainMenu().tap(e2e::MenuNewGame).str(); },
                   {"say screen НОВАЯ ИГРА", "say text ANNA: Выигрыш 500, Кво.игр 3",
                    "say button ANNA, выбран", "say button Отмена",
                    "say button Старт", "say button Удалть", "say button Новый игрок"}},
        ScreenCase{"NameEntry",
                   [] {
                       return Script()
                           .toMainMenu()
                           .tap(e2e::MenuNewGame)
                           .tap(e2e::NewPlayer)
                           .tap(e2e::letterKey('B'))
                           .tap(e2e::letterKey('O'))
                           .str();
                   },
                   {"say key < стереть", "say text Имя : B", "say text Имя : BO"}},
        ScreenCase{
            "NameEntryOpens",
            [] { return Script().toMainMenu().tap(e2e::MenuNewGame).tap(e2e::NewPlayer).str(); },
            {"say screen Новый игрок",
             "say key A",
             "say key B",
             "say key C",
             "say key D",
             "say key E",
             "say key F",
             "say key G",
             "say key H",
             "say key I",
             "say key J",
             "say key K",
             "say key L",
             "say key M",
             "say key N",
             "say key O",
             "say key P",
             "say key Q",
             "say key R",
             "say key S",
             "say key T",
             "say key U",
             "say key V",
             "say key W",
             "say key X",
             "say key Y",
             "say key Z",
             "say key < стереть, недоступно",
             "say text Имя :",
             "say button Отмена",
             "say button Ок"}},
        ScreenCase{"FirstQuestion", [] { return toFirstQuestion().str(); }, FirstQuestion},
        ScreenCase{"ExitBoxAndBack",
                   [] { return Script().toMainMenu().tap(e2e::MenuExit).tap(e2e::No).str(); },
                   // "Нет": the menu's title again, nothing else had changed.
                   {"say box Вы действительно хотите выйти ?", "say button Да", "say button Нет",
                    "say screen Главное меню"}},
        ScreenCase{"SoundOff",
                   [] { return Script().toMainMenu().tap(e2e::MenuSpeaker).str(); },
                   {"say button Звук, выключен"}},
        ScreenCase{"HomeFromRound",
                   [] { return toFirstQuestion().tap(e2e::Home, 20).str(); },
                   {"say screen Главное меню"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The box of the exit question is followed by the menu's title alone.
TEST(Says, BackFromABoxOnlyWhatChanged) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    const e2e::Result r =
        box.run(Script().toMainMenu().tap(e2e::MenuExit).tap(e2e::No).frames(5), "--say");
    const std::vector<std::string> lines = sayLines(r);
    const int at = findBlock(lines, {"say button Нет", "say screen Главное меню"});
    ASSERT_GE(at, 0) << joined(lines);
    EXPECT_EQ(static_cast<size_t>(at) + 2, lines.size()) << joined(lines);
}

TEST(Says, RightAnswerThenTheNextQuestion) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    const e2e::Result r = box.run(toFirstQuestion().answer(0), "--say");
    const std::vector<std::string> lines = sayLines(r);
    // Said once, at once, and first: then the next screen.
    EXPECT_GE(findBlock(lines, {"say alert Ответ A: Right1. Правильно!",
                                "say screen Вопрос 2 из 15: 200 руб."}),
              0)
        << joined(lines);
    EXPECT_EQ(countMatching(lines, "say alert .*"), 1) << joined(lines);
}

TEST(Says, WrongAnswerTheEndAndTheSumWon) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.answer(0).answer(1).tap(e2e::Ok, 3);
    const std::vector<std::string> lines = sayLines(box.run(s, "--say"));
    EXPECT_GE(
        findBlock(lines, {"say alert Ответ B: Wrong2B. Неправильно!",
                          "say box Вы ошиблись, игра закончена ! Ваш выигрыш составил : 0 руб.",
                          "say button Ok", "say screen НОВАЯ ИГРА",
                         "say text ANNA: Выигрыш 500, Кво.игр 4", "say button ANNA, выбран"}),
        0)
        << joined(lines);
}

TEST(Says, GuaranteedSumAndTheFinal) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    for (int q = 1; q <= 15; ++q)
        s.answer(0);
    const std::vector<std::string> lines = sayLines(box.run(s, "--say"));
    EXPECT_GE(findBlock(lines, {"say screen Вопрос 6 из 15: 2.000 руб."}), 0) << joined(lines);
    EXPECT_GE(findBlock(lines, {"say text Несгораемая сумма: 1.000 руб."}), 0) << joined(lines);
    EXPECT_GE(findBlock(lines, {"say screen Вопрос 11 из 15: 64.000 руб."}), 0);
    EXPECT_GE(findBlock(lines, {"say text Несгораемая сумма: 32.000 руб."}), 0);
    EXPECT_GE(findBlock(lines, {"say alert Ответ A: Right15. Правильно!",
                                "say box Поздравляем, Вы дошли до финала ! Ваш выигрыш "
                                "составил : 1000000 руб.",
                                "say button Ok"}),
              0)
        << joined(lines);
    // Each guaranteed sum is said when it is reached, not again with every question.
    EXPECT_EQ(countMatching(lines, "say text Несгораемая сумма: 1\\.000 руб\\."), 1);
}

TEST(Says, FiftyFiftyRemovesTwoWrongAnswers) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.tap(e2e::Lifeline[0]).tap(e2e::Yes, 3);
    const std::vector<std::string> lines = sayLines(box.run(s, "--say"));
    const int at = findBlock(lines, LifelineBox);
    ASSERT_GE(at, 0) << joined(lines);
    // Back at the question: its title, the lifeline spent, two answers gone.
    const int back = findBlock(
        lines, {"say screen Вопрос 1 из 15: 100 руб.", "say button 50 X 50, использована"}, at);
    ASSERT_GE(back, 0) << joined(lines);
    const std::vector<std::string> after(lines.begin() + back, lines.end());
    EXPECT_EQ(after.size(), 4u) << joined(lines);
    EXPECT_EQ(countMatching(after, "say button [BCD]: Wrong1[BCD], убран"), 2) << joined(lines);
}

TEST(Says, FriendsAdviceAndTheAudience) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.tap(e2e::Lifeline[1]).tap(e2e::Yes, 3).tap(e2e::Ok, 3);
    s.tap(e2e::Lifeline[2]).tap(e2e::Yes, 3).tap(e2e::Ok, 3);
    const std::vector<std::string> lines = sayLines(box.run(s, "--say"));
    EXPECT_GE(findBlock(lines, {"say box Звоним... Хм. Ваш друг советут вам ответить : '*",
                                "say button Ok", "say screen Вопрос 1 из 15: 100 руб.",
                                "say button Звонок другу, использована"}),
              0)
        << joined(lines);
    const int chart =
        findBlock(lines, {"say box Мнение зала", "say text A: *", "say text B: *", "say text C: *",
                          "say text D: *", "say button Ok", "say screen Вопрос 1 из 15: 100 руб.",
                          "say button Мнение зала, использована"});
    ASSERT_GE(chart, 0) << joined(lines);
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += std::stoi(lines[static_cast<size_t>(chart) + 1 + i].substr(12));
    EXPECT_EQ(sum, 100) << joined(lines);
}

TEST(Says, MoneyTaken) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.answer(0).answer(0).tap(e2e::TakeMoney).tap(e2e::Yes, 3);
    const std::vector<std::string> lines = sayLines(box.run(s, "--say"));
    EXPECT_GE(findBlock(lines, {"say box Вы действительно хотите забрать деньги ?", "say button Да",
                                "say button Нет", "say event Вы забрали деньги: 200 руб.",
                                "say screen НОВАЯ ИГРА"}),
              0)
        << joined(lines);
}

TEST(Says, NoQuestionFile) {
    e2e::Sandbox box("");
    const std::vector<std::string> lines =
        sayLines(box.run(Script().toMainMenu().tap(e2e::MenuNewGame), "--say"));
    EXPECT_GE(findBlock(lines, {"say box Нет файла с вопросами !", "say button Ok"}), 0)
        << joined(lines);
}

// The trace of --trace alone is as it always was: no "say" line in it.
TEST(Says, OnlyWhenAsked) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    const e2e::Result r = box.run(toFirstQuestion().answer(0));
    EXPECT_EQ(r.trace.find("say "), std::string::npos);
    EXPECT_GE(r.entries(20), 2);
}

// A whole game by the widgets' names alone, as the page's buttons play it:
// a player created, each lifeline and its result, an answer, the money
// taken, and the game on the records screen. No coordinate, no key.
TEST(Says, AWholeGameByNamesAlone) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.frames(160);
    for (const char* name :
         {"Новая Игра", "Новый игрок", "V", "E", "R", "A", "Ок", "Старт", "50 X 50", "Да",
          "Звонок другу", "Да", "Ok", "Мнение зала", "Да", "Ok", "A: Right1"}) {
        s.line(std::string("press ") + name).frames(6);
    }
    s.frames(14);
    for (const char* name : {"Забрать деньги", "Да", "Отмена"})
        s.line(std::string("press ") + name).frames(6);
    s.frames(20).line("press Рекорды").frames(3);
    const e2e::Result r = box.run(s, "--say");
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.trace.find("no widget"), std::string::npos) << r.trace;
    const std::vector<std::string> lines = sayLines(r);
    EXPECT_GE(findBlock(lines, {"say text Имя : VERA"}), 0) << joined(lines);
    EXPECT_GE(findBlock(lines, {"say alert Ответ A: Right1. Правильно!",
                                "say screen Вопрос 2 из 15: 200 руб."}),
              0)
        << joined(lines);
    EXPECT_GE(findBlock(lines, {"say event Вы забрали деньги: 100 руб."}), 0) << joined(lines);
    EXPECT_GE(findBlock(lines, {"say screen РЕКОРДЫ", "say text VERA: Выигрыш 100, Кво.игр 1"}), 0)
        << joined(lines);
    EXPECT_EQ(r.player(0).winnings, 100);
    EXPECT_EQ(r.player(0).games, 1);
}

// A press goes through the widget as its key does: the click, one frame
// pressed, the tap in the next; a disabled widget takes none.
TEST(Says, APressIsTheWidgetsOwnKey) {
    e2e::Sandbox box("all_a.txt");
    e2e::Sandbox other("all_a.txt");
    Script byName;
    byName.toMainMenu().line("press Новая Игра").frames(3).line("press Старт").frames(3);
    Script byKey;
    byKey.toMainMenu().key(13, 1).key(13, 1);
    const e2e::Result named = box.run(byName);
    const e2e::Result keyed = other.run(byKey);
    EXPECT_EQ(named.trace, keyed.trace); // the same frames, states and sounds
    EXPECT_EQ(named.lastState(), 8);     // "Старт" is disabled: no player yet
}

} // namespace
