// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/wave_check.h"

#include <cstring>

namespace platform {
namespace {

uint32_t Le16(const uint8_t* p) {
    return p[0] | (uint32_t{p[1]} << 8);
}

uint32_t Le32(const uint8_t* p) {
    return Le16(p) | (Le16(p + 2) << 16);
}

bool Is(const uint8_t* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr uint32_t Pcm = 1;
constexpr uint32_t MinRate = 4000;
constexpr uint32_t MaxRate = 48000;

} // namespace

bool IsPlayableWave(std::span<const uint8_t> wave) {
    if (wave.size() < 12 || !Is(wave.data(), "RIFF") || !Is(wave.data() + 8, "WAVE"))
        return false;
    // The RIFF length may promise less than the file holds, never more.
    const uint64_t riffEnd = 8 + uint64_t{Le32(wave.data() + 4)};
    if (riffEnd > wave.size())
        return false;
    bool haveFormat = false;
    for (uint64_t at = 12; at + 8 <= riffEnd;) {
        const uint8_t* chunk = wave.data() + at;
        const uint64_t length = Le32(chunk + 4);
        if (length > riffEnd - at - 8)
            return false;
        if (Is(chunk, "fmt ")) {
            if (length < 16 || haveFormat)
                return false;
            const uint32_t format = Le16(chunk + 8);
            const uint32_t channels = Le16(chunk + 10);
            const uint32_t rate = Le32(chunk + 12);
            const uint32_t blockAlign = Le16(chunk + 20);
            const uint32_t bits = Le16(chunk + 22);
            if (format != Pcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate < MinRate || rate > MaxRate || blockAlign != channels * bits / 8)
                return false;
            haveFormat = true;
        } else if (Is(chunk, "data")) {
            return haveFormat;
        }
        at += 8 + length + (length & 1); // chunks are padded to an even length
    }
    return false; // no data chunk
}

} // namespace platform
