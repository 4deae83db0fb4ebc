// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The native side of `make web-bench`: runs a script of `frames N` and
// `tap X Y` lines on the headless backend, as the scripted runner does, and
// times every game frame with the steady clock. Prints one line a frame,
// "STATE MICROSECONDS BURST". Without PACED the frames run back to back (hot,
// BURST 1); with it they are paced as the page paces them: a 60 Hz animation
// frame runs the 10 ms game frames its time allows, then the program waits
// for the next one (BURST is the frame's place in its animation frame, 0 the
// first after the wait).
//   tessaly_web_frames QUESTION_DIR HOME_DIR SCRIPT [PACED]

#include "app/quiz_game.h"
#include "app/script.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using LoopStep = framework::Game::LoopStep;

// The page's pacing: an animation frame every 1/60 s, 10 ms of game time a
// game frame (web_main.cpp).
struct Pace {
    bool paced = false;
    double debt = 0.0; // ms of real time not yet run as game frames
    int burst = 1;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();

    void BeforeFrame() {
        if (!paced)
            return;
        if (debt <= 0.0) { // the animation frame is used up: wait for the next
            std::this_thread::sleep_until(next);
            next += std::chrono::microseconds(16667);
            debt += 16.667;
            burst = 0;
        } else {
            ++burst;
        }
        debt -= 10.0;
    }
};

Pace pace;

bool RunFrame(framework::Game& game) {
    pace.BeforeFrame();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const int32_t state = game.TraceState();
        const LoopStep step = game.Step();
        if (step == LoopStep::Frame) {
            const auto took = std::chrono::steady_clock::now() - start;
            std::printf("%d %.3f %d\n", state,
                        std::chrono::duration<double, std::micro>(took).count(), pace.burst);
            return true;
        }
        if (step != LoopStep::Message)
            return step != LoopStep::Quit;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string_view(argv[4]) == "PACED")) {
        std::fprintf(stderr, "usage: tessaly_web_frames QUESTION_DIR HOME_DIR SCRIPT [PACED]\n");
        return 2;
    }
    pace.paced = argc == 5;
    platform::SetProgramDir(argv[1]);
    platform::SetHomeDir(argv[2]);
    std::vector<char> text;
    std::vector<app::ScriptCommand> script;
    std::string error;
    if (!platform::ReadWholeFile(argv[3], text) ||
        !app::ParseScript(std::string_view(text.data(), text.size()), script, error)) {
        std::fprintf(stderr, "tessaly_web_frames: cannot read the script %s %s\n", argv[3],
                     error.c_str());
        return 2;
    }
    platform::HeadlessBackend backend;
    platform::VirtualClock clock;
    platform::SetBackend(&backend);
    platform::SetClock(&clock);
    {
        QuizGame game;
        if (!game.Start())
            return 1;
        for (const app::ScriptCommand& command : script) {
            using Kind = app::ScriptCommand::Kind;
            if (command.kind == Kind::Frames) {
                for (int64_t i = 0; i < command.a; ++i)
                    RunFrame(game);
            } else if (command.kind == Kind::Tap) {
                const auto point = platform::PackPoint(static_cast<uint32_t>(command.b),
                                                       static_cast<uint32_t>(319 - command.a));
                backend.PostMessage(platform::MsgStylusDown, 0, point);
                RunFrame(game);
                backend.PostMessage(platform::MsgStylusUp, 0, point);
                RunFrame(game);
            }
        }
        game.Close();
    }
    platform::SetClock(nullptr);
    platform::SetBackend(nullptr);
    return 0;
}
