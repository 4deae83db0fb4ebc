#pragma once

// Reading a run of samples of a mapped put: count source pixels at the 16.16
// positions (u, v), (u + stepU, v + stepV), ... that all lie inside the
// source (the caller has made sure of it, so no position wraps or leaves the
// picture within the run). On x86-64 four addresses are formed at once, the
// column plus the row times the pitch in one multiply-add of 16-bit halves,
// instead of a multiply per pixel.

#include "framework/graphics/color.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && defined(__x86_64__)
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

#if defined(__SSE2__) && defined(__x86_64__)

// Columns and rows below 32768 and a pitch of a whole number of pixels that
// fits a signed 16-bit lane: then column + row * pitch is one pmaddwd.
inline bool LanesFit(const Source& src) {
    const ptrdiff_t pixelsPerRow = src.pitch / 2;
    return src.width <= 32768 && src.height <= 32768 && src.pitch % 2 == 0 &&
           pixelsPerRow >= -32768 && pixelsPerRow <= 32767;
}

// Reads eight samples per step; returns how many it read (a multiple of 8).
inline int32_t ReadLanes(Color565* out, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                         uint32_t stepV, const Source& src) {
    auto i32 = [](uint32_t x) { return static_cast<int32_t>(x); };
    __m128i u0 = _mm_setr_epi32(i32(u), i32(u + stepU), i32(u + 2 * stepU), i32(u + 3 * stepU));
    __m128i v0 = _mm_setr_epi32(i32(v), i32(v + stepV), i32(v + 2 * stepV), i32(v + 3 * stepV));
    __m128i u1 = _mm_add_epi32(u0, _mm_set1_epi32(i32(4 * stepU)));
    __m128i v1 = _mm_add_epi32(v0, _mm_set1_epi32(i32(4 * stepV)));
    const __m128i eightU = _mm_set1_epi32(i32(8 * stepU));
    const __m128i eightV = _mm_set1_epi32(i32(8 * stepV));
    const __m128i rowMask = _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000u));
    // Each 32-bit lane holds column (low half) and row (high half); pmaddwd
    // makes column * 1 + row * pitch in pixels.
    const __m128i weights =
        _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(src.pitch / 2) << 16 | 1u));
    const auto* pixels = reinterpret_cast<const Color565*>(src.base);
    // Two 32-bit offsets per 64-bit move out of the vector register.
    auto take4 = [pixels](__m128i offsets, Color565* o) {
        const int64_t low = _mm_cvtsi128_si64(offsets);
        const int64_t high = _mm_cvtsi128_si64(_mm_unpackhi_epi64(offsets, offsets));
        o[0] = pixels[static_cast<int32_t>(low)];
        o[1] = pixels[low >> 32];
        o[2] = pixels[static_cast<int32_t>(high)];
        o[3] = pixels[high >> 32];
    };
    int32_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m128i a0 = _mm_or_si128(_mm_and_si128(v0, rowMask), _mm_srli_epi32(u0, 16));
        const __m128i a1 = _mm_or_si128(_mm_and_si128(v1, rowMask), _mm_srli_epi32(u1, 16));
        take4(_mm_madd_epi16(a0, weights), out + k);
        take4(_mm_madd_epi16(a1, weights), out + k + 4);
        u0 = _mm_add_epi32(u0, eightU);
        v0 = _mm_add_epi32(v0, eightV);
        u1 = _mm_add_epi32(u1, eightU);
        v1 = _mm_add_epi32(v1, eightV);
    }
    return k;
}

#endif // __SSE2__ && __x86_64__

// out[k] := the sample at (u + k * stepU, v + k * stepV), all inside the source.
inline void Read(Color565* out, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                 uint32_t stepV, const Source& src) {
    int32_t k = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    if (LanesFit(src))
        k = ReadLanes(out, count, u, v, stepU, stepV, src);
#endif
    const auto done = static_cast<uint32_t>(k);
    ReadPortable(out + k, count - k, u + done * stepU, v + done * stepV, stepU, stepV, src);
}

} // namespace framework::map_samples
