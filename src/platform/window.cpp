// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/window.h"

#include "platform/backend.h"

namespace platform {

Window::Window(Backend& owner, uint32_t windowId, MessageHandler& messageHandler)
    : backend(owner), id(windowId), handler(messageHandler) {}

Window::~Window() {
    // A window dropped without Destroy still leaves the backend's books, but
    // sends nothing: its handler may already be half gone.
    if (alive) {
        alive = false;
        hook = nullptr;
        backend.ForgetWindow(*this);
    }
}

int32_t Window::Send(uint32_t code, uint32_t wParam, uint32_t lParam) {
    if (!alive)
        return 0;
    if (hook)
        hook->OnHookedMessage(code, wParam, lParam);
    return handler.HandleMessage(code, wParam, lParam);
}

void Window::Destroy() {
    if (!alive)
        return;
    Send(MsgDestroy, 0, 0);
    hook = nullptr;
    alive = false;
    backend.ForgetWindow(*this);
}

} // namespace platform
