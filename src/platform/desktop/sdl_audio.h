// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/audio.h"

namespace platform {

// SDL_mixer output: each cue on a free channel of several, so cues overlap;
// when all are busy, a new cue takes the channel of the oldest one.
class SdlAudio final : public AudioDevice {
  public:
    ~SdlAudio() override;
    bool Open(int32_t rate, int32_t bits, bool stereo) override;
    void Close() override;
    std::unique_ptr<SoundData> Load(std::span<const uint8_t> wave, int32_t id) override;
    bool Play(SoundData& sound) override;
    void StopMusic() override;
    void SetVolume(int32_t volume) override;

  private:
    bool open = false;
};

} // namespace platform
