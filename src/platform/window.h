// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/message.h"

#include <cstdint>

namespace platform {

class Backend;

// The framework's message map: every message dispatched or sent to the window.
class MessageHandler {
  public:
    virtual ~MessageHandler() = default;
    virtual int32_t HandleMessage(uint32_t code, uint32_t wParam, uint32_t lParam) = 0;
};

// A hook on the window's messages, seen before the handler (the display kit
// uses it to suspend and resume drawing with the window's activation).
class MessageHook {
  public:
    virtual ~MessageHook() = default;
    virtual void OnHookedMessage(uint32_t code, uint32_t wParam, uint32_t lParam) = 0;
};

struct WindowParams {
    const char16_t* title = u"";
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The program's one top-level window. Made by Backend::CreateWindow; its owner
// ends it with Destroy, which delivers the destroy message synchronously.
class Window {
  public:
    Window(Backend& owner, uint32_t windowId, MessageHandler& messageHandler);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] uint32_t Id() const { return id; }
    [[nodiscard]] bool IsAlive() const { return alive; }
    [[nodiscard]] Backend& Owner() const { return backend; }

    // Delivers a message at once: the hook first, then the handler. Nothing
    // reaches a destroyed window.
    int32_t Send(uint32_t code, uint32_t wParam, uint32_t lParam);
    void SetHook(MessageHook* newHook) { hook = newHook; }
    [[nodiscard]] MessageHook* Hook() const { return hook; }

    // What the system does with a message the handler does not take: nothing.
    static int32_t DefaultProcedure(uint32_t, uint32_t, uint32_t) { return 0; }

    // Sends the destroy message, removes the hook and lets the backend tear
    // down what it made for the window. Harmless when already destroyed.
    void Destroy();

  private:
    Backend& backend;
    uint32_t id;
    MessageHandler& handler;
    MessageHook* hook = nullptr;
    bool alive = true;
};

} // namespace platform
