// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/monkey.h"

#include "app/app_state.h"
#include "app/quiz_game.h"
#include "app/script_driver.h"
#include "menus/player_table.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "quiz/prize_ladder.h"

#include <cstring>
#include <random>
#include <span>
#include <string>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

struct Spot {
    int32_t x, y;
};

// Where the buttons of each screen are: most of a player's taps land on
// those of the screen shown, the exit and minimise buttons less often (each
// exit starts the program again, intro and all).
constexpr Spot MenuButtons[] = {{80, 180},  {240, 180}, {80, 210},  {240, 210}, {240, 180},
                                {240, 180}, {240, 180}, {240, 210}, {80, 180},  {250, 9},
                                {250, 9},   {275, 9},   {300, 9}};
constexpr Spot BackButton[] = {{250, 220}};
constexpr Spot NewGameButtons[] = {{50, 83},  {50, 95},   {50, 107},  {50, 119},
                                   {80, 216}, {250, 216}, {250, 216}, {250, 216},
                                   {80, 190}, {250, 190}, {250, 190}};
constexpr Spot NameButtons[] = {{250, 200}, {80, 200}};
constexpr Spot RoundButtons[] = {{85, 197},  {235, 197}, {85, 222},  {235, 222}, {85, 197},
                                 {235, 197}, {85, 222},  {235, 222}, {85, 197},  {235, 197},
                                 {85, 222},  {235, 222}, {37, 21},   {37, 51},   {37, 77},
                                 {37, 103},  {220, 9},   {245, 9},   {270, 9},   {295, 9}};
constexpr Spot BoxButtons[] = {{85, 135}, {228, 135}, {150, 135}};

std::span<const Spot> ButtonsOf(int32_t state) {
    switch (static_cast<AppState>(state)) {
    case AppState::MainMenu:
        return MenuButtons;
    case AppState::RulesScreen:
    case AppState::AboutScreen:
    case AppState::RecordsScreen:
        return BackButton;
    case AppState::NewGameScreen:
        return NewGameButtons;
    case AppState::NewPlayerScreen:
        return NameButtons;
    case AppState::RoundQuestion:
    case AppState::RoundCorrect:
    case AppState::RoundWrong:
        return RoundButtons;
    case AppState::DialogShown:
        return BoxButtons;
    default:
        return MenuButtons;
    }
}

constexpr int64_t MaxIdlePasses = 100000; // a suspended game must come back by then
constexpr int64_t FileCheckEvery = 97;    // frames

bool isRound(int32_t state) {
    return state >= static_cast<int32_t>(AppState::RoundQuestion) &&
           state <= static_cast<int32_t>(AppState::RoundWrong);
}

bool payable(int32_t amount) {
    if (amount == 0 || amount == 1000 || amount == 32000 || amount == 1000000)
        return true;
    for (int32_t rung = 1; rung < quiz::RungCount; ++rung)
        if (amount == quiz::prizeAmount(rung))
            return true;
    return false;
}

class Monkey final : public FrameObserver {
  public:
    Monkey(uint32_t randomSeed, int64_t frameCount, std::FILE* traceOut)
        : seed(randomSeed), random(randomSeed), target(frameCount), trace(traceOut) {}

    int Run(GameFactory makeGame);

    void AfterFrame(int32_t drawn, int32_t next) override;

  private:
    bool Fail(const std::string& what);
    bool FileHoldsTheTable(const char* when);
    void Play(ScriptDriver& driver);
    void Post(ScriptDriver& driver, Kind kind, int64_t a = 0, int64_t b = 0);
    void Frames(ScriptDriver& driver, int64_t n);
    Spot AnySpot(int32_t state);
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random() % n); }

    uint32_t seed;
    std::mt19937 random;
    int64_t target;
    std::FILE* trace;
    int64_t frames = 0; // over all runs of the program
    int64_t games = 0;
    int64_t restarts = 0;
    int64_t idlePasses = 0;
    bool failed = false;
    bool justAppeared = false; // a reveal or a box begins with the next frame
    menus::PlayerTable before{};
    const framework::Game* game = nullptr; // the run of the program being played
    bool gameOverShown = false; // the message that ends a game is up (the game is recorded)
};

bool Monkey::Fail(const std::string& what) {
    if (!failed)
        std::fprintf(stderr, "monkey: frame %lld: %s\n", static_cast<long long>(frames),
                     what.c_str());
    failed = true;
    return false;
}

