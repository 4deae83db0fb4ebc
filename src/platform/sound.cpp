// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/sound.h"

#include "platform/backend.h"
#include "platform/wave_check.h"

namespace platform {

Sound::~Sound() = default;

bool Sound::load(const Module* instance, int32_t resourceId) {
    loaded.reset();
    Backend* backend = CurrentBackend();
    std::span<const uint8_t> wave = FindResource(instance, resourceId, ResourceType("WAVE"));
    if (backend == nullptr || !IsPlayableWave(wave))
        return false;
    loaded = backend->Audio().Load(wave, resourceId);
    return loaded != nullptr;
}

Speaker::~Speaker() {
    close();
}

bool Speaker::open(int32_t rate, int32_t bits, bool stereo, int32_t, int32_t) {
    Backend* backend = CurrentBackend();
    if (opened || backend == nullptr)
        return opened;
    opened = backend->Audio().Open(rate, bits, stereo);
    return opened;
}

void Speaker::close() {
    Backend* backend = CurrentBackend();
    if (opened && backend != nullptr)
        backend->Audio().Close();
    opened = false;
}

bool Speaker::playSound(Sound& sound, uint32_t) {
    Backend* backend = CurrentBackend();
    if (!opened || backend == nullptr || sound.data() == nullptr)
        return false;
    return backend->Audio().Play(*sound.data());
}

void Speaker::stopMusics() {
    Backend* backend = CurrentBackend();
    if (opened && backend != nullptr)
        backend->Audio().StopMusic();
}

void Speaker::volumeSounds(int32_t volume) {
    Backend* backend = CurrentBackend();
    if (opened && backend != nullptr)
        backend->Audio().SetVolume(volume);
}

} // namespace platform
