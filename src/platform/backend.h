// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/audio.h"
#include "platform/description.h"
#include "platform/message_queue.h"
#include "platform/window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// An area of a frame: left, top inclusive; right, bottom exclusive.
struct Area {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The panel a display shows its frames on.
class Presenter {
  public:
    virtual ~Presenter() = default;
    // Shows `area` of a frame of top-down rows of RGB565 pixels.
    virtual void Present(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t height,
                         const Area& area) = 0;
    // Shows the last frame again (the window was uncovered).
    virtual void Refresh() = 0;
};

// The device's services, one implementation per platform. The framework never
// names a backend: it asks CurrentBackend(), chosen once at start-up.
class Backend {
  public:
    Backend() = default;
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Window and messages. One window at a time; creation sends the activate
    // message (active) as the window comes up.
    std::unique_ptr<Window> CreateWindow(const WindowParams& params, MessageHandler& handler);
    [[nodiscard]] Window* CurrentWindow() const { return window; }
    bool PeekMessage(Message& out); // never waits; removes the message it returns
    bool PostMessage(uint32_t code, uint32_t wParam, uint32_t lParam); // to the current window
    void PostQuitMessage(int32_t exitCode);
    void TranslateMessage(const Message& message); // no character messages are needed
    int32_t DispatchMessage(const Message& message);

    // The 240x320 portrait panel, in pixels.
    [[nodiscard]] virtual int32_t ScreenWidth() const { return 240; }
    [[nodiscard]] virtual int32_t ScreenHeight() const { return 320; }
    // How many pixels of the player's screen one point of the picture spans
    // now (the window's or the page's scale): the slop of a double tap is
    // measured on the screen, where the finger or the mouse is. 1 unscaled.
    [[nodiscard]] virtual double PixelsPerPoint() const { return 1.0; }

    virtual std::unique_ptr<Presenter> CreatePresenter(Window& target, int32_t width,
                                                       int32_t height) = 0;
    virtual void ShowMessageBox(const char16_t* text, const char16_t* caption) = 0;
    virtual void MinimiseWindow(Window& target) = 0; // brings the desktop forward
    virtual AudioDevice& Audio() = 0;
    // The screen's description, handed over at the end of each frame that
    // changed it (the trace's "say" lines, the page's accessible mirror, the
    // desktop's speech). None by default.
    virtual void Describe(const Description&) {}
    // Shows outside the picture (the window's title, a line of the page) why
    // the players' records are not being saved, in UTF-8; null clears it.
    virtual void ShowSaveProblem(const char* line) { (void)line; }

    // Called by Window::Destroy after the destroy message.
    void ForgetWindow(Window& gone);

  protected:
    virtual bool OnCreateWindow(const WindowParams& params) = 0; // false: creation fails
    virtual void OnDestroyWindow() {}
    virtual void PumpEvents() {} // moves the system's pending input into the queue

    MessageQueue queue;

  private:
    Window* window = nullptr;
    uint32_t nextWindowId = 1;
};

// Installs the backend the process uses (not owned); null returns to none.
void SetBackend(Backend* backend);
[[nodiscard]] Backend* CurrentBackend();

// UTF-16 to UTF-8, for the system calls that take narrow text.
[[nodiscard]] std::string ToUtf8(const char16_t* text);

} // namespace platform
