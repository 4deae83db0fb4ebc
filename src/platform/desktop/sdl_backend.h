// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/backend.h"
#include "platform/desktop/sdl_audio.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

struct DesktopOptions {
    int32_t scale = 2;       // first window size: 320x240 times this
    bool fullscreen = false; // start in full screen
};

// The desktop: an SDL window that shows the landscape picture upright, scaled
// by the largest whole factor that fits; the mouse (and touch) is the stylus.
class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(const DesktopOptions& desktopOptions);
    ~SdlBackend() override;

    std::unique_ptr<Presenter> CreatePresenter(Window& target, int32_t width,
                                               int32_t height) override;
    void ShowMessageBox(const char16_t* text, const char16_t* caption) override;
    void MinimiseWindow(Window& target) override;
    AudioDevice& Audio() override { return audio; }
    [[nodiscard]] double PixelsPerPoint() const override;
    void ShowSaveProblem(const char* line) override;

    [[nodiscard]] SDL_Window* NativeWindow() const { return sdlWindow; }

  protected:
    bool OnCreateWindow(const WindowParams& params) override;
    void OnDestroyWindow() override;
    void PumpEvents() override;

  private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void PostStylus(uint32_t code, int32_t x, int32_t y);
    void ToggleFullscreen();
    void ApplyTitle();

    DesktopOptions options;
    SdlAudio audio;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoUp = false;
    std::string title;       // the window's own title
    std::string saveProblem; // shown after it while the records are not saved
    bool penHeld = false;
    int32_t logicalWidth = 320;
    int32_t logicalHeight = 240;
};

} // namespace platform
