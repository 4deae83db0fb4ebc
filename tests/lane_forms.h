// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The forms of a row that the lane tests check against the per-pixel rule:
// the dispatched form, the portable build's (SSE2 lanes, then pixel by
// pixel), the pixel-by-pixel form alone, and the AVX2 lanes where the
// processor has them (then pixel by pixel for the rest).

#include "framework/graphics/cpu_features.h"

#include <cstdint>
#include <vector>

namespace lane_forms {

enum class Lanes { Dispatched, Baseline, Portable, Avx2 };

inline std::vector<Lanes> LaneForms() {
    std::vector<Lanes> forms{Lanes::Dispatched, Lanes::Baseline, Lanes::Portable};
    if (framework::cpu_features::HasAvx2())
        forms.push_back(Lanes::Avx2);
    return forms;
}

// Runs one form: whole() for the dispatched one, baseline() for the portable
// build's, avx2() (returning how many pixels it did) for the AVX2 lanes, each
// but the first two followed by rest(k) for the pixels from k on.
template <class Whole, class Baseline, class Avx2, class Rest>
void Run(Lanes form, Whole&& whole, Baseline&& baseline, Avx2&& avx2, Rest&& rest) {
    int32_t k = 0;
    switch (form) {
    case Lanes::Dispatched:
        return whole();
    case Lanes::Baseline:
        return baseline();
    case Lanes::Portable:
        break;
    case Lanes::Avx2:
        k = avx2();
        break;
    }
    rest(k);
}

} // namespace lane_forms
