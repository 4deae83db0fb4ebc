// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/script.h"
#include "framework/game.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace app {

// The headless backend, a virtual clock and the trace, installed for the
// life of the object (a scripted run, a monkey's run).
class HeadlessSession {
  public:
    explicit HeadlessSession(std::FILE* trace);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    platform::HeadlessBackend backend;
    platform::VirtualClock clock;
};

// Told of every frame a driver runs: the AppState it drew and the one the
// next frame will draw.
class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    virtual void AfterFrame(int32_t drawn, int32_t next) = 0;
};

// Drives a started game on the headless backend, one script command at a
// time: the scripted runner's commands and the monkey's input both go
// through it.
class ScriptDriver {
  public:
    ScriptDriver(framework::Game& driven, platform::HeadlessBackend& headless,
                 platform::VirtualClock& virtualClock, std::FILE* traceOut,
                 FrameObserver* frameObserver = nullptr)
        : game(driven), backend(headless), clock(virtualClock), trace(traceOut),
          observer(frameObserver) {}

    // Runs the loop up to the next frame (a suspended game's poll counts as
    // one). False once the program has ended.
    bool RunFrame();
    void RunUntilEnd();

    // False once the program has ended (the rest of the script is skipped).
    bool Execute(const ScriptCommand& command, const std::filesystem::path& shots);

    [[nodiscard]] int64_t Frames() const { return frames; }

    bool ended = false;
    bool shotFailed = false;

  private:
    void PostStylus(uint32_t code, const ScriptCommand& command);
    void Shot(const std::filesystem::path& file);
    void Press(const ScriptCommand& command);

    framework::Game& game;
    platform::HeadlessBackend& backend;
    platform::VirtualClock& clock;
    std::FILE* trace;
    FrameObserver* observer;
    int64_t frames = 0;
};

} // namespace app
