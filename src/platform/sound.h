// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/audio.h"
#include "platform/resources.h"

#include <cstdint>
#include <memory>

namespace platform {

// A cue of the sound library, loaded from a "WAVE" resource.
class Sound {
  public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // instance: the module holding the resource (none: the program's own).
    bool load(const Module* instance, int32_t resourceId);
    [[nodiscard]] SoundData* data() const { return loaded.get(); }

  private:
    std::unique_ptr<SoundData> loaded;
};

// The sound library's output. Every call works on the current backend's audio
// device and fails silently.
class Speaker {
  public:
    Speaker() = default;
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // rate in Hz, bits per sample, stereo; the last two (sound and music
    // channel groups) are the library's own and change nothing here.
    bool open(int32_t rate, int32_t bits, bool stereo, int32_t soundGroups, int32_t musicGroups);
    void close();
    bool playSound(Sound& sound, uint32_t flags); // flags: 0x10000000 from the game, unused
    void stopMusics();
    void volumeSounds(int32_t volume); // 0..128

  private:
    bool opened = false;
};

} // namespace platform
