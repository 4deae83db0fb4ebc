// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

class SystemClock final : public Clock {
  public:
    uint32_t TickCount() override {
        using namespace std::chrono;
        auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<uint32_t>(ms);
    }
    void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock systemClock;
Clock* current = &systemClock;

} // namespace

void SetClock(Clock* clock) {
    current = clock ? clock : &systemClock;
}
uint32_t TickCount() {
    return current->TickCount();
}
void Sleep(uint32_t ms) {
    current->Sleep(ms);
}

} // namespace platform
