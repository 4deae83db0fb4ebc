// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Which wider instruction sets the running processor offers. The build stays
// portable x86-64 (SSE2); the AVX2 loops live in their own files, compiled
// for AVX2 function by function, and are called only where this says so.

namespace framework::cpu_features {

#if defined(__x86_64__) && defined(__GNUC__)
#define TESSALY_AVX2_FORMS 1
// Asked once; the C library's check also makes sure the system saves the
// 256-bit registers.
inline bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#else
inline bool HasAvx2() {
    return false;
}
#endif

} // namespace framework::cpu_features
