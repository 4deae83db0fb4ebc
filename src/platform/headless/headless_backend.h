// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/backend.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Records the cues played; with a trace stream, prints "sound ID" for each.
class RecordingAudio final : public AudioDevice {
  public:
    bool Open(int32_t rate, int32_t bits, bool stereo) override;
    void Close() override { open = false; }
    std::unique_ptr<SoundData> Load(std::span<const uint8_t> wave, int32_t id) override;
    bool Play(SoundData& sound) override;
    void StopMusic() override {}
    void SetVolume(int32_t newVolume) override { volume = newVolume; }

    std::FILE* trace = nullptr;
    std::vector<int32_t> played; // resource ids, in order
    bool open = false;
    int32_t volume = 128;
};

// No window, no sound device: messages come from whoever posts them (the
// script runner, a test), frames land in memory, message boxes on stderr.
class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    std::unique_ptr<Presenter> CreatePresenter(Window& target, int32_t width,
                                               int32_t height) override;
    void ShowMessageBox(const char16_t* text, const char16_t* caption) override;
    void MinimiseWindow(Window& target) override;
    AudioDevice& Audio() override { return audio; }
    // Keeps the description; with a say stream, prints its new lines
    // (PrintSayLines).
    void Describe(const Description& screen) override;

    // The line of the widget named `name` in the last description (its text,
    // its state word left out), or -1; `serial` is the description's.
    [[nodiscard]] int32_t WidgetLine(std::string_view name, uint32_t& serial) const;
    // The runner's points as the desktop window's first size shows them.
    [[nodiscard]] double PixelsPerPoint() const override { return pixelsPerPoint; }
    // Kept for tests, and traced as "save problem LINE" / "save problem none".
    void ShowSaveProblem(const char* line) override;
    [[nodiscard]] const std::string& SaveProblem() const { return saveProblem; }

    // The last frame shown: top-down rows of RGB565, frameWidth pixels each.
    [[nodiscard]] const std::vector<uint16_t>& Frame() const { return frame; }
    [[nodiscard]] int32_t FrameWidth() const { return frameWidth; }
    [[nodiscard]] int32_t FrameHeight() const { return frameHeight; }
    [[nodiscard]] int32_t PresentCount() const { return presents; }

    RecordingAudio audio;
    std::FILE* say = nullptr;    // the "say" lines' stream, or none
    bool failWindow = false;     // makes window creation fail
    bool failDisplay = false;    // makes the display fail to come up
    double pixelsPerPoint = 2.0; // the desktop's --scale default

  protected:
    bool OnCreateWindow(const WindowParams& params) override;

  private:
    friend class MemoryPresenter;
    std::vector<uint16_t> frame;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t presents = 0;
    std::unique_ptr<Description> described = std::make_unique<Description>();
    std::string saveProblem;
};

} // namespace platform
