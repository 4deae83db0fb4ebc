// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The blended rows sixteen pixels at a time in AVX2 16-bit lanes: the same
// three products as the eight-lane SSE2 form in blend_rows.h, lane for lane,
// so the result is blendPixel exactly. Only called where the processor has
// AVX2 (cpu_features::HasAvx2).

#include "framework/graphics/blend_rows.h"

#if defined(TESSALY_AVX2_FORMS)

#include <immintrin.h>

#define TESSALY_AVX2 __attribute__((target("avx2")))

namespace framework::blend_rows {
namespace {

struct Weights16 {
    __m256i red;
    __m256i blue;
    __m256i green;
};

TESSALY_AVX2 Weights16 MakeWeights16(int32_t a) {
    const int32_t w5 = a >> 3;
    const int32_t w6 = a >> 2;
    return {_mm256_set1_epi16(static_cast<int16_t>(w5 << 6)),
            _mm256_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(w5 << 11))),
            _mm256_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(w6 << 10)))};
}

// Blend8 of blend_rows.h on sixteen lanes; see there for the High correction.
template <bool High> TESSALY_AVX2 inline __m256i Blend16(__m256i s, __m256i d, const Weights16& w) {
    const __m256i blueMask = _mm256_set1_epi16(0x001F);
    const __m256i greenMask = _mm256_set1_epi16(0x07E0);
    const __m256i redBlueMask = _mm256_set1_epi16(static_cast<int16_t>(0xF81F));
    const __m256i redDiff = _mm256_sub_epi16(_mm256_srli_epi16(s, 11), _mm256_srli_epi16(d, 11));
    const __m256i red = _mm256_mullo_epi16(redDiff, w.red);
    const __m256i blueDiff =
        _mm256_sub_epi16(_mm256_and_si256(s, blueMask), _mm256_and_si256(d, blueMask));
    const __m256i sGreen = _mm256_and_si256(s, greenMask);
    const __m256i dGreen = _mm256_and_si256(d, greenMask);
    const __m256i green = _mm256_mulhi_epi16(_mm256_sub_epi16(sGreen, dGreen), w.green);
    __m256i rb = _mm256_add_epi16(_mm256_and_si256(d, redBlueMask),
                                  _mm256_add_epi16(red, _mm256_mulhi_epi16(blueDiff, w.blue)));
    __m256i g;
    if constexpr (High) {
        rb = _mm256_add_epi16(rb, blueDiff);
        g = _mm256_add_epi16(sGreen, green); // d + difference
    } else {
        g = _mm256_add_epi16(dGreen, green);
    }
    return _mm256_or_si256(_mm256_and_si256(rb, redBlueMask), _mm256_and_si256(g, greenMask));
}

TESSALY_AVX2 inline __m256i Load16(const Color565* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
TESSALY_AVX2 inline void Store16(Color565* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

template <bool High>
TESSALY_AVX2 int32_t Rows16(Color565* d, const Color565* s, int32_t n, const Weights16& w) {
    int32_t k = 0;
    for (; k + 16 <= n; k += 16)
        Store16(d + k, Blend16<High>(Load16(s + k), Load16(d + k), w));
    return k;
}

template <bool High>
TESSALY_AVX2 int32_t KeyedRows16(Color565* d, const Color565* s, int32_t n, Color565 key,
                                 const Weights16& w) {
    const __m256i keys = _mm256_set1_epi16(static_cast<int16_t>(key));
    int32_t k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m256i src = Load16(s + k);
        const __m256i old = Load16(d + k);
        const __m256i keep = _mm256_cmpeq_epi16(src, keys);
        Store16(d + k, _mm256_blendv_epi8(Blend16<High>(src, old, w), old, keep));
    }
    return k;
}

template <bool High>
TESSALY_AVX2 int32_t ColourRows16(Color565* d, int32_t n, Color565 c, const Weights16& w) {
    const __m256i colour = _mm256_set1_epi16(static_cast<int16_t>(c));
    int32_t k = 0;
    for (; k + 16 <= n; k += 16)
        Store16(d + k, Blend16<High>(colour, Load16(d + k), w));
    return k;
}

} // namespace

TESSALY_AVX2 int32_t RowAvx2(Color565* d, const Color565* s, int32_t n, int32_t a) {
    const Weights16 w = MakeWeights16(a);
    return IsHigh(a) ? Rows16<true>(d, s, n, w) : Rows16<false>(d, s, n, w);
}

TESSALY_AVX2 int32_t KeyedRowAvx2(Color565* d, const Color565* s, int32_t n, Color565 key,
                                  int32_t a) {
    const Weights16 w = MakeWeights16(a);
    return IsHigh(a) ? KeyedRows16<true>(d, s, n, key, w) : KeyedRows16<false>(d, s, n, key, w);
}

TESSALY_AVX2 int32_t ColourRowAvx2(Color565* d, int32_t n, Color565 c, int32_t a) {
    const Weights16 w = MakeWeights16(a);
    return IsHigh(a) ? ColourRows16<true>(d, n, c, w) : ColourRows16<false>(d, n, c, w);
}

} // namespace framework::blend_rows

#endif // TESSALY_AVX2_FORMS
