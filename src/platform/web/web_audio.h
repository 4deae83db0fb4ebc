// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/audio.h"

#include <cstdio>
#include <vector>

namespace platform {

// Web Audio: each cue becomes one AudioBuffer of the page, made once; a cue
// plays through its own source node, so several sound at once as on the
// desktop mixer. The browser starts the audio only after the player's first
// touch, click or key; cues played before that are silent.
class WebAudio final : public AudioDevice {
  public:
    ~WebAudio() override;
    bool Open(int32_t rate, int32_t bits, bool stereo) override;
    void Close() override;
    std::unique_ptr<SoundData> Load(std::span<const uint8_t> wave, int32_t id) override;
    bool Play(SoundData& sound) override;
    void StopMusic() override {} // the game has no music
    void SetVolume(int32_t volume) override;

    std::FILE* trace = nullptr; // gets "sound ID" for each cue played

  private:
    bool open = false;
};

// The samples of an 8- or 16-bit PCM WAVE file as floats in [-1, 1), the
// channels mixed to one. False for anything else (then `out` is empty).
bool DecodeWave(std::span<const uint8_t> wave, std::vector<float>& out, int32_t& rate);

} // namespace platform
