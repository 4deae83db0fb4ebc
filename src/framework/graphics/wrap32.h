// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// 32-bit wrap-around arithmetic, as the fixed-point set-ups and the clipping
// are written: the results of the 32-bit machine, without the undefined
// behaviour of signed overflow in C++.

#include <cstdint>

namespace framework::wrap32 {

[[nodiscard]] constexpr int32_t Mul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
[[nodiscard]] constexpr int32_t Add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
[[nodiscard]] constexpr int32_t Sub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// Truncating division; the one quotient that does not fit wraps like the product.
[[nodiscard]] constexpr int32_t Div32(int32_t a, int32_t b) {
    return b == -1 ? Sub32(0, a) : a / b;
}

} // namespace framework::wrap32
