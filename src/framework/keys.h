// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace framework {

// The device's key codes: up, down, left, right, A, B, C, Start, then up to
// eight further keys (0 where none).
using KeyList = std::array<int16_t, 16>;

enum KeySlot : std::size_t { KeyUp = 0, KeyDown = 1, KeyLeft = 2, KeyRight = 3 };

// Fills the list for an orientation. Our devices say nothing about their keys,
// so the list is the platform's arrow keys, Return, Space, Control and Shift.
bool DefaultKeys(KeyList& keys, int32_t orientation);

} // namespace framework
