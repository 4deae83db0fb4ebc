// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Rows of blendPixel: the translucent put, keyed put and colour spans. On
// x86-64 sixteen pixels go through at once in AVX2 16-bit lanes where the
// processor has them (blend_rows_avx2.cpp), then eight in SSE2 lanes;
// elsewhere (and for the last few pixels of a row) pixel by pixel. All give
// blendPixel exactly.

#include "framework/graphics/cpu_features.h"
#include "framework/graphics/pixel_op.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace framework::blend_rows {

// The pixel-by-pixel forms; the eight-lane forms below must equal them.
inline void RowPortable(Color565* d, const Color565* s, int32_t n, int32_t a) {
    for (int32_t k = 0; k < n; ++k)
        d[k] = blendPixel16(s[k], d[k], a);
}

inline void KeyedRowPortable(Color565* d, const Color565* s, int32_t n, Color565 key, int32_t a) {
    for (int32_t k = 0; k < n; ++k) {
        const Color565 old = d[k]; // select without a branch: vectorises
        const Color565 next = blendPixel16(s[k], old, a);
        d[k] = s[k] == key ? old : next;
    }
}

inline void ColourRowPortable(Color565* d, int32_t n, Color565 c, int32_t a) {
    for (int32_t k = 0; k < n; ++k)
        d[k] = blendPixel16(c, d[k], a);
}

// Whether the lane forms need their correction for a weight that wraps in a
// signed lane: (a >> 3) >= 16 exactly when (a >> 2) >= 32, so one flag
// serves both products.
inline bool IsHigh(int32_t a) {
    return a >= 128;
}

#if defined(__SSE2__)

// The three products of blendPixel16 in 16-bit lanes. Red: the difference of
// the 5-bit values times 64 * w5 (pmullw; only the low 16 bits matter). Blue
// and green: the difference times the weight, shifted right by 5 and 6, taken
// as the high half of one signed product (pmulhw) with the weight placed at
// bit 11 and bit 10. From opacity 128 on (w5 >= 16, w6 >= 32) that weight no
// longer fits a signed lane and wraps by -65536, which takes exactly the
// difference off the product's high half: High adds it back.
struct Weights {
    __m128i red;
    __m128i blue;
    __m128i green;
};

inline Weights MakeWeights(int32_t a) {
    const int32_t w5 = a >> 3;
    const int32_t w6 = a >> 2;
    return {_mm_set1_epi16(static_cast<int16_t>(w5 << 6)),
            _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(w5 << 11))),
            _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(w6 << 10)))};
}

template <bool High> inline __m128i Blend8(__m128i s, __m128i d, const Weights& w) {
    const __m128i blueMask = _mm_set1_epi16(0x001F);
    const __m128i greenMask = _mm_set1_epi16(0x07E0);
    const __m128i redBlueMask = _mm_set1_epi16(static_cast<int16_t>(0xF81F));
    const __m128i redDiff = _mm_sub_epi16(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11));
    const __m128i red = _mm_mullo_epi16(redDiff, w.red);
    const __m128i blueDiff = _mm_sub_epi16(_mm_and_si128(s, blueMask), _mm_and_si128(d, blueMask));
    const __m128i sGreen = _mm_and_si128(s, greenMask);
    const __m128i dGreen = _mm_and_si128(d, greenMask);
    const __m128i green = _mm_mulhi_epi16(_mm_sub_epi16(sGreen, dGreen), w.green);
    __m128i rb = _mm_add_epi16(_mm_and_si128(d, redBlueMask),
                               _mm_add_epi16(red, _mm_mulhi_epi16(blueDiff, w.blue)));
    __m128i g;
    if constexpr (High) {
        rb = _mm_add_epi16(rb, blueDiff);
        g = _mm_add_epi16(sGreen, green); // d + difference
    } else {
        g = _mm_add_epi16(dGreen, green);
    }
    return _mm_or_si128(_mm_and_si128(rb, redBlueMask), _mm_and_si128(g, greenMask));
}

