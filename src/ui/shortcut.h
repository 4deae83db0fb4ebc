// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The keys a widget answers to besides the stylus. The codes are the
// device's: digits 48-57, letters 65-90 (by the key's place, whatever the
// layout), and the few named below. 0 is no key.
namespace keys {

inline constexpr int32_t Backspace = 8;
inline constexpr int32_t Return = 13;
inline constexpr int32_t Escape = 27;
inline constexpr int32_t Home = 36;
inline constexpr int32_t Delete = 46;
inline constexpr int32_t F1 = 112;

[[nodiscard]] constexpr int32_t Digit(int32_t n) {
    return '0' + n;
}
[[nodiscard]] constexpr int32_t Letter(char c) {
    return static_cast<int32_t>(c);
}

} // namespace keys

// Up to two keys that stand for a widget's tap ("1" or "A" for the first
// answer). The default stands for no key: the widget is the stylus's alone.
struct Shortcut {
    int32_t key = 0;
    int32_t alt = 0;

    [[nodiscard]] constexpr bool matches(int32_t code) const {
        return code != 0 && (code == key || code == alt);
    }
};
