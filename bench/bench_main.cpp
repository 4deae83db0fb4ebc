// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The benchmark program: the race's contenders as benchmarks named
// race/<work>/<contender>, the other benchmarks of bench/ beside them, and at
// the end the table: per work our time, the best anchor's time, the ratio,
// each as a multiple of the reference line measured in the same run, and how
// many pixels each anchor drew differently from the canvas.
//
// Times are CPU times; with --benchmark_repetitions=N the best and the
// median of the N. `make bench` runs nine repetitions interleaved in random
// order (--benchmark_enable_random_interleaving), so that a busy spell of the
// machine falls on all contenders alike.

#include "contenders.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace race;

constexpr int32_t ComparedFrame = 70; // the intro's backdrop at 0.7 rad

void RunContender(benchmark::State& state, const Contender& c) {
    auto drawer = c.make();
    int32_t frame = 0;
    for (auto _ : state) {
        drawer->Draw(frame++);
        benchmark::ClobberMemory();
    }
    state.counters["Mpix/s"] =
        benchmark::Counter(Width * Height * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

std::string BenchName(const Contender& c) {
    for (const WorkInfo& w : Works())
        if (w.work == c.work)
            return std::string("race/") + w.name + "/" + c.name;
    return "race/?/" + c.name;
}

// Collects each benchmark's CPU times (microseconds) per repetition; shows the
// console the aggregates where there are repetitions, else the runs.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            samples[name].push_back(run.GetAdjustedCPUTime() /
                                    benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6);
            if (std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The best and the median of the repetitions; negative when the
    // benchmark did not run.
    struct Times {
        double best = -1;
        double median = -1;
    };
    [[nodiscard]] Times Time(const std::string& name) const {
        auto s = samples.find(name);
        if (s == samples.end() || s->second.empty())
            return {};
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        const size_t m = v.size() / 2;
        return {v.front(), v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2};
    }

    std::vector<std::string> order;

  private:
    std::map<std::string, std::vector<double>> samples;
};

int64_t DifferingPixels(const Drawer& a, const Drawer& b) {
    int64_t n = 0;
    for (int32_t k = 0; k < Width * Height; ++k)
        n += a.Target()[k] != b.Target()[k];
    return n;
}

// Best / median in microseconds, each as a multiple of the reference's own.
std::string Us(const TableReporter::Times& t, const TableReporter::Times& reference) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f / %.2f (%.2f× / %.2f×)", t.best, t.median,
                  t.best / reference.best, t.median / reference.median);
    return text;
}

void PrintTable(const TableReporter& r) {
    const TableReporter::Times memcpyUs = r.Time("BM_ReferenceMemcpy");
    const TableReporter::Times memsetUs = r.Time("BM_ReferenceMemset");
    if (memcpyUs.best <= 0 || memsetUs.best <= 0) {
        std::printf("\n(the table needs BM_ReferenceMemcpy and BM_ReferenceMemset in the run)\n");
        return;
    }
    std::printf("\nThe race: CPU time in microseconds, best / median of the repetitions, and in "
                "brackets as multiples of the reference line's best / median of this run: memcpy "
                "%.2f / %.2f us, memset %.2f / %.2f us (memset for the fill, memset + memcpy for "
                "the intro frame, memcpy otherwise). The ratio compares the best times.\n\n",
                memcpyUs.best, memcpyUs.median, memsetUs.best, memsetUs.median);
    std::printf("| work | ours | best anchor | ours / anchor | pixels unlike ours (anchor: "
                "count, why) |\n|---|---:|---|---:|---|\n");
    for (const WorkInfo& w : Works()) {
        TableReporter::Times reference = w.work == Work::Fill ? memsetUs : memcpyUs;
        if (w.work == Work::Intro)
            reference = {memsetUs.best + memcpyUs.best, memsetUs.median + memcpyUs.median};
        const Contender* ours = nullptr;
        const Contender* best = nullptr;
        TableReporter::Times oursUs, bestUs;
        for (const Contender& c : Contenders()) {
            if (c.work != w.work)
                continue;
            const TableReporter::Times t = r.Time(BenchName(c));
            if (t.best < 0)
                continue;
            if (c.name == "ours") {
                ours = &c;
                oursUs = t;
            } else if (!best || t.best < bestUs.best) {
                best = &c;
                bestUs = t;
            }
        }
        if (!ours || !best)
            continue;
        std::string differences;
        auto mine = ours->make();
        mine->Draw(ComparedFrame);
        for (const Contender& c : Contenders()) {
            if (c.work != w.work || &c == ours)
                continue;
            auto theirs = c.make();
            theirs->Draw(ComparedFrame);
            const int64_t n = DifferingPixels(*mine, *theirs);
            differences += (differences.empty() ? "" : "; ") + c.name + ": " + std::to_string(n);
            if (n > 0 && !c.note.empty())
                differences += " (" + c.note + ")";
        }
        std::printf("| %s | %s | %s %s | %.3f %s | %s |\n", w.title, Us(oursUs, reference).c_str(),
                    best->name.c_str(), Us(bestUs, reference).c_str(), oursUs.best / bestUs.best,
                    oursUs.best < bestUs.best ? "ahead" : "**behind**", differences.c_str());
    }
    std::printf("\nThe other lines (ours only), against memcpy:\n\n");
    for (const std::string& name : r.order) {
        if (name.rfind("ours/", 0) != 0)
            continue;
        const TableReporter::Times t = r.Time(name);
        std::printf("| %s | %s |\n", name.c_str(), Us(t, memcpyUs).c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const Contender& c : Contenders())
        benchmark::RegisterBenchmark(BenchName(c).c_str(),
                                     [&c](benchmark::State& state) { RunContender(state, c); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}
