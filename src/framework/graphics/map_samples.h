// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Reading a run of samples of a mapped put: count source pixels at the 16.16
// positions (u, v), (u + stepU, v + stepV), ... that all lie inside the
// source (the caller has made sure of it, so no position wraps or leaves the
// picture within the run). On x86-64, and in the browser's wasm SIMD build
// (Emscripten's SSE2 headers: the same operations lane for lane), four
// addresses are formed at once, the column plus the row times the pitch in
// one multiply-add of 16-bit halves, instead of a multiply per pixel.

#include "framework/graphics/color.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__wasm_simd128__))
#define TESSALY_MAP_LANES 1
#include <emmintrin.h>
#endif

namespace framework::map_samples {

// Where the source is: the first pixel, the pitch in bytes and its size.
struct Source {
    const uint8_t* base;
    ptrdiff_t pitch;
    uint32_t width;
    uint32_t height;
};

inline void ReadPortable(Color565* out, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                         uint32_t stepV, const Source& src) {
    for (int32_t k = 0; k < count; ++k, u += stepU, v += stepV)
        out[k] = reinterpret_cast<const Color565*>(src.base + (v >> 16) * src.pitch)[u >> 16];
}

#if defined(TESSALY_MAP_LANES)

// Columns and rows below 32768 and a pitch of a whole number of pixels that
// fits a signed 16-bit lane: then column + row * pitch is one pmaddwd.
inline bool LanesFit(const Source& src) {
    const ptrdiff_t pixelsPerRow = src.pitch / 2;
    return src.width <= 32768 && src.height <= 32768 && src.pitch % 2 == 0 &&
           pixelsPerRow >= -32768 && pixelsPerRow <= 32767;
}

// Eight samples from the eight offsets (in pixels from the base) of two
// vectors: each 16-bit load goes straight into its lane (pinsrw from memory),
// so the eight samples leave in one 16-byte store instead of eight.
inline __m128i Gather8(const Color565* pixels, __m128i offsets0, __m128i offsets1) {
    auto take4 = [pixels](__m128i offsets) {
        const int64_t low = _mm_cvtsi128_si64(offsets);
        const int64_t high = _mm_cvtsi128_si64(_mm_unpackhi_epi64(offsets, offsets));
        __m128i x = _mm_cvtsi32_si128(pixels[static_cast<int32_t>(low)]);
        x = _mm_insert_epi16(x, pixels[low >> 32], 1);
        x = _mm_insert_epi16(x, pixels[static_cast<int32_t>(high)], 2);
        return _mm_insert_epi16(x, pixels[high >> 32], 3);
    };
    // Two independent chains of inserts, joined at the end.
    return _mm_unpacklo_epi64(take4(offsets0), take4(offsets1));
}

// Calls sink(k, samples k .. k + 7 in one vector) for k = 0, 8, ... while a
// whole eight fit in count, then once more for the last eight if some are
// left: that call overlaps the one before, so sink must be fine with being
// given the same pixels twice (writing them again writes the same values).
// Returns how many it read: all of them from eight on, none below.
template <class Sink>
inline int32_t ReadLanes(int32_t count, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV,
                         const Source& src, Sink&& sink) {
    if (count < 8)
        return 0;
    auto i32 = [](uint32_t x) { return static_cast<int32_t>(x); };
    // The positions of samples k .. k + 3 and k + 4 .. k + 7.
    auto positions = [&](int32_t k, uint32_t start, uint32_t step, __m128i& low, __m128i& high) {
        const uint32_t p = start + static_cast<uint32_t>(k) * step;
        low = _mm_setr_epi32(i32(p), i32(p + step), i32(p + 2 * step), i32(p + 3 * step));
        high = _mm_add_epi32(low, _mm_set1_epi32(i32(4 * step)));
    };
    __m128i u0, u1, v0, v1;
    positions(0, u, stepU, u0, u1);
    positions(0, v, stepV, v0, v1);
    const __m128i eightU = _mm_set1_epi32(i32(8 * stepU));
    const __m128i eightV = _mm_set1_epi32(i32(8 * stepV));
    const __m128i rowMask = _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000u));
    // Each 32-bit lane holds column (low half) and row (high half); pmaddwd
    // makes column * 1 + row * pitch in pixels.
    const __m128i weights =
        _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(src.pitch / 2) << 16 | 1u));
    const auto* pixels = reinterpret_cast<const Color565*>(src.base);
    auto eight = [&] {
        const __m128i a0 = _mm_or_si128(_mm_and_si128(v0, rowMask), _mm_srli_epi32(u0, 16));
        const __m128i a1 = _mm_or_si128(_mm_and_si128(v1, rowMask), _mm_srli_epi32(u1, 16));
        return Gather8(pixels, _mm_madd_epi16(a0, weights), _mm_madd_epi16(a1, weights));
    };
    int32_t k = 0;
    for (; k + 8 <= count; k += 8) {
        sink(k, eight());
        u0 = _mm_add_epi32(u0, eightU);
        v0 = _mm_add_epi32(v0, eightV);
        u1 = _mm_add_epi32(u1, eightU);
        v1 = _mm_add_epi32(v1, eightV);
    }
    if (k < count) {
        positions(count - 8, u, stepU, u0, u1);
        positions(count - 8, v, stepV, v0, v1);
        sink(count - 8, eight());
    }
    return count;
}

