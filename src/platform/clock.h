// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace platform {

// The system's millisecond tick count and sleep. The desktop uses the real
// clock; the headless runner installs a virtual one that moves forward only
// when the game sleeps or the script sets it, so runs are repeatable.
class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual uint32_t TickCount() = 0; // milliseconds, wraps at 2^32
    virtual void Sleep(uint32_t ms) = 0;
};

// A clock that never waits: Sleep advances it.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(uint32_t start = 0) : now(start) {}
    [[nodiscard]] uint32_t TickCount() override { return now; }
    void Sleep(uint32_t ms) override { now += ms; }
    void Set(uint32_t ms) { now = ms; }

  private:
    uint32_t now;
};

// Installs the clock the process uses (not owned); null restores the system clock.
void SetClock(Clock* clock);

[[nodiscard]] uint32_t TickCount();
void Sleep(uint32_t ms);

} // namespace platform
