// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The sound layer's WAVE loading with any bytes: a "WAVE" resource loaded by
// a Sound on the desktop backend's mixer, opened on SDL's dummy audio driver
// as the game opens it.

#include "platform/backend.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/resources.h"
#include "platform/sound.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Only the sound output of a backend is used here.
class SoundOnlyBackend final : public platform::Backend {
  public:
    std::unique_ptr<platform::Presenter> CreatePresenter(platform::Window&, int32_t,
                                                         int32_t) override {
        return nullptr;
    }
    void ShowMessageBox(const char16_t*, const char16_t*) override {}
    void MinimiseWindow(platform::Window&) override {}
    platform::AudioDevice& Audio() override { return audio; }

  protected:
    bool OnCreateWindow(const platform::WindowParams&) override { return false; }

  private:
    platform::SdlAudio audio;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static SoundOnlyBackend backend;
    platform::SetBackend(&backend);
    static platform::Speaker speaker;
    if (!speaker.open(22050, 16, true, 1, 1))
        std::abort(); // nothing would be loaded at all
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::ResourceEntry entries[] = {{271, platform::ResourceType("WAVE"), data, size}};
    const platform::Module module{entries};
    platform::Sound sound;
    (void)sound.load(&module, 271);
    return 0;
}
