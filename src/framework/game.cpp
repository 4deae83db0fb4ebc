// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/game.h"

#include "platform/backend.h"
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>

namespace framework {

Game::Game() = default;

Game::~Game() {
    screen.reset();
    window.reset();
}

bool Game::Run() {
    if (!Start())
        return false;
    while (Step() != LoopStep::Quit) {
    }
    return true;
}

bool Game::Start() {
    if (!Init())
        FatalError(u"Game::Init() failed");
    if (!OnInit()) {
        screen.reset();
        DestroyWindow();
        return false;
    }
    return true;
}

Game::LoopStep Game::Step() {
    platform::Backend* backend = platform::CurrentBackend();
    platform::Message message;
    if (backend != nullptr && backend->PeekMessage(message)) {
        if (message.code == platform::MsgQuit)
            return LoopStep::Quit;
        backend->TranslateMessage(message);
        backend->DispatchMessage(message);
        return LoopStep::Message;
    }
    if (suspended != 0) {
        platform::Sleep(500);
        return LoopStep::Idle;
    }
    OnFrame();
    return LoopStep::Frame;
}

bool Game::Init() {
    suspended = 0;
    platform::Backend* backend = platform::CurrentBackend();
    if (backend != nullptr) {
        platform::WindowParams params{title, 0, 0, backend->ScreenWidth(), backend->ScreenHeight()};
        window = backend->CreateWindow(params, *this);
    }
    if (window == nullptr)
        FatalError(u"Window creation failed");

    screen = Screen::Create(window.get(), DisplayParams{0, 0, orientation, 1});
    if (screen == nullptr)
        return false;
    if (!DefaultKeys(keyList, orientation))
        return false;
    orientation = screen->Params().orientation;
    return true;
}

void Game::Close() {
    OnShutdown();
    screen.reset();
    DestroyWindow();
}

void Game::FatalError(const char16_t* text) {
    screen.reset();
    DestroyWindow();
    platform::Backend* backend = platform::CurrentBackend();
    if (backend != nullptr)
        backend->ShowMessageBox(text, u"Fatal Error");
    else
        std::fprintf(stderr, "Fatal Error: %s\n", platform::ToUtf8(text).c_str());
    std::exit(-1);
}

void Game::DestroyWindow() {
    // Destruction delivers the destroy message at once; its handler posts the quit message.
    if (window == nullptr)
        return;
    window->Destroy();
    window.reset();
}

Canvas* Game::BeginFrame() {
    if (screen == nullptr || screen->BeginFrame() == nullptr)
        return nullptr;
    return screen.get();
}

void Game::ShowShellBars(bool) {}

void Game::ShowDesktop() {
    if (window != nullptr)
        window->Owner().MinimiseWindow(*window);
}

} // namespace framework
