// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/keys.h"
#include "framework/screen.h"
#include "platform/window.h"

#include <cstdint>
#include <memory>

namespace framework {

// The framework's base class: owns the window and the Screen, runs the main
// loop and turns window messages into hooks. A bare Game ends at the first key
// or tap; an application overrides the hooks it needs.
class Game : public platform::MessageHandler {
  public:
    // What one pass of the loop did.
    enum class LoopStep { Message, Frame, Idle, Quit };

    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The whole life of the window: Start, then Step until the quit message.
    // True when the loop ended with the quit message, false when OnInit refused.
    bool Run();
    // Init and OnInit (a failing Init is fatal). False when OnInit refused;
    // then the screen and the window are gone.
    bool Start();
    // One pass of the loop, never waiting except for the suspended poll's
    // sleep: one queued message handled, else one frame (or, suspended, a
    // 500 ms sleep). A host that cannot block calls this itself.
    LoopStep Step();

    bool Init();
    void Close();
    [[noreturn]] void FatalError(const char16_t* text);
    // The Screen as the canvas of this frame, or none.
    Canvas* BeginFrame();
    // The shell's bars; there are none on these platforms.
    void ShowShellBars(bool show);
    // Minimises the window, which brings the desktop forward and deactivates the game.
    void ShowDesktop();

    [[nodiscard]] int32_t RemapKey(int32_t code) const;
    [[nodiscard]] Point RemapStylus(Point physical) const;

    int32_t HandleMessage(uint32_t code, uint32_t wParam, uint32_t lParam) override;

    // What the scripted runner prints as the state a frame draws; -1: none.
    [[nodiscard]] virtual int32_t TraceState() const { return -1; }

    [[nodiscard]] Screen* GetScreen() const { return screen.get(); }
    [[nodiscard]] bool IsSuspended() const { return suspended != 0; }
    [[nodiscard]] int32_t Orientation() const { return orientation; }
    [[nodiscard]] const KeyList& Keys() const { return keyList; }

  protected:
    virtual void OnSuspend() {}
    virtual void OnResume() {}
    virtual bool OnInit() { return true; }
    virtual void OnShutdown() {}
    virtual void OnFrame() {}
    virtual void OnKeyDown(int32_t) { Close(); }
    virtual void OnKeyUp(int32_t) {}
    virtual void OnStylusDown(Point) { Close(); }
    virtual void OnStylusMove(Point) {}
    virtual void OnStylusUp(Point) {}
    // A widget of the screen's description pressed (line, description serial).
    virtual void OnWidgetPress(int32_t, uint32_t) {}

    const char16_t* title = u"Game"; // window title
    int32_t orientation = 0;         // asked of the display; after Init, the one in force
    KeyList keyList{};
    uint8_t suspended = 0; // 1 while the window is inactive: no frames run

  private:
    void HandleActivate(bool active);
    void DestroyWindow();

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Screen> screen; // declared after the window: released first
};

} // namespace framework
