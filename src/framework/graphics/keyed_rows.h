// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Rows of the opaque keyed put: d[k] := s[k] unless s[k] is the key. The
// pictures of the game have their keyed pixels in large regions (the sheet's
// surroundings, the logo's corners, the icons' and the font's background), so
// the lane forms look at a block of pixels at once: a block all keyed is
// skipped without touching the destination, a block with none keyed is
// stored whole, and only a mixed block selects lane by lane. Nothing is
// remembered between calls, so nothing can go stale when a picture changes.
// On x86-64 the blocks are sixty-four pixels (halves of thirty-two) in AVX2
// lanes where the processor has them (keyed_rows_avx2.cpp), otherwise sixteen
// (halves of eight) in SSE2 lanes, plain SSE2, which the browser build's
// 128-bit SIMD also takes; rows narrower than a block of the lanes go pixel
// by pixel. All give the per-pixel rule exactly.

#include "framework/graphics/color.h"
#include "framework/graphics/cpu_features.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace framework::keyed_rows {

// The pixel-by-pixel form; the lane forms below must equal it.
inline void CopyRowPortable(Color565* d, const Color565* s, int32_t n, Color565 key) {
    for (int32_t k = 0; k < n; ++k)
        d[k] = s[k] == key ? d[k] : s[k]; // a select without a branch: vectorises
}

#if defined(__SSE2__)

inline __m128i Load8(const Color565* s) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}

// Eight pixels to d where keep does not mark them.
inline void Select8(Color565* d, __m128i src, __m128i keep) {
    auto* out = reinterpret_cast<__m128i*>(d);
    const __m128i old = _mm_loadu_si128(out);
    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, src)));
}

// Eight pixels from s to d, the keyed ones left alone.
inline void Copy8(Color565* d, const Color565* s, __m128i keys) {
    const __m128i src = Load8(s);
    const __m128i keep = _mm_cmpeq_epi16(src, keys);
    const int keyed = _mm_movemask_epi8(keep);
    if (keyed == 0)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
    else if (keyed != 0xFFFF)
        Select8(d, src, keep);
}

// Sixteen pixels from s to d selected without a test.
inline void Select16(Color565* d, const Color565* s, __m128i keys) {
    const __m128i a = Load8(s);
    const __m128i b = Load8(s + 8);
    Select8(d, a, _mm_cmpeq_epi16(a, keys));
    Select8(d + 8, b, _mm_cmpeq_epi16(b, keys));
}

// Sixteen pixels tested together: in a picture keyed in regions most such
// blocks are none keyed or all keyed; a mixed one (at a region's edge, or
// anywhere in a picture keyed at random) selects all sixteen, and so do the
// next three blocks without a test, as blocks after a mixed one are mostly
// mixed too where the keys are at random (tests would only cost there). Returns
// how many pixels it did, at most n.
inline int32_t Copy16(Color565* d, const Color565* s, int32_t n, __m128i keys) {
    const __m128i a = Load8(s);
    const __m128i b = Load8(s + 8);
    const __m128i keepA = _mm_cmpeq_epi16(a, keys);
    const __m128i keepB = _mm_cmpeq_epi16(b, keys);
    const int keyed = _mm_movemask_epi8(_mm_packs_epi16(keepA, keepB));
    if (keyed == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), b);
        return 16;
    }
    if (keyed == 0xFFFF)
        return 16;
    Select8(d, a, keepA);
    Select8(d + 8, b, keepB);
    if (n < 64)
        return 16;
    Select16(d + 16, s + 16, keys);
    Select16(d + 32, s + 32, keys);
    Select16(d + 48, s + 48, keys);
    return 64;
}

// The whole row in the blocks above where it has eight pixels, the last block
// overlapping the one before: copying a keyed block twice writes the same
// pixels (source and destination do not overlap). Returns how many pixels
// it did: all from eight on, none below.
inline int32_t CopyRowLanes(Color565* d, const Color565* s, int32_t n, Color565 key) {
    if (n < 8)
        return 0;
    const __m128i keys = _mm_set1_epi16(static_cast<int16_t>(key));
    // The first eight, then on from where the destination is 16-byte aligned
    // (overlapping them): a store across two cache lines costs two.
    Copy8(d, s, keys);
    int32_t k = static_cast<int32_t>((16 - reinterpret_cast<uintptr_t>(d) % 16) % 16 / 2);
    while (k + 16 <= n)
        k += Copy16(d + k, s + k, n - k, keys);
    for (; k + 8 <= n; k += 8)
        Copy8(d + k, s + k, keys);
    if (k < n)
        Copy8(d + n - 8, s + n - 8, keys);
    return n;
}

#endif // __SSE2__

// The portable build's form: SSE2 lanes where compiled in, then pixel by pixel.
inline void CopyRowBaseline(Color565* d, const Color565* s, int32_t n, Color565 key) {
    int32_t k = 0;
#if defined(__SSE2__)
    k = CopyRowLanes(d, s, n, key);
#endif
    CopyRowPortable(d + k, s + k, n - k, key);
}

#if defined(TESSALY_AVX2_FORMS)
// The same in AVX2 lanes; returns how many pixels it did: all from sixteen
// on, none below. Only to be called where cpu_features::HasAvx2().
int32_t CopyRowAvx2(Color565* d, const Color565* s, int32_t n, Color565 key);
#endif

// The form the loops use: the widest lanes this processor has.
inline void CopyRow(Color565* d, const Color565* s, int32_t n, Color565 key) {
    int32_t k = 0;
#if defined(TESSALY_AVX2_FORMS)
    if (cpu_features::HasAvx2())
        k = CopyRowAvx2(d, s, n, key);
#endif
    CopyRowBaseline(d + k, s + k, n - k, key);
}

} // namespace framework::keyed_rows
