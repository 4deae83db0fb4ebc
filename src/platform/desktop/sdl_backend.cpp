// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/desktop/sdl_backend.h"

#include "platform/desktop/sdl_presenter.h"
#include "platform/desktop/sdl_window_icon.h"

#include <SDL.h>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace platform {
namespace {

// The device's code for a desktop key, 0 for none. Keys are taken by their
// place on the keyboard (the scancode), not by the character of the layout:
// on a Russian layout the key of 'A' still types 'A'. The arrows are posted
// as the panel's own keys: the game turns them back for its landscape view
// (orientation 1), so the desktop's Up arrives as up.
uint32_t DeviceKeyCode(SDL_Scancode key) {
    switch (key) {
    case SDL_SCANCODE_UP:
        return 37;
    case SDL_SCANCODE_DOWN:
        return 39;
    case SDL_SCANCODE_LEFT:
        return 40;
    case SDL_SCANCODE_RIGHT:
        return 38;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_SPACE:
        return 32;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 17;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 16;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_F1:
        return 112;
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0:
        return '0';
    default:
        break;
    }
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z)
        return static_cast<uint32_t>('A' + (key - SDL_SCANCODE_A));
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9)
        return static_cast<uint32_t>('1' + (key - SDL_SCANCODE_1));
    if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9)
        return static_cast<uint32_t>('1' + (key - SDL_SCANCODE_KP_1));
    return 0;
}

// SDL falls back to its offscreen driver when there is no display, and a
// window nobody can see or close is no window. The drivers without a screen
// are taken only when asked for by name (tests, CI).
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return true;
    const char* asked = SDL_getenv("SDL_VIDEO_DRIVER"); // SDL's older name
    if (asked == nullptr || *asked == 0)
        asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked != nullptr && *asked != 0;
}

// Why the window could not be made, on standard error before the game's own
// "Window creation failed" box: SDL's reason, or that there is no display.
bool WindowFailed(const char* reason) {
    std::fprintf(stderr, "tessaly: cannot open a window: %s\n", reason);
    std::fflush(stderr);
    return false;
}

} // namespace

SdlBackend::SdlBackend(const DesktopOptions& desktopOptions)
    : options(desktopOptions), described(std::make_unique<Description>()) {
    options.scale = std::max(1, options.scale);
    // X11 takes a window title that is not ASCII (the line that says the
    // records are not being saved) only in a UTF-8 character locale: the
    // user's own when it is one, else C.UTF-8. Only the character type
    // changes; messages, numbers and the game's own text are untouched.
    const char* ctype = std::setlocale(LC_CTYPE, "");
    if (ctype == nullptr || std::strstr(nl_langinfo(CODESET), "UTF-8") == nullptr)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    speaking = options.speech;
}

SdlBackend::~SdlBackend() {
    OnDestroyWindow();
    audio.Close();
    if (videoUp)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::OnCreateWindow(const WindowParams& params) {
    if (!videoUp) {
        // The window's class is the project's id, the name of its menu entry,
        // so that a task bar (X11's WM_CLASS, Wayland's app id) matches the
        // two; a class set in the environment is kept.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", TESSALY_APP_ID, 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", TESSALY_APP_ID, 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return WindowFailed(SDL_GetError());
        if (!HasDisplay()) {
            std::string reason = std::string("no display (SDL found only its \"") +
                                 SDL_GetCurrentVideoDriver() +
                                 "\" video driver; is DISPLAY or "
                                 "WAYLAND_DISPLAY set?)";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return WindowFailed(reason.c_str());
        }
        videoUp = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    title = ToUtf8(params.title);
    sdlWindow =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         logicalWidth * options.scale, logicalHeight * options.scale, flags);
    if (sdlWindow == nullptr)
        return WindowFailed(SDL_GetError());
    ApplyTitle();
    SDL_SetWindowMinimumSize(sdlWindow, logicalWidth, logicalHeight);
    SetWindowIcon(sdlWindow);
    renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::string reason = SDL_GetError();
        OnDestroyWindow();
        return WindowFailed(reason.c_str());
    }
    return true;
}