inline __m128i Load8(const Color565* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store8(Color565* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

template <bool High>
inline int32_t RowLanes(Color565* d, const Color565* s, int32_t n, const Weights& w) {
    int32_t k = 0;
    for (; k + 8 <= n; k += 8)
        Store8(d + k, Blend8<High>(Load8(s + k), Load8(d + k), w));
    return k;
}

template <bool High>
inline int32_t KeyedRowLanes(Color565* d, const Color565* s, int32_t n, Color565 key,
                             const Weights& w) {
    const __m128i keys = _mm_set1_epi16(static_cast<int16_t>(key));
    int32_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m128i src = Load8(s + k);
        const __m128i old = Load8(d + k);
        const __m128i keep = _mm_cmpeq_epi16(src, keys);
        const __m128i next = Blend8<High>(src, old, w);
        Store8(d + k, _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, next)));
    }
    return k;
}

template <bool High>
inline int32_t ColourRowLanes(Color565* d, int32_t n, Color565 c, const Weights& w) {
    const __m128i colour = _mm_set1_epi16(static_cast<int16_t>(c));
    int32_t k = 0;
    for (; k + 8 <= n; k += 8)
        Store8(d + k, Blend8<High>(colour, Load8(d + k), w));
    return k;
}

#endif // __SSE2__

// The forms of the portable build: SSE2 lanes where compiled in, then pixel
// by pixel.

// d[k] := blendPixel(s[k], d[k], a) for k below n.
inline void RowBaseline(Color565* d, const Color565* s, int32_t n, int32_t a) {
    int32_t k = 0;
#if defined(__SSE2__)
    const Weights w = MakeWeights(a);
    k = IsHigh(a) ? RowLanes<true>(d, s, n, w) : RowLanes<false>(d, s, n, w);
#endif
    RowPortable(d + k, s + k, n - k, a);
}

// The same, skipping source pixels equal to key.
inline void KeyedRowBaseline(Color565* d, const Color565* s, int32_t n, Color565 key, int32_t a) {
    int32_t k = 0;
#if defined(__SSE2__)
    const Weights w = MakeWeights(a);
    k = IsHigh(a) ? KeyedRowLanes<true>(d, s, n, key, w) : KeyedRowLanes<false>(d, s, n, key, w);
#endif
    KeyedRowPortable(d + k, s + k, n - k, key, a);
}

// d[k] := blendPixel(c, d[k], a) for k below n.
inline void ColourRowBaseline(Color565* d, int32_t n, Color565 c, int32_t a) {
    int32_t k = 0;
#if defined(__SSE2__)
    const Weights w = MakeWeights(a);
    k = IsHigh(a) ? ColourRowLanes<true>(d, n, c, w) : ColourRowLanes<false>(d, n, c, w);
#endif
    ColourRowPortable(d + k, n - k, c, a);
}

#if defined(TESSALY_AVX2_FORMS)
// Sixteen pixels per step for as many whole steps as fit in n; return how
// many pixels they did. Only to be called where cpu_features::HasAvx2().
int32_t RowAvx2(Color565* d, const Color565* s, int32_t n, int32_t a);
int32_t KeyedRowAvx2(Color565* d, const Color565* s, int32_t n, Color565 key, int32_t a);
int32_t ColourRowAvx2(Color565* d, int32_t n, Color565 c, int32_t a);
#endif

// The forms the loops use: the widest lanes this processor has, then the
// baseline for the rest of the row.
inline void Row(Color565* d, const Color565* s, int32_t n, int32_t a) {
    int32_t k = 0;
#if defined(TESSALY_AVX2_FORMS)
    if (cpu_features::HasAvx2())
        k = RowAvx2(d, s, n, a);
#endif
    RowBaseline(d + k, s + k, n - k, a);
}

inline void KeyedRow(Color565* d, const Color565* s, int32_t n, Color565 key, int32_t a) {
    int32_t k = 0;
#if defined(TESSALY_AVX2_FORMS)
    if (cpu_features::HasAvx2())
        k = KeyedRowAvx2(d, s, n, key, a);
#endif
    KeyedRowBaseline(d + k, s + k, n - k, key, a);
}

inline void ColourRow(Color565* d, int32_t n, Color565 c, int32_t a) {
    int32_t k = 0;
#if defined(TESSALY_AVX2_FORMS)
    if (cpu_features::HasAvx2())
        k = ColourRowAvx2(d, n, c, a);
#endif
    ColourRowBaseline(d + k, n - k, c, a);
}

} // namespace framework::blend_rows
