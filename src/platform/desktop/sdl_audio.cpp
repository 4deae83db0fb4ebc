// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace platform {
namespace {

constexpr int MixChannels = 8;

class MixSound final : public SoundData {
  public:
    explicit MixSound(Mix_Chunk* loaded) : chunk(loaded) {}
    ~MixSound() override { Mix_FreeChunk(chunk); }
    MixSound(const MixSound&) = delete;
    MixSound& operator=(const MixSound&) = delete;
    Mix_Chunk* chunk;
};

} // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open(int32_t rate, int32_t bits, bool stereo) {
    if (open)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Uint16 format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    if (Mix_OpenAudio(rate, format, stereo ? 2 : 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MixChannels);
    open = true;
    return true;
}

void SdlAudio::Close() {
    if (!open)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

std::unique_ptr<SoundData> SdlAudio::Load(std::span<const uint8_t> wave, int32_t) {
    // The mixer converts the cue to the device's format while loading, so the
    // device must be open first; a cue loaded without one stays silent.
    if (!open || wave.empty())
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (source == nullptr)
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr)
        return nullptr;
    return std::make_unique<MixSound>(chunk);
}

bool SdlAudio::Play(SoundData& sound) {
    if (!open)
        return false;
    Mix_Chunk* chunk = static_cast<MixSound&>(sound).chunk;
    if (Mix_PlayChannel(-1, chunk, 0) >= 0)
        return true;
    // Every channel is busy: the new cue, which marks what just happened,
    // takes the channel of the cue that has played longest.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest < 0)
        return false;
    Mix_HaltChannel(oldest);
    return Mix_PlayChannel(oldest, chunk, 0) >= 0;
}

void SdlAudio::StopMusic() {
    if (open)
        Mix_HaltMusic();
}

void SdlAudio::SetVolume(int32_t volume) {
    if (open)
        Mix_Volume(-1, std::clamp(volume, 0, MIX_MAX_VOLUME));
}

} // namespace platform
