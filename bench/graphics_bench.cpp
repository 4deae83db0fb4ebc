// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/graphics/blend_rows.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/keyed_rows.h"
#include "framework/graphics/picture.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// The reference lines (one 320x240 frame of 16-bit pixels copied and set) and
// the canvas's lines that have no counterpart in the race against the other
// libraries (contenders.h), all in one run so that the ratios compare numbers
// measured side by side.
namespace {

using namespace framework;

constexpr int32_t Width = 320;
constexpr int32_t Height = 240;
constexpr size_t FrameBytes = Width * Height * 2;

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

// A picture of random colours; a third of the pixels become the key when keyed.
std::unique_ptr<Picture> Noise(uint32_t w, uint32_t h, int32_t key, unsigned seed) {
    auto p = std::make_unique<Picture>(w, h);
    std::mt19937 random(seed);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            auto c = static_cast<Color565>(random() | 1u); // never 0 unless keyed
            if (key >= 0 && random() % 3 == 0)
                c = static_cast<Color565>(key);
            *p->Buffer()->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) = c;
        }
    p->colorKey = key;
    return p;
}

struct Target {
    Picture picture{Width, Height};
    Canvas canvas{&picture};
    Target() { canvas.Fill(0x1234); }
};

// Pixels are the destination pixels the operation covers.
void Report(benchmark::State& state, int64_t pixels) {
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(pixels) * 1e-6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// The blended put's rows as a processor without AVX2 runs them: the SSE2
// lanes forced, on the same rows as race/blend128 and race/blend100.
void Sse2RowsBench(benchmark::State& state, int32_t opacity) {
    Target t;
    auto picture = Noise(Width, Height, -1, 1);
    PixelBuffer& dst = *t.picture.Buffer();
    const PixelBuffer& src = *picture->Buffer();
    for (auto _ : state) {
        for (int32_t y = 0; y < Height; ++y)
            blend_rows::RowBaseline(dst.At(0, y), src.At(0, y), Width, opacity);
        benchmark::ClobberMemory();
    }
    Report(state, Width * Height);
}
void BM_Sse2RowsOpacity128(benchmark::State& state) {
    Sse2RowsBench(state, 128);
}
void BM_Sse2RowsOpacity100(benchmark::State& state) {
    Sse2RowsBench(state, 100);
}
BENCHMARK(BM_Sse2RowsOpacity128)->Name("ours/blend128 SSE2 rows forced");
BENCHMARK(BM_Sse2RowsOpacity100)->Name("ours/blend100 SSE2 rows forced");

// The opaque keyed put's rows with the SSE2 lanes forced, and the
// pixel-by-pixel select the put used before the lanes (compiled for the
// x86-64 baseline, which the compiler turns into SSE2 selects): a third keyed
// at random, and 30 % keyed in one 192x120 block. One long row, as the put
// takes a picture without row ends.
enum class KeyedForm { Sse2, PixelSelect };
void KeyedRowsBench(benchmark::State& state, bool region, KeyedForm form) {
    Target t;
    auto picture = Noise(Width, Height, region ? -1 : 0, 7);
    if (region)
        for (int32_t y = 60; y < 180; ++y)
            for (int32_t x = 61; x < 253; ++x)
                *picture->Buffer()->At(x, y) = 0;
    Color565* d = t.picture.Buffer()->pixels;
    const Color565* s = picture->Buffer()->pixels;
    for (auto _ : state) {
        if (form == KeyedForm::Sse2)
            keyed_rows::CopyRowBaseline(d, s, Width * Height, 0);
        else
            keyed_rows::CopyRowPortable(d, s, Width * Height, 0);
        benchmark::ClobberMemory();
    }
    Report(state, Width * Height);
}
void BM_Sse2KeyedRowsRandom(benchmark::State& state) {
    KeyedRowsBench(state, false, KeyedForm::Sse2);
}
void BM_Sse2KeyedRowsRegion(benchmark::State& state) {
    KeyedRowsBench(state, true, KeyedForm::Sse2);
}
void BM_PixelSelectKeyedRandom(benchmark::State& state) {
    KeyedRowsBench(state, false, KeyedForm::PixelSelect);
}
void BM_PixelSelectKeyedRegion(benchmark::State& state) {
    KeyedRowsBench(state, true, KeyedForm::PixelSelect);
}
BENCHMARK(BM_Sse2KeyedRowsRandom)->Name("ours/keyed a third at random, SSE2 rows forced");
BENCHMARK(BM_Sse2KeyedRowsRegion)->Name("ours/keyed 30 % in one region, SSE2 rows forced");
BENCHMARK(BM_PixelSelectKeyedRandom)->Name("ours/keyed a third at random, pixel select (before)");
BENCHMARK(BM_PixelSelectKeyedRegion)->Name("ours/keyed 30 % in one region, pixel select (before)");

void RotateBench(benchmark::State& state, uint32_t w, uint32_t h, int32_t key, float angle) {
    Target t;
    auto picture = Noise(w, h, key, 2);
    Rect box = RotatedBox(160, 120, w, h);
    box.Intersect({0, 0, Width, Height});
    for (auto _ : state) {
        t.canvas.PutRotated(160, 120, angle, *picture);
        benchmark::ClobberMemory();
    }
    Report(state, static_cast<int64_t>(box.Width()) * box.Height());
}
void BM_PutRotated121x122Keyed(benchmark::State& s) {
    RotateBench(s, 121, 122, 0, 0.7f);
}
BENCHMARK(BM_PutRotated121x122Keyed)->Name("ours/PutRotated 121x122 keyed noise");

// A dialog panel: 260 x 120 at opacity 80.
void BM_BoxOpacity80(benchmark::State& state) {
    Target t;
    t.canvas.SetOpacity(80);
    for (auto _ : state) {
        t.canvas.Box(30, 60, 290, 180, 0x001F);
        benchmark::ClobberMemory();
    }
    Report(state, 260 * 120);
}
BENCHMARK(BM_BoxOpacity80)->Name("ours/Box 260x120 at opacity 80");

void BM_FrameOpacity80(benchmark::State& state) {
    Target t;
    t.canvas.SetOpacity(80);
    for (auto _ : state) {
        t.canvas.Frame(30, 60, 290, 180, 0xFFFF);
        benchmark::ClobberMemory();
    }
    Report(state, 2 * 260 + 2 * 118);
}
BENCHMARK(BM_FrameOpacity80)->Name("ours/Frame 260x120 at opacity 80");

} // namespace
