// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The browser's program: the page calls main() once the question file has
// been fetched; from then on the browser owns the loop and calls
// OnAnimationFrame once per animation frame. The game keeps its own pace: its
// clock is game time, moved on by the frame's 10 ms and the reveal's pauses
// (platform::Sleep), and each animation frame runs as many game frames as
// the real time since the last one allows, at most a few.

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "platform/clock.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_keys.h"
#include "quiz/seen_store.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <string_view>

// clang-format off
EM_JS(int, web_trace_wanted, (), { return Module.tessalyTrace ? 1 : 0; });
EM_JS(int, web_bench_wanted, (), { return Module.tessalyBench ? 1 : 0; });
EM_JS(int, web_say_wanted, (), { return Module.tessalySay ? 1 : 0; });
EM_JS(uint32_t, web_start_tick, (), { return Date.now() >>> 0; });
// The benchmark's figures (?bench): each game frame's time and state, each
// canvas put's time, and when the first frame was on the canvas. burst: the
// frame's place in its animation frame (0 the first, after the browser's
// idle time; from 1 on it follows another game frame at once: a hot frame).
EM_JS(void, web_bench_frame, (double ms, int state, int burst), {
    const bench = Module.tessalyBench;
    bench.frame.push(ms);
    bench.state.push(state);
    (bench.burst || (bench.burst = [])).push(burst);
});
EM_JS(void, web_bench_put, (double ms), {
    const bench = Module.tessalyBench;
    bench.put.push(ms);
    if (bench.firstFrameAt === undefined) bench.firstFrameAt = performance.now();
});
EM_JS(void, web_toggle_fullscreen, (), { if (window.tessalyPage) window.tessalyPage.toggleFullscreen(); });
EM_JS(void, web_game_ended, (), { if (window.tessalyPage) window.tessalyPage.ended(); });
// The screen state of each frame that starts a new one, for the page (the
// screen kept on in a round, updates offered outside it).
EM_JS(void, web_state_changed, (int state), {
    window.dispatchEvent(new CustomEvent('tessaly-state', { detail: state }));
});
// clang-format on

