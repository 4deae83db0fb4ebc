// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/backend.h"

#include "platform/stop_signals.h"

namespace platform {
namespace {

Backend* current = nullptr;

} // namespace

void SetBackend(Backend* backend) {
    current = backend;
}
Backend* CurrentBackend() {
    return current;
}

std::unique_ptr<Window> Backend::CreateWindow(const WindowParams& params, MessageHandler& handler) {
    if (window != nullptr || !OnCreateWindow(params))
        return nullptr;
    auto made = std::make_unique<Window>(*this, nextWindowId++, handler);
    window = made.get();
    // A visible top-level window is activated while it is being created.
    made->Send(MsgActivate, 1, 0);
    return made;
}

void Backend::ForgetWindow(Window& gone) {
    if (window != &gone)
        return;
    window = nullptr;
    OnDestroyWindow();
}

bool Backend::PeekMessage(Message& out) {
    // A stop signal is the close message, whatever the backend.
    if (TakeStopRequest())
        PostMessage(MsgClose, 0, 0);
    PumpEvents();
    return queue.Take(out);
}

bool Backend::PostMessage(uint32_t code, uint32_t wParam, uint32_t lParam) {
    if (window == nullptr)
        return false;
    return queue.Post(Message{window->Id(), code, wParam, lParam});
}

void Backend::PostQuitMessage(int32_t exitCode) {
    queue.Post(Message{0, MsgQuit, static_cast<uint32_t>(exitCode), 0});
}

void Backend::TranslateMessage(const Message&) {}

int32_t Backend::DispatchMessage(const Message& message) {
    // Messages left in the queue for a window that has gone are dropped.
    if (window == nullptr || message.window != window->Id())
        return 0;
    return window->Send(message.code, message.wParam, message.lParam);
}

std::string ToUtf8(const char16_t* text) {
    std::string out;
    if (text == nullptr)
        return out;
    for (const char16_t* p = text; *p != 0; ++p) {
        uint32_t c = *p;
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(p[1]) - 0xDC00);
            ++p;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace platform
