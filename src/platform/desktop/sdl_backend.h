// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/backend.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/speech_dispatcher.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

struct DesktopOptions {
    int32_t scale = 2;       // first window size: 320x240 times this
    bool fullscreen = false; // start in full screen
    bool speech = false;     // speak the screen (F2 toggles)
    std::string speechLibrary = "libspeechd.so.2";
};

// The player's choice of speech, kept beside the settings file (never in
// its 228 bytes): "Tessaly_speech.txt" in the home folder. False when no
// choice was saved.
[[nodiscard]] bool LoadSpeechChoice(bool& on);
void SaveSpeechChoice(bool on);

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
    // Speaks the description when speech is on (sdl_speech.cpp).
    void Describe(const Description& screen) override;
    // F2: speech on or off, said, and remembered for the next run.
    void ToggleSpeech();
    [[nodiscard]] bool Speaking() const { return speaking; }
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
    void Speak(bool whole);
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
    bool speaking = false;
    bool alertSaid = false;
    uint32_t lastAlert = 0;                   // SDL ticks of the last result of an answer said
    std::unique_ptr<SpeechDispatcher> speech; // made when speech is first on
    std::unique_ptr<Description> described;   // the last one handed over
    std::unique_ptr<char[]> spoken;           // its text to speak
};

} // namespace platform