namespace {

using LoopStep = framework::Game::LoopStep;

// Real time an animation frame may hand to the game at most: after a hidden
// tab, a stall or a slow phone the game goes on from where it was.
constexpr double MaxCatchUpMs = 100.0;
// Game frames per animation frame at most (10 ms each: a 30 Hz screen needs 4).
constexpr int MaxFramesPerAnimationFrame = 4;

struct Program {
    platform::WebBackend backend;
    platform::VirtualClock clock{0};
    std::unique_ptr<framework::Game> game;
    std::FILE* trace = nullptr;
    bool bench = false;
    long long frames = 0;
    double lastTime = -1.0;
    double debt = 0.0;       // real time not yet run as game time, in ms
    int32_t shownState = -1; // the state last reported to the page
    bool stopped = false;    // taken over by another tab: saved, and nothing more runs
};

Program* program = nullptr;

void EndGame() {
    program->game.reset();
    if (program->trace != nullptr)
        std::fflush(program->trace);
    web_game_ended();
}

// Runs the loop up to the next frame, handling the messages queued before it.
LoopStep RunGameFrame(Program& p, int burst) {
    const double start = p.bench ? emscripten_get_now() : 0.0;
    for (;;) {
        const int32_t state = p.game->TraceState();
        const LoopStep step = p.game->Step();
        if (step == LoopStep::Frame) {
            if (state != p.shownState) {
                p.shownState = state;
                web_state_changed(state);
            }
            if (p.bench)
                web_bench_frame(emscripten_get_now() - start, state, burst);
            ++p.frames;
            if (p.trace != nullptr)
                std::fprintf(p.trace, "frame %lld state %d\n", p.frames, state);
            p.backend.FrameRan();
            return step;
        }
        if (step != LoopStep::Message)
            return step;
    }
}

EM_BOOL OnAnimationFrame(double now, void*) {
    Program& p = *program;
    if (!p.game || p.stopped)
        return EM_FALSE;
    const double elapsed = p.lastTime < 0 ? 0.0 : now - p.lastTime;
    p.lastTime = now;
    p.debt += std::min(std::max(elapsed, 0.0), MaxCatchUpMs);
    if (p.frames == 0)
        p.debt = std::max(p.debt, 1.0); // the first frame at once
    for (int n = 0; p.debt > 0 && n < MaxFramesPerAnimationFrame; ++n) {
        const uint32_t before = p.clock.TickCount();
        const LoopStep step = RunGameFrame(p, n);
        if (step == LoopStep::Quit) {
            p.backend.PutFrame();
            EndGame();
            return EM_FALSE;
        }
        if (step == LoopStep::Idle) { // suspended: wait for the activation
            p.debt = 0;
            break;
        }
        p.debt -= static_cast<double>(p.clock.TickCount() - before);
    }
    // Behind by more than a few frames: go on from here rather than race.
    p.debt = std::clamp(p.debt, -MaxCatchUpMs, 0.0);
    const double putStart = p.bench ? emscripten_get_now() : 0.0;
    if (p.backend.PutFrame() && p.bench)
        web_bench_put(emscripten_get_now() - putStart);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (!program->game || program->stopped)
        return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const bool enter = std::string_view(event->code) == "Enter";
    // F11 and Alt+Enter belong to the page, not to the game.
    if (std::string_view(event->code) == "F11" || (event->altKey && enter)) {
        if (down && !event->repeat)
            web_toggle_fullscreen();
        return EM_TRUE;
    }
    if (event->ctrlKey || event->metaKey)
        return EM_FALSE; // the browser's own shortcuts
    // Tab moves the focus through the page's accessible mirror of the screen
    // (a11y.js); the game has no use for it.
    if (std::string_view(event->code) == "Tab")
        return EM_FALSE;
    return program->backend.PostKey(down, platform::WebKeyCode(event->code), event->repeat)
               ? EM_TRUE
               : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!program->game || program->stopped)
        return EM_FALSE;
    if (event->hidden) {
        // The page may never come back: the settings file is written now.
        menus::saveSettings();
        quiz::saveSeenQuestions();
        program->backend.PostActivate(false);
    } else {
        program->backend.PostActivate(true);
    }
    return EM_FALSE;
}

} // namespace

// The page's pointer handlers: a stylus message at (x, y) of the picture.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_pointer(uint32_t code, int32_t x, int32_t y) {
    if (program != nullptr && program->game && !program->stopped)
        program->backend.PostPointer(code, x, y);
}

// The page's accessible mirror pressed one of its buttons: the widget of
// `line` of the description `serial`, as that widget's key would press it.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_press(uint32_t serial, int32_t line) {
    if (program != nullptr && program->game)
        program->backend.PostWidgetPress(line, serial);
}

// The page is going away (closed, reloaded, left): the settings file is
// written at once, as the game writes it at its end.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_page_hidden() {
    if (program != nullptr && program->game && !program->stopped)
        menus::saveSettings();
    quiz::saveSeenQuestions();
}

// The game is taken over by another tab (or its records replaced by an
// import): the settings file is written one last time and the game stops
// where it is; the page says so.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_stop() {
    if (program == nullptr || !program->game || program->stopped)
        return;
    menus::saveSettings();
    program->stopped = true;
}

int main() {
    program = new Program(); // lives as long as the page
    Program& p = *program;
    p.clock.Set(web_start_tick());
    platform::SetBackend(&p.backend);
    platform::SetClock(&p.clock);
    if (web_trace_wanted() != 0) {
        p.trace = stdout;
        p.backend.Audio().trace = stdout;
    }
    p.bench = web_bench_wanted() != 0;
    if (web_say_wanted() != 0)
        p.backend.say = stdout; // ?say: the "say" lines on the console
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);

    p.game = std::make_unique<QuizGame>();
    if (!p.game->Start()) {
        EndGame();
        return 0;
    }
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}