#endif // TESSALY_MAP_LANES

// out[k] := the sample at (u + k * stepU, v + k * stepV), all inside the source.
inline void Read(Color565* out, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                 uint32_t stepV, const Source& src) {
    int32_t k = 0;
#if defined(TESSALY_MAP_LANES)
    if (LanesFit(src))
        k = ReadLanes(count, u, v, stepU, stepV, src, [out](int32_t at, __m128i samples) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), samples);
        });
#endif
    const auto done = static_cast<uint32_t>(k);
    ReadPortable(out + k, count - k, u + done * stepU, v + done * stepV, stepU, stepV, src);
}

// The sample unless it is the key, then the old pixel; a select without a
// branch, as a third of a picture's pixels may be keyed at random.
inline Color565 Keyed(Color565 sample, Color565 old, Color565 key) {
    const auto keep = static_cast<uint32_t>(-static_cast<int32_t>(sample == key)); // all ones or 0
    return static_cast<Color565>((old & keep) | (sample & ~keep));
}

// The opaque keyed put's run: out[k] := the sample at (u + k * stepU,
// v + k * stepV) unless it is the key, all inside the source. The eight-lane
// form skips eight samples all keyed, stores eight with none keyed, selects
// in the lanes otherwise (the old pixel where the sample is the key) and
// writes back in one store, so no block is copied in between.
inline void ReadKeyed(Color565* out, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                      uint32_t stepV, const Source& src, Color565 key) {
    int32_t k = 0;
#if defined(TESSALY_MAP_LANES)
    if (LanesFit(src)) {
        const __m128i keys = _mm_set1_epi16(static_cast<int16_t>(key));
        k = ReadLanes(count, u, v, stepU, stepV, src, [out, keys](int32_t at, __m128i samples) {
            auto* p = reinterpret_cast<__m128i*>(out + at);
            const __m128i keep = _mm_cmpeq_epi16(samples, keys);
            const int keyed = _mm_movemask_epi8(keep);
            if (keyed == 0) {
                _mm_storeu_si128(p, samples);
            } else if (keyed != 0xFFFF) {
                const __m128i old = _mm_loadu_si128(p);
                _mm_storeu_si128(
                    p, _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, samples)));
            }
        });
    }
#endif
    const auto done = static_cast<uint32_t>(k);
    u += done * stepU;
    v += done * stepV;
    for (; k < count; ++k, u += stepU, v += stepV) {
        Color565 sample;
        ReadPortable(&sample, 1, u, v, stepU, stepV, src);
        out[k] = Keyed(sample, out[k], key);
    }
}

} // namespace framework::map_samples
