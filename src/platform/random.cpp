// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/random.h"

#include "platform/clock.h"

namespace platform {
namespace {

// The classic linear congruential generator of the C runtimes, kept in
// unsigned arithmetic so that its wrap-around is defined.
uint32_t state = 1;

} // namespace

void SeedRandom(uint32_t seed) {
    state = seed;
}

void ReseedFromClock() {
    SeedRandom(TickCount());
}

int Random() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

} // namespace platform