// The save of every change: outside a name entry the file holds the table.
bool Monkey::FileHoldsTheTable(const char* when) {
    std::filesystem::path path;
    if (!platform::ResolveDevicePath(menus::settingsPath, path))
        return Fail("no settings path");
    menus::PlayerTableBytes memory{};
    menus::encodePlayerTable(menus::playerTable(), memory);
    uint8_t bytes[menus::PlayerTableSize + 1] = {};
    size_t got = 0;
    if (!platform::ReadFilePrefix(path, bytes, sizeof bytes, got)) {
        // No file yet is right only while there has been nothing to save.
        menus::PlayerTableBytes fresh{};
        menus::encodePlayerTable(menus::freshPlayerTable(), fresh);
        return memory == fresh || Fail(std::string("no settings file ") + when);
    }
    if (got != menus::PlayerTableSize)
        return Fail("a settings file of " + std::to_string(got) + " bytes " + when);
    if (std::memcmp(bytes, memory.data(), memory.size()) != 0)
        return Fail(std::string("the settings file differs from the table ") + when);
    return true;
}

void Monkey::AfterFrame(int32_t drawn, int32_t next) {
    ++frames;
    justAppeared = drawn != next && (next == static_cast<int32_t>(AppState::RoundCorrect) ||
                                     next == static_cast<int32_t>(AppState::RoundWrong) ||
                                     next == static_cast<int32_t>(AppState::DialogShown));
    const menus::PlayerTable& now = menus::playerTable();
    // A game ends as the message that ends it opens (it is recorded then), or
    // as the money taken leaves the round; the way out of that message ends
    // nothing more.
    const auto* quizGame = dynamic_cast<const QuizGame*>(game);
    const bool overNow =
        quizGame != nullptr && quizGame->pendingAction == PendingAction::PendingGameOver;
    const bool gameEnded =
        (overNow && !gameOverShown) ||
        (!gameOverShown && isRound(drawn) && next == static_cast<int32_t>(AppState::NewGameScreen));
    gameOverShown = overNow;
    int recorded = 0;
    for (int k = 0; k < menus::PlayerSlots; ++k) {
        const menus::PlayerRecord& was = before.players[k];
        const menus::PlayerRecord& is = now.players[k];
        if (was.name[0] == '\0' || std::strncmp(was.name, is.name, menus::NameSize) != 0)
            continue; // created, deleted or being named: no record to follow
        const int64_t played = int64_t{is.gamesPlayed} - was.gamesPlayed;
        const int64_t won = int64_t{is.totalWinnings} - was.totalWinnings;
        if (played == 0 && won == 0)
            continue;
        if (!gameEnded || played != 1 || k != now.currentPlayer ||
            !payable(static_cast<int32_t>(won))) {
            Fail("slot " + std::to_string(k) + " went from " + std::to_string(was.gamesPlayed) +
                 " games to " + std::to_string(is.gamesPlayed) + " and by " + std::to_string(won) +
                 " roubles, state " + std::to_string(drawn) + " -> " + std::to_string(next));
            return;
        }
        ++recorded;
    }
    if (gameEnded) {
        ++games;
        if (recorded != 1)
            Fail("a game ended and " + std::to_string(recorded) + " records grew");
        else
            FileHoldsTheTable("after a game");
    } else if (frames % FileCheckEvery == 0 &&
               next != static_cast<int32_t>(AppState::NewPlayerScreen)) {
        FileHoldsTheTable("between games");
    }
    before = now;
}

void Monkey::Post(ScriptDriver& driver, Kind kind, int64_t a, int64_t b) {
    ScriptCommand command;
    command.kind = kind;
    command.a = a;
    command.b = b;
    driver.Execute(command, {});
}

// n frames; a game in the background is brought back now and then, as a
// player would, and must then draw again.
void Monkey::Frames(ScriptDriver& driver, int64_t n) {
    for (int64_t i = 0; i < n && !driver.ended && !failed; ++i) {
        const int64_t drawnBefore = driver.Frames();
        driver.RunFrame();
        if (driver.Frames() != drawnBefore || driver.ended) {
            idlePasses = 0;
            continue;
        }
        if (++idlePasses > MaxIdlePasses) {
            Fail("no frame is drawn any more");
            return;
        }
        if (Below(4) == 0)
            Post(driver, Kind::Activate);
    }
}

