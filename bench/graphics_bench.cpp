#include "framework/graphics/canvas.h"
#include "framework/graphics/picture.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// The reference lines (one 320x240 frame of 16-bit pixels copied and set) and
// the canvas's operations on a 320x240 target, all in one run so that the
// ratios compare numbers measured side by side.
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

void BM_Fill(benchmark::State& state) {
    Target t;
    Color565 c = 0x1234;
    for (auto _ : state) {
        t.canvas.Fill(c);
        c ^= 0x0101; // two different bytes: the word stores, not the byte fill
        benchmark::ClobberMemory();
    }
    Report(state, Width * Height);
}
BENCHMARK(BM_Fill);

void PutBench(benchmark::State& state, int32_t key, int32_t opacity) {
    Target t;
    auto picture = Noise(Width, Height, key, 1);
    t.canvas.SetOpacity(opacity);
    for (auto _ : state) {
        t.canvas.Put(0, 0, *picture);
        benchmark::ClobberMemory();
    }
    Report(state, Width * Height);
}
void BM_PutOpaque(benchmark::State& state) {
    PutBench(state, -1, 255);
}
void BM_PutKeyed(benchmark::State& state) {
    PutBench(state, 0, 255);
}
void BM_PutOpacity128(benchmark::State& state) {
    PutBench(state, -1, 128);
}
BENCHMARK(BM_PutOpaque);
BENCHMARK(BM_PutKeyed);
BENCHMARK(BM_PutOpacity128);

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
void BM_PutRotated320x240(benchmark::State& s) {
    RotateBench(s, 320, 240, -1, 0.7f);
}
void BM_PutRotated320x240Keyed(benchmark::State& s) {
    RotateBench(s, 320, 240, 0, 0.7f);
}
void BM_PutRotated121x122Keyed(benchmark::State& s) {
    RotateBench(s, 121, 122, 0, 0.7f);
}
BENCHMARK(BM_PutRotated320x240);
BENCHMARK(BM_PutRotated320x240Keyed);
BENCHMARK(BM_PutRotated121x122Keyed);

void BM_PutScaledBanner(benchmark::State& state) {
    Target t;
    auto strip = Noise(320, 35, -1, 3);
    for (auto _ : state) {
        t.canvas.PutScaled({0, 190, 320, 217}, *strip);
        benchmark::ClobberMemory();
    }
    Report(state, 320 * 27);
}
BENCHMARK(BM_PutScaledBanner);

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
BENCHMARK(BM_BoxOpacity80);

void BM_FrameOpacity80(benchmark::State& state) {
    Target t;
    t.canvas.SetOpacity(80);
    for (auto _ : state) {
        t.canvas.Frame(30, 60, 290, 180, 0xFFFF);
        benchmark::ClobberMemory();
    }
    Report(state, 2 * 260 + 2 * 118);
}
BENCHMARK(BM_FrameOpacity80);

// One frame of the intro as the game draws it: full opacity, fill black, the
// unkeyed 320x240 backdrop and the keyed 121x122 logo turned about (160, 120)
// in opposite directions (the logo at half the speed), then the keyed badge
// (75x75) and banner (320x35) cut from the keyed 320x240 sheet.
void BM_IntroFrame(benchmark::State& state) {
    Target t;
    auto backdrop = Noise(320, 240, -1, 4);
    auto logo = Noise(121, 122, 0, 5);
    auto sheet = Noise(320, 240, 0, 6);
    float backdropAngle = 0.0f;
    float logoAngle = 0.0f;
    for (auto _ : state) {
        t.canvas.SetOpacity(255);
        t.canvas.Fill(0);
        t.canvas.PutRotated(160, 120, backdropAngle, *backdrop);
        t.canvas.PutRotated(160, 120, logoAngle, *logo);
        t.canvas.Put(239, 6, *sheet, Rect{121, 0, 196, 75});
        t.canvas.Put(0, 186, *sheet, Rect{0, 123, 320, 158});
        backdropAngle += 0.01f;
        logoAngle -= 0.005f;
        benchmark::ClobberMemory();
    }
    Report(state, Width * Height);
}
BENCHMARK(BM_IntroFrame);

} // namespace
