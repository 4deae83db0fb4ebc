// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/script_driver.h"

#include "framework/graphics/image_io.h"
#include "platform/trace.h"

#include <algorithm>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;
using LoopStep = framework::Game::LoopStep;

// A bound on the loop passes the game may take to end after the close
// message, so that a game that never ends cannot hang a test run.
constexpr int64_t MaxPassesToEnd = 10'000'000;

} // namespace

HeadlessSession::HeadlessSession(std::FILE* trace) {
    backend.audio.trace = trace;
    platform::SetTraceStream(trace);
    platform::SetBackend(&backend);
    platform::SetClock(&clock);
}

HeadlessSession::~HeadlessSession() {
    if (std::FILE* trace = platform::TraceStream())
        std::fflush(trace);
    platform::SetClock(nullptr);
    platform::SetBackend(nullptr);
    platform::SetTraceStream(nullptr);
}

bool ScriptDriver::RunFrame() {
    while (!ended) {
        int32_t state = game.TraceState();
        LoopStep step = game.Step();
        if (step == LoopStep::Quit) {
            ended = true;
        } else if (step == LoopStep::Frame) {
            ++frames;
            if (observer != nullptr)
                observer->AfterFrame(state, game.TraceState());
            if (trace != nullptr)
                std::fprintf(trace, "frame %lld state %d\n", static_cast<long long>(frames), state);
            // A frame that closed the game (the exit confirmed) has ended
            // the program: wind down to the quit message now, so that no
            // later line of the script (a shot) runs after the end.
            if (backend.CurrentWindow() != nullptr)
                return true;
        } else if (step == LoopStep::Idle) {
            return true;
        }
    }
    return false;
}

void ScriptDriver::RunUntilEnd() {
    for (int64_t pass = 0; !ended && pass < MaxPassesToEnd; ++pass)
        RunFrame();
    if (!ended)
        std::fprintf(stderr, "tessaly: the program did not end after the close message\n");
}

void ScriptDriver::PostStylus(uint32_t code, const ScriptCommand& command) {
    // The logical point (x, y) is (y, 319 - x) on the portrait panel.
    backend.PostMessage(code, 0,
                        platform::PackPoint(static_cast<uint32_t>(command.b),
                                            static_cast<uint32_t>(319 - command.a)));
}

bool ScriptDriver::Execute(const ScriptCommand& command, const std::filesystem::path& shots) {
    switch (command.kind) {
    case Kind::Frames:
        for (int64_t i = 0; i < command.a && !ended; ++i)
            RunFrame();
        break;
    case Kind::Tap:
        PostStylus(platform::MsgStylusDown, command);
        RunFrame();
        PostStylus(platform::MsgStylusUp, command);
        RunFrame();
        break;
    case Kind::Down:
        PostStylus(platform::MsgStylusDown, command);
        break;
    case Kind::Move:
        PostStylus(platform::MsgStylusMove, command);
        break;
    case Kind::Up:
        PostStylus(platform::MsgStylusUp, command);
        break;
    case Kind::Key:
        backend.PostMessage(platform::MsgKeyDown, static_cast<uint32_t>(command.a), 1);
        break;
    case Kind::KeyUp:
        backend.PostMessage(platform::MsgKeyUp, static_cast<uint32_t>(command.a), 0xC0000001u);
        break;
    case Kind::Deactivate:
        backend.PostMessage(platform::MsgActivate, 0, 0);
        break;
    case Kind::Activate:
        backend.PostMessage(platform::MsgActivate, 1, 0);
        break;
    case Kind::Close:
        backend.PostMessage(platform::MsgClose, 0, 0);
        RunUntilEnd();
        break;
    case Kind::Shot:
        Shot(shots / (command.name + ".bmp"));
        break;
    case Kind::Tick:
        clock.Set(static_cast<uint32_t>(command.a));
        break;
    case Kind::Press:
        Press(command);
        break;
    }
    return !ended;
}

// A widget pressed by its name in the screen's description, as the page's
// mirror presses it; a name not on the screen presses nothing.
void ScriptDriver::Press(const ScriptCommand& command) {
    uint32_t serial = 0;
    const int32_t line = backend.WidgetLine(command.name, serial);
    if (line < 0) {
        std::fprintf(stderr, "tessaly: line %d: no widget \"%s\" on the screen\n",
                     static_cast<int>(command.line), command.name.c_str());
        return;
    }
    backend.PostMessage(platform::MsgWidgetPress, static_cast<uint32_t>(line), serial);
}

void ScriptDriver::Shot(const std::filesystem::path& file) {
    // The back buffer keeps its pixels across a swap, so the panel's copy of
    // the last frame is the back buffer as it stands.
    framework::Picture picture(static_cast<uint32_t>(backend.FrameWidth()),
                               static_cast<uint32_t>(backend.FrameHeight()));
    if (framework::PixelBuffer* buffer = picture.Buffer()) {
        for (uint32_t y = 0; y < buffer->height; ++y)
            std::copy_n(&backend.Frame()[static_cast<size_t>(y) * buffer->width], buffer->width,
                        buffer->At(0, static_cast<int32_t>(y)));
    }
    if (!framework::WritePictureBmp(picture, file)) {
        std::fprintf(stderr, "tessaly: cannot write the shot %s\n", file.string().c_str());
        shotFailed = true;
    }
}

} // namespace app