Spot Monkey::AnySpot(int32_t state) {
    const uint32_t pick = Below(10);
    if (pick < 6 && state == static_cast<int32_t>(AppState::NewPlayerScreen) && Below(3) != 0) {
        const auto k = static_cast<int32_t>(Below(26)); // a letter key
        return {12 + 23 * (k % 13) + 7, 100 + 30 * (k / 13) + 7};
    }
    if (pick < 7) {
        const std::span<const Spot> buttons = ButtonsOf(state);
        return buttons[Below(static_cast<uint32_t>(buttons.size()))];
    }
    if (pick < 8) { // a button of another screen
        const std::span<const Spot> buttons = ButtonsOf(static_cast<int32_t>(Below(60)));
        return buttons[Below(static_cast<uint32_t>(buttons.size()))];
    }
    return {static_cast<int32_t>(Below(320)), static_cast<int32_t>(Below(240))};
}

// One thing a player does.
void Monkey::Play(ScriptDriver& driver) {
    const uint32_t what = Below(100);
    const Spot at = AnySpot(game->TraceState());
    if (justAppeared && Below(2) == 0) { // a tap in the first frame of a reveal or a box
        justAppeared = false;
        Post(driver, Kind::Down, at.x, at.y);
        Post(driver, Kind::Up, at.x, at.y);
        Frames(driver, 1);
    } else if (what < 50) { // a tap
        Post(driver, Kind::Down, at.x, at.y);
        Frames(driver, 1 + Below(3));
        Post(driver, Kind::Up, at.x, at.y);
        Frames(driver, 1 + Below(4));
    } else if (what < 58) { // a tap within one frame
        Post(driver, Kind::Down, at.x, at.y);
        Post(driver, Kind::Up, at.x, at.y);
        Frames(driver, 1);
    } else if (what < 64) { // a drag
        const Spot to = AnySpot(game->TraceState());
        Post(driver, Kind::Down, at.x, at.y);
        const uint32_t steps = 1 + Below(8);
        for (uint32_t i = 1; i <= steps; ++i) {
            Post(driver, Kind::Move, at.x + (to.x - at.x) * int64_t{i} / steps,
                 at.y + (to.y - at.y) * int64_t{i} / steps);
            Frames(driver, 1);
        }
        Post(driver, Kind::Up, to.x, to.y);
        Frames(driver, 1);
    } else if (what < 68) { // a long hold
        Post(driver, Kind::Down, at.x, at.y);
        Frames(driver, 20 + Below(300));
        Post(driver, Kind::Up, at.x, at.y);
        Frames(driver, 1);
    } else if (what < 73) { // a key
        const auto code = static_cast<int64_t>(Below(256));
        Post(driver, Kind::Key, code);
        Frames(driver, Below(3));
        Post(driver, Kind::KeyUp, code);
    } else if (what < 75) { // away and back
        Post(driver, Kind::Deactivate);
        Frames(driver, 1 + Below(20));
        Post(driver, Kind::Activate);
        Frames(driver, 1);
    } else {
        Frames(driver, 1 + Below(40));
    }
}

int Monkey::Run(GameFactory makeGame) {
    HeadlessSession session(trace);
    while (frames < target && !failed) {
        std::unique_ptr<framework::Game> program = makeGame();
        game = program.get();
        if (!program->Start())
            return Fail("the game did not start"), 1;
        // Loaded from the file the last run saved at its exit.
        before = menus::playerTable();
        gameOverShown = false;
        if (restarts > 0)
            FileHoldsTheTable("after a restart");
        ScriptDriver driver(*program, session.backend, session.clock, trace, this);
        while (!driver.ended && frames < target && !failed)
            Play(driver);
        if (!driver.ended) {
            session.backend.PostMessage(platform::MsgClose, 0, 0);
            driver.RunUntilEnd();
        }
        if (!failed)
            FileHoldsTheTable("after the exit");
        ++restarts;
    }
    std::printf("monkey: seed %u, %lld frames, %lld games, %lld runs of the program: %s\n", seed,
                static_cast<long long>(frames), static_cast<long long>(games),
                static_cast<long long>(restarts), failed ? "FAILED" : "all checks held");
    return failed ? 1 : 0;
}

} // namespace

int RunMonkey(uint32_t seed, int64_t frames, std::FILE* trace, GameFactory makeGame) {
    Monkey monkey(seed, frames, trace);
    return monkey.Run(makeGame);
}

} // namespace app
