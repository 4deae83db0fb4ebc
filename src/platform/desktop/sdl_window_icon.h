// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

struct SDL_Window;

namespace platform {

// Gives the window the game's logo as its icon (_NET_WM_ICON under X11): the
// round logo of the interface sheet, the picture the menu's icons are drawn
// from (tools/make_app_icons.py), black transparent. A sheet that is missing
// or not what it should be leaves the window without one.
void SetWindowIcon(SDL_Window* window);

} // namespace platform
