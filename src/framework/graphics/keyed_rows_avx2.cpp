// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The opaque keyed rows in AVX2 lanes: the blocks of keyed_rows.h, tested
// sixty-four pixels at a time. Only called where the processor has AVX2
// (cpu_features::HasAvx2).

#include "framework/graphics/keyed_rows.h"

#if defined(TESSALY_AVX2_FORMS)

#include <immintrin.h>

#define TESSALY_AVX2 __attribute__((target("avx2")))

namespace framework::keyed_rows {
namespace {

TESSALY_AVX2 inline __m256i Load16(const Color565* s) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
}

// Sixteen pixels to d where keep does not mark them.
TESSALY_AVX2 inline void Select16(Color565* d, __m256i src, __m256i keep) {
    auto* out = reinterpret_cast<__m256i*>(d);
    _mm256_storeu_si256(out, _mm256_blendv_epi8(src, _mm256_loadu_si256(out), keep));
}

// Sixteen pixels from s to d, the keyed ones left alone.
TESSALY_AVX2 inline void Copy16(Color565* d, const Color565* s, __m256i keys) {
    const __m256i src = Load16(s);
    const __m256i keep = _mm256_cmpeq_epi16(src, keys);
    const auto keyed = static_cast<uint32_t>(_mm256_movemask_epi8(keep));
    if (keyed == 0)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), src);
    else if (keyed != 0xFFFFFFFFu)
        Select16(d, src, keep);
}

// Thirty-two pixels a and b (keepA and keepB mark their keyed ones, keyed
// the two packed): stored whole, skipped or selected.
TESSALY_AVX2 inline void Copy32(Color565* d, __m256i a, __m256i b, __m256i keepA, __m256i keepB,
                                __m256i keyed) {
    const auto marks = static_cast<uint32_t>(_mm256_movemask_epi8(keyed));
    if (marks == 0) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 16), b);
    } else if (marks != 0xFFFFFFFFu) {
        Select16(d, a, keepA);
        Select16(d + 16, b, keepB);
    }
}

// Sixty-four pixels tested together: in a picture keyed in regions most such
// blocks are none keyed and take one branch; the others go on as two halves
// of thirty-two, each skipped when all keyed (inside a region), stored whole
// when none keyed (at a region's edge), selected when mixed (at the edge
// itself, or anywhere in a picture keyed at random).
TESSALY_AVX2 inline void Copy64(Color565* d, const Color565* s, __m256i keys) {
    const __m256i a = Load16(s);
    const __m256i b = Load16(s + 16);
    const __m256i c = Load16(s + 32);
    const __m256i e = Load16(s + 48);
    const __m256i keepA = _mm256_cmpeq_epi16(a, keys);
    const __m256i keepB = _mm256_cmpeq_epi16(b, keys);
    const __m256i keepC = _mm256_cmpeq_epi16(c, keys);
    const __m256i keepE = _mm256_cmpeq_epi16(e, keys);
    const __m256i low = _mm256_packs_epi16(keepA, keepB);
    const __m256i high = _mm256_packs_epi16(keepC, keepE);
    auto* out = reinterpret_cast<__m256i*>(d);
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_set1_epi8(-1))) {
        _mm256_storeu_si256(out, a);
        _mm256_storeu_si256(out + 1, b);
        _mm256_storeu_si256(out + 2, c);
        _mm256_storeu_si256(out + 3, e);
    } else {
        Copy32(d, a, b, keepA, keepB, low);
        Copy32(d + 32, c, e, keepC, keepE, high);
    }
}

} // namespace

TESSALY_AVX2 int32_t CopyRowAvx2(Color565* d, const Color565* s, int32_t n, Color565 key) {
    if (n < 16)
        return 0;
    const __m256i keys = _mm256_set1_epi16(static_cast<int16_t>(key));
    // The first sixteen, then on from where the destination is 32-byte
    // aligned (overlapping them): a store across two cache lines costs two.
    Copy16(d, s, keys);
    int32_t k = static_cast<int32_t>((32 - reinterpret_cast<uintptr_t>(d) % 32) % 32 / 2);
    for (; k + 64 <= n; k += 64)
        Copy64(d + k, s + k, keys);
    for (; k + 16 <= n; k += 16)
        Copy16(d + k, s + k, keys);
    if (k < n)
        Copy16(d + n - 16, s + n - 16, keys);
    return n;
}

} // namespace framework::keyed_rows

#endif // TESSALY_AVX2_FORMS