void SdlBackend::OnDestroyWindow() {
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (sdlWindow != nullptr)
        SDL_DestroyWindow(sdlWindow);
    renderer = nullptr;
    sdlWindow = nullptr;
    penHeld = false;
}

std::unique_ptr<Presenter> SdlBackend::CreatePresenter(Window&, int32_t width, int32_t height) {
    if (renderer == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr)
        return nullptr;
    // The renderer scales the frame by whole factors and letterboxes it; it
    // also turns mouse positions into frame positions.
    logicalWidth = width;
    logicalHeight = height;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    return std::make_unique<SdlPresenter>(renderer, texture);
}

void SdlBackend::ShowMessageBox(const char16_t* text, const char16_t* caption) {
    std::string message = ToUtf8(text);
    std::string boxTitle = ToUtf8(caption);
    std::fprintf(stderr, "%s: %s\n", boxTitle.c_str(), message.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, boxTitle.c_str(), message.c_str(), nullptr);
}

// The title bar says when the records are not being saved, never the picture.
void SdlBackend::ShowSaveProblem(const char* line) {
    saveProblem = line != nullptr ? line : "";
    ApplyTitle();
}

void SdlBackend::ApplyTitle() {
    if (sdlWindow == nullptr)
        return;
    const std::string shown = saveProblem.empty() ? title : title + " \u2014 " + saveProblem;
    SDL_SetWindowTitle(sdlWindow, shown.c_str());
}

double SdlBackend::PixelsPerPoint() const {
    float sx = 1.0f;
    float sy = 1.0f;
    if (renderer != nullptr)
        SDL_RenderGetScale(renderer, &sx, &sy);
    return sx > 0.0f ? sx : 1.0;
}

void SdlBackend::MinimiseWindow(Window&) {
    if (sdlWindow != nullptr)
        SDL_MinimizeWindow(sdlWindow);
}

void SdlBackend::PumpEvents() {
    if (!videoUp)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event);
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        PostMessage(MsgClose, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.x >= 0 && event.button.y >= 0 &&
            event.button.x < logicalWidth && event.button.y < logicalHeight) {
            penHeld = true;
            PostStylus(MsgStylusDown, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (penHeld)
            PostStylus(MsgStylusMove, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && penHeld) {
            penHeld = false;
            PostStylus(MsgStylusUp, event.button.x, event.button.y);
        }
        break;
    default:
        break;
    }
}

void SdlBackend::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        PostMessage(MsgClose, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        PostMessage(MsgActivate, 1, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        PostMessage(MsgActivate, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        PostMessage(MsgPaint, 0, 0);
        break;
    default:
        break;
    }
}

void SdlBackend::HandleKey(const SDL_Event& event) {
    SDL_Keycode key = event.key.keysym.sym;
    bool down = event.type == SDL_KEYDOWN;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    // F11 and Alt+Enter belong to the window, not to the game; so does F2,
    // the speech.
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (down && event.key.repeat == 0)
            ToggleFullscreen();
        return;
    }
    if (key == SDLK_F2) {
        if (down && event.key.repeat == 0)
            ToggleSpeech();
        return;
    }
    uint32_t code = DeviceKeyCode(event.key.keysym.scancode);
    if (code == 0)
        return;
    if (down)
        PostMessage(MsgKeyDown, code, event.key.repeat != 0 ? KeyRepeatBit | 1u : 1u);
    else
        PostMessage(MsgKeyUp, code, 0xC0000001u);
}

void SdlBackend::PostStylus(uint32_t code, int32_t x, int32_t y) {
    // A point (lx, ly) of the landscape picture is (ly, 319 - lx) on the panel.
    int32_t lx = std::clamp(x, 0, logicalWidth - 1);
    int32_t ly = std::clamp(y, 0, logicalHeight - 1);
    PostMessage(code, 0, PackPoint(static_cast<uint32_t>(ly), static_cast<uint32_t>(319 - lx)));
}

void SdlBackend::ToggleFullscreen() {
    if (sdlWindow == nullptr)
        return;
    bool full = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(sdlWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace platform
