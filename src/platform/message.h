// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace platform {

// The window system's message codes, as the device numbers them.
enum MessageCode : uint32_t {
    MsgDestroy = 2,
    MsgActivate = 6, // low word of wParam non-zero when the window becomes active
    MsgPaint = 15,
    MsgClose = 16,
    MsgQuit = 18,     // posted to the queue, never dispatched; wParam is the exit code
    MsgKeyDown = 256, // wParam key code; bit 30 of lParam set on auto-repeat
    MsgKeyUp = 257,
    MsgChar = 258,
    MsgStylusMove = 512, // lParam = x | y << 16, physical panel coordinates
    MsgStylusDown = 513,
    MsgStylusUp = 514,
    // Not the device's: a widget of the screen's description pressed by the
    // assistive mirror (wParam its line, lParam the description's serial).
    MsgWidgetPress = 0x0401,
};

inline constexpr uint32_t KeyRepeatBit = 1u << 30;

// One queued message. `window` is the id of the target window (0: none, as for
// the quit message); a message whose window has gone is dropped on dispatch.
struct Message {
    uint32_t window = 0;
    uint32_t code = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

[[nodiscard]] constexpr uint32_t PackPoint(uint32_t x, uint32_t y) {
    return (x & 0xFFFFu) | ((y & 0xFFFFu) << 16);
}

} // namespace platform
