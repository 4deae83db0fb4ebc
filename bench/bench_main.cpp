// The benchmark program: the race's contenders as benchmarks named
// race/<work>/<contender>, the other benchmarks of bench/ beside them, and at
// the end the table: per work our time, the best anchor's time, the ratio,
// each as a multiple of the reference line measured in the same run, and how
// many pixels each anchor drew differently from the canvas.
//
// Times are CPU times; with --benchmark_repetitions=N the median of the N.
// `make bench` runs five repetitions, interleaved in random order
// (--benchmark_enable_random_interleaving), so that a busy spell of the
// machine falls on all contenders alike.

#include "contenders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    state.counters["Mpix/s"] = benchmark::Counter(Width * Height * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

std::string BenchName(const Contender& c) {
    for (const WorkInfo& w : Works())
        if (w.work == c.work)
            return std::string("race/") + w.name + "/" + c.name;
    return "race/?/" + c.name;
}

// Collects each benchmark's CPU times (microseconds) while the console shows them.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double us = run.GetAdjustedCPUTime() /
                              benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                samples[name].push_back(us);
            else if (run.aggregate_name == "median")
                medians[name] = us;
            if (std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
        }
    }

    // The median of the repetitions, or negative when the benchmark did not run.
    [[nodiscard]] double Time(const std::string& name) const {
        if (auto m = medians.find(name); m != medians.end())
            return m->second;
        auto s = samples.find(name);
        if (s == samples.end() || s->second.empty())
            return -1.0;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

    std::vector<std::string> order;

  private:
    std::map<std::string, std::vector<double>> samples;
    std::map<std::string, double> medians;
};

int64_t DifferingPixels(const Drawer& a, const Drawer& b) {
    int64_t n = 0;
    for (int32_t k = 0; k < Width * Height; ++k)
        n += a.Target()[k] != b.Target()[k];
    return n;
}

void PrintTable(const TableReporter& r) {
    const double memcpyUs = r.Time("BM_ReferenceMemcpy");
    const double memsetUs = r.Time("BM_ReferenceMemset");
    if (memcpyUs <= 0 || memsetUs <= 0) {
        std::printf("\n(the table needs BM_ReferenceMemcpy and BM_ReferenceMemset in the run)\n");
        return;
    }
    std::printf("\nThe race: CPU time in microseconds and (in brackets) as a multiple of the "
                "reference line of this run: memcpy %.2f us, memset %.2f us (memset for the fill, "
                "memset + memcpy for the intro frame, memcpy otherwise).\n\n",
                memcpyUs, memsetUs);
    std::printf("| work | ours | best anchor | ours / anchor | pixels unlike ours (anchor: count, "
                "why) |\n|---|---:|---|---:|---|\n");
    for (const WorkInfo& w : Works()) {
        const double reference = w.work == Work::Fill    ? memsetUs
                                 : w.work == Work::Intro ? memsetUs + memcpyUs
                                                         : memcpyUs;
        const Contender* ours = nullptr;
        const Contender* best = nullptr;
        double oursUs = -1, bestUs = -1;
        for (const Contender& c : Contenders()) {
            if (c.work != w.work)
                continue;
            const double t = r.Time(BenchName(c));
            if (t < 0)
                continue;
            if (c.name == "ours") {
                ours = &c;
                oursUs = t;
            } else if (!best || t < bestUs) {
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
        std::printf("| %s | %.2f (%.2f×) | %s %.2f (%.2f×) | %.3f %s | %s |\n", w.title, oursUs,
                    oursUs / reference, best->name.c_str(), bestUs, bestUs / reference,
                    oursUs / bestUs, oursUs < bestUs ? "ahead" : "**behind**",
                    differences.c_str());
    }
    std::printf("\nThe other lines (ours only), CPU time and multiple of memcpy:\n\n");
    for (const std::string& name : r.order) {
        if (name.rfind("ours/", 0) != 0)
            continue;
        std::printf("| %s | %.2f us | %.2f× |\n", name.c_str(), r.Time(name), r.Time(name) / memcpyUs);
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
