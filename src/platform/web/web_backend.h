// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/backend.h"
#include "platform/web/web_audio.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

// The browser: the page's <canvas> is the panel, Web Audio the speaker, the
// page's own box the message box. Input arrives from the page's event
// handlers through the Post* calls below; the loop that drives the game is in
// web_main.cpp.
class WebBackend final : public Backend {
  public:
    WebBackend();
    ~WebBackend() override;

    std::unique_ptr<Presenter> CreatePresenter(Window& target, int32_t width,
                                               int32_t height) override;
    void ShowMessageBox(const char16_t* text, const char16_t* caption) override;
    void MinimiseWindow(Window& target) override; // leaves full screen
    WebAudio& Audio() override { return audio; }
    // Hands the description to the page's accessible mirror (a11y.js);
    // with a say stream, prints its lines there too (web_describe.cpp).
    void Describe(const Description& screen) override;
    // The mirror pressed the widget of `line` of the description `serial`.
    void PostWidgetPress(int32_t line, uint32_t serial);
    std::FILE* say = nullptr;
    [[nodiscard]] double PixelsPerPoint() const override; // CSS pixels of the scaled canvas
    void ShowSaveProblem(const char* line) override;

    // A pointer at (x, y) on the 320x240 picture (clamped to it). One pointer
    // at a time: the page passes only the pointer that went down first. A
    // lift that comes before any frame has seen its touch is held back until
    // one has (FrameRan), so that a quick tap presses the button it lifts
    // from, as a held stylus does.
    void PostPointer(uint32_t code, int32_t x, int32_t y);
    void FrameRan();
    // A key of the page; false when it is not one of the device's keys.
    bool PostKey(bool down, uint32_t code, bool repeat);
    void PostActivate(bool active) { PostMessage(MsgActivate, active ? 1 : 0, 0); }
    void PostClose() { PostMessage(MsgClose, 0, 0); }

    // Puts the last frame shown on the canvas, when it changed since the last
    // put (in RGBA: the game frames in between only copy their pixels). True
    // when something was put.
    bool PutFrame();

  protected:
    bool OnCreateWindow(const WindowParams& params) override;
    void OnDestroyWindow() override;

  private:
    friend class CanvasPresenter;
    WebAudio audio;
    std::vector<uint16_t> frame;  // the last frame shown, RGB565, top-down rows
    std::vector<uint32_t> rgba;   // the canvas's copy of it, RGBA bytes
    std::vector<uint32_t> toRgba; // RGB565 to RGBA, one entry a colour
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    bool dirty = false;
    bool penHeld = false;
    bool downUnseen = false; // a stylus down no frame has run after yet
    bool upHeld = false;     // the lift held back for that frame
    uint32_t heldUpPoint = 0;
    // The description as the page reads it: a line per say line.
    static constexpr size_t MirrorBytes = Description::TextBytes + 32 * Description::MaxLines;
    std::unique_ptr<char[]> mirror = std::make_unique<char[]>(MirrorBytes);
};

} // namespace platform
