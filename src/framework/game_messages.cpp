// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/game.h"
#include "platform/backend.h"

namespace framework {

int32_t Game::HandleMessage(uint32_t code, uint32_t wParam, uint32_t lParam) {
    // Stylus positions come as two unsigned 16-bit halves.
    Point physical{static_cast<int32_t>(lParam & 0xFFFFu), static_cast<int32_t>(lParam >> 16)};
    switch (code) {
    case platform::MsgClose:
        Close();
        return 0;
    case platform::MsgDestroy:
        if (platform::Backend* backend = platform::CurrentBackend())
            backend->PostQuitMessage(0);
        return 0;
    case platform::MsgKeyDown:
        if ((lParam & platform::KeyRepeatBit) == 0) // auto-repeats are dropped
            OnKeyDown(RemapKey(static_cast<int32_t>(wParam)));
        return 0;
    case platform::MsgKeyUp:
        OnKeyUp(RemapKey(static_cast<int32_t>(wParam)));
        return 0;
    case platform::MsgStylusDown:
        OnStylusDown(RemapStylus(physical));
        return 0;
    case platform::MsgStylusMove:
        OnStylusMove(RemapStylus(physical));
        return 0;
    case platform::MsgStylusUp:
        OnStylusUp(RemapStylus(physical));
        return 0;
    case platform::MsgWidgetPress:
        OnWidgetPress(static_cast<int32_t>(wParam), lParam);
        return 0;
    case platform::MsgActivate:
        HandleActivate((wParam & 0xFFFFu) != 0);
        return 0;
    case platform::MsgPaint:
        return 0; // validating the window is all a paint needs: frames draw everything
    default:
        return platform::Window::DefaultProcedure(code, wParam, lParam);
    }
}

void Game::HandleActivate(bool active) {
    // An activation while the window is being created (no Screen yet) only
    // concerns the shell's bars.
    if (screen != nullptr) {
        if (active && suspended == 1) {
            suspended = 0;
            OnResume();
        } else if (!active && suspended == 0) {
            suspended = 1;
            OnSuspend();
        }
    }
    ShowShellBars(!active);
}

int32_t Game::RemapKey(int32_t code) const {
    if (orientation < 1 || orientation > 3)
        return code;
    // Where each direction goes, by orientation: up, down, left, right.
    static constexpr KeySlot turned[3][4] = {
        {KeyRight, KeyLeft, KeyUp, KeyDown},
        {KeyDown, KeyUp, KeyRight, KeyLeft},
        {KeyLeft, KeyRight, KeyDown, KeyUp},
    };
    for (size_t slot = KeyUp; slot <= KeyRight; ++slot) {
        if (code == keyList[slot])
            return keyList[turned[orientation - 1][slot]];
    }
    return code;
}

Point Game::RemapStylus(Point p) const {
    // The panel's extents are fixed at 240x320.
    switch (orientation) {
    case 1:
        return {319 - p.y, p.x};
    case 2:
        return {239 - p.x, 319 - p.y};
    case 3:
        return {p.y, 239 - p.x};
    default:
        return p;
    }
}

} // namespace framework
