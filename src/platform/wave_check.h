// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The shape of a cue the sound layer hands to a backend: a RIFF WAVE file of
// uncompressed PCM, 1 or 2 channels of 8 or 16 bits at 4000 to 48000 Hz,
// with a "fmt " chunk before its "data" chunk and every chunk inside the
// file. Anything else is refused before a backend's loader sees it (such a
// loader may trust a declared length and allocate gigabytes for it).
[[nodiscard]] bool IsPlayableWave(std::span<const uint8_t> wave);

} // namespace platform
