#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// The reference lines every other benchmark is compared with: one full
// 320x240 frame of 16-bit pixels copied and set.
namespace {
constexpr size_t FrameBytes = 320 * 240 * 2;

void BM_ReferenceMemcpy(benchmark::State& state) {
    std::vector<unsigned char> src(FrameBytes, 0x5A), dst(FrameBytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), FrameBytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes);
}
BENCHMARK(BM_ReferenceMemcpy);

void BM_ReferenceMemset(benchmark::State& state) {
    std::vector<unsigned char> dst(FrameBytes);
    for (auto _ : state) {
        std::memset(dst.data(), 0x3C, FrameBytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes);
}
BENCHMARK(BM_ReferenceMemset);
} // namespace
