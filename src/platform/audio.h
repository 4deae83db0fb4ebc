// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// A cue prepared for playing by a backend.
class SoundData {
  public:
    virtual ~SoundData() = default;
};

// The sound output of a backend. Every failure is silent: a device that does
// not open plays nothing, and the game goes on.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual bool Open(int32_t rate, int32_t bits, bool stereo) = 0;
    virtual void Close() = 0;
    // wave: the bytes of a RIFF WAVE file; id: its resource id (for the trace).
    virtual std::unique_ptr<SoundData> Load(std::span<const uint8_t> wave, int32_t id) = 0;
    virtual bool Play(SoundData& sound) = 0; // starts at once, overlapping what plays
    virtual void StopMusic() = 0;
    virtual void SetVolume(int32_t volume) = 0; // 0..128
};

} // namespace platform
