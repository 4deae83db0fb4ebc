// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace platform {

// The device's code for a key of the page, by its KeyboardEvent.code (the
// key's place, not its letter: a Russian layout types the same Latin
// letters); 0 for none. As on the desktop, the arrows are posted as the
// panel's own keys, which the game turns back for its landscape view.
[[nodiscard]] uint32_t WebKeyCode(const char* code);

} // namespace platform
