// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Not a timing: the repeats a player meets with the shipped bank
// (resources/question.txt) over 50 and 200 games, as counters, each the
// mean over 20 players. A game draws its questions as the round does
// (re-seeded from a tick count that moves on by 2 to 32 seconds between
// questions, then drawUnseen), and ends either after question 15 ("every
// level": the most questions a player can see) or at the first wrong answer
// of a player who knows the share of answers of the editorial scale and
// guesses the rest ("typical").
//
//   shown                  questions shown
//   repeats                of those, shown to the player before
//   before_used_up         repeats at a level not yet used up (must be 0)
//   levels_used_up         levels whose every question was shown
//   no_memory_repeats      repeats of the draw without memory, same ticks
//
// Run alone: tessaly_bench --benchmark_filter=NoRepeat

#include "platform/random.h"
#include "quiz/question_bank.h"
#include "quiz/seen_questions.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <set>

namespace {

constexpr int Players = 20;
// The share of players who know the answer at each level (docs/questions.md).
constexpr double Knows[quiz::LastLevel + 1] = {0,    0.97, 0.93, 0.88, 0.80, 0.70, 0.60, 0.50,
                                               0.40, 0.32, 0.25, 0.18, 0.12, 0.08, 0.05, 0.03};

const quiz::QuestionBank& shippedBank() {
    static const std::unique_ptr<quiz::QuestionBank> bank = [] {
        auto b = std::make_unique<quiz::QuestionBank>();
        (void)b->loadFromFile(TESSALY_SOURCE_DIR "/resources/question.txt");
        return b;
    }();
    return *bank;
}

struct Tally {
    double shown = 0, repeats = 0, beforeUsedUp = 0, levelsUsedUp = 0, noMemoryRepeats = 0;
};

// One player's games.
void play(const quiz::QuestionBank& bank, int games, bool everyLevel, uint32_t seed, Tally& t) {
    auto memory = std::make_unique<quiz::SeenPlayer>();
    std::set<uint64_t> shown[quiz::LastLevel + 1], shownWithout[quiz::LastLevel + 1];
    std::mt19937 chance(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    uint32_t tick = seed * 7919u;
    for (int g = 0; g < games; ++g) {
        for (int level = quiz::FirstLevel; level <= quiz::LastLevel; ++level) {
            const quiz::QuestionLevel& l = bank.levels[level];
            tick += 2000u + chance() % 30000u;
            platform::SeedRandom(tick);
            const int r = platform::Random();
            const bool usedUp = static_cast<int>(shown[level].size()) >= l.questionCount;
            const uint64_t h =
                quiz::questionHash(l, quiz::drawUnseen(l, memory->levels[level - 1], r));
            const bool repeat = !shown[level].insert(h).second;
            t.shown += 1;
            t.repeats += repeat ? 1 : 0;
            t.beforeUsedUp += repeat && !usedUp ? 1 : 0;
            const uint64_t without = quiz::questionHash(l, r % l.questionCount);
            t.noMemoryRepeats += shownWithout[level].insert(without).second ? 0 : 1;
            const double right = Knows[level] + (1 - Knows[level]) / 4;
            if (!everyLevel && unit(chance) >= right)
                break;
        }
    }
    for (int level = quiz::FirstLevel; level <= quiz::LastLevel; ++level)
        t.levelsUsedUp +=
            static_cast<int>(shown[level].size()) >= bank.levels[level].questionCount ? 1 : 0;
}

void BM_NoRepeatSimulation(benchmark::State& state) {
    const quiz::QuestionBank& bank = shippedBank();
    if (bank.firstEmptyLevel() != 0) {
        state.SkipWithError("the shipped bank has an empty level");
        return;
    }
    const int games = static_cast<int>(state.range(0));
    const bool everyLevel = state.range(1) != 0;
    Tally t;
    for (auto _ : state) {
        t = Tally{};
        for (int p = 0; p < Players; ++p)
            play(bank, games, everyLevel, 1000u + static_cast<uint32_t>(p), t);
    }
    state.SetLabel(everyLevel ? "every level" : "typical");
    state.counters["games"] = games;
    state.counters["shown"] = t.shown / Players;
    state.counters["repeats"] = t.repeats / Players;
    state.counters["before_used_up"] = t.beforeUsedUp / Players;
    state.counters["levels_used_up"] = t.levelsUsedUp / Players;
    state.counters["no_memory_repeats"] = t.noMemoryRepeats / Players;
}
BENCHMARK(BM_NoRepeatSimulation)
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->ArgNames({"games", "every_level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
