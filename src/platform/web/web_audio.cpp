// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/web/web_audio.h"

#include <algorithm>
#include <emscripten.h>

// The page's side of the sound: Module.tessalyAudio holds the cues' samples,
// their AudioBuffers (made once, when the audio context exists) and the count
// of sources started (the tests read it).
// clang-format off
EM_JS(void, web_audio_open, (), {
    if (Module.tessalyAudio) return;
    const audio = { context: null, gain: null, cues: [], playing: new Set(), started: 0, volume: 1 };
    Module.tessalyAudio = audio;
    // Browsers start audio only from a user gesture: the first touch, click or
    // key makes (or resumes) the context.
    const start = () => {
        if (!audio.context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            audio.context = new Context();
            audio.gain = audio.context.createGain();
            audio.gain.gain.value = audio.volume;
            audio.gain.connect(audio.context.destination);
        }
        if (audio.context.state !== 'running') audio.context.resume().catch(() => {});
    };
    for (const name of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'])
        window.addEventListener(name, start, { capture: true, passive: true });
});

EM_JS(int, web_audio_add_cue, (const float* samples, int count, int rate), {
    const audio = Module.tessalyAudio;
    audio.cues.push({ samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate: rate, buffer: null });
    return audio.cues.length - 1;
});

EM_JS(int, web_audio_play, (int cue), {
    const audio = Module.tessalyAudio;
    const entry = audio && audio.cues[cue];
    if (!entry || !audio.context) return 0;
    if (!entry.buffer) {
        entry.buffer = audio.context.createBuffer(1, entry.samples.length, entry.rate);
        entry.buffer.getChannelData(0).set(entry.samples);
    }
    const source = audio.context.createBufferSource();
    source.buffer = entry.buffer;
    source.connect(audio.gain);
    source.onended = () => audio.playing.delete(source);
    audio.playing.add(source);
    source.start();
    audio.started++;
    return 1;
});

EM_JS(void, web_audio_stop_all, (), {
    const audio = Module.tessalyAudio;
    if (!audio) return;
    for (const source of audio.playing) { try { source.stop(); } catch (e) {} }
    audio.playing.clear();
});

EM_JS(void, web_audio_volume, (double volume), {
    const audio = Module.tessalyAudio;
    if (!audio) return;
    audio.volume = volume;
    if (audio.gain) audio.gain.gain.value = volume;
});
// clang-format on

namespace platform {
namespace {

class WebCue final : public SoundData {
  public:
    WebCue(int32_t pageIndex, int32_t resourceId) : index(pageIndex), id(resourceId) {}
    int32_t index;
    int32_t id;
};

uint32_t ReadLe(std::span<const uint8_t> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// One sample in [-1, 1): 8-bit samples are unsigned, 16-bit ones signed.
float SampleAt(std::span<const uint8_t> wave, size_t at, uint32_t bits) {
    if (bits == 8)
        return (static_cast<float>(wave[at]) - 128.0f) / 128.0f;
    return static_cast<float>(static_cast<int16_t>(ReadLe(wave, at, 2))) / 32768.0f;
}

} // namespace

bool DecodeWave(std::span<const uint8_t> wave, std::vector<float>& out, int32_t& rate) {
    out.clear();
    if (wave.size() < 12 || ReadLe(wave, 0, 4) != 0x46464952u /* RIFF */ ||
        ReadLe(wave, 8, 4) != 0x45564157u /* WAVE */)
        return false;
    uint32_t channels = 0, bits = 0;
    rate = 0;
    for (size_t at = 12; at + 8 <= wave.size();) {
        const uint32_t tag = ReadLe(wave, at, 4);
        const size_t size = ReadLe(wave, at + 4, 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, wave.size() - body);
        if (tag == 0x20746D66u /* "fmt " */ && available >= 16) {
            if (ReadLe(wave, body, 2) != 1) // PCM only
                return false;
            channels = ReadLe(wave, body + 2, 2);
            rate = static_cast<int32_t>(ReadLe(wave, body + 4, 4));
            bits = ReadLe(wave, body + 14, 2);
        } else if (tag == 0x61746164u /* "data" */) {
            if (channels == 0 || (bits != 8 && bits != 16) || rate <= 0)
                return false;
            const size_t frameBytes = channels * (bits / 8);
            const size_t frames = available / frameBytes;
            out.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (size_t c = 0; c < channels; ++c) {
                    sum += SampleAt(wave, body + f * frameBytes + c * (bits / 8), bits);
                }
                out[f] = sum / static_cast<float>(channels);
            }
            return true;
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
        if (size > wave.size())
            break;
    }
    return false;
}

WebAudio::~WebAudio() {
    Close();
}

bool WebAudio::Open(int32_t, int32_t, bool) {
    if (!open)
        web_audio_open();
    open = true;
    return true;
}

void WebAudio::Close() {
    if (open)
        web_audio_stop_all();
    open = false;
}

std::unique_ptr<SoundData> WebAudio::Load(std::span<const uint8_t> wave, int32_t id) {
    if (!open)
        return nullptr;
    std::vector<float> samples;
    int32_t rate = 0;
    if (!DecodeWave(wave, samples, rate) || samples.empty())
        return nullptr;
    const int32_t index =
        web_audio_add_cue(samples.data(), static_cast<int32_t>(samples.size()), rate);
    return std::make_unique<WebCue>(index, id);
}

bool WebAudio::Play(SoundData& sound) {
    if (!open)
        return false;
    const auto& cue = static_cast<WebCue&>(sound);
    if (trace != nullptr)
        std::fprintf(trace, "sound %d\n", cue.id);
    web_audio_play(cue.index); // silent until the first gesture started the audio
    return true;
}

void WebAudio::SetVolume(int32_t volume) {
    if (open)
        web_audio_volume(std::clamp(volume, 0, 128) / 128.0);
}

} // namespace platform
