// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The desktop's speech: the screen's description said through
// speech-dispatcher when the player asks for it (--speech, or F2), the
// choice kept for the next run in a small file of its own.

#include "platform/desktop/sdl_backend.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <SDL.h>
#include <cstring>

namespace platform {
namespace {

constexpr char SpeechFile[] = "Tessaly_speech.txt";
constexpr size_t SpokenBytes = Description::TextBytes + 2 * Description::MaxLines;
constexpr char SpeechOn[] = "Речь включена.";
constexpr char SpeechOff[] = "Речь выключена.";
// The result of an answer is not cut by the box or the screen it leads to
// (the game-over box follows it within half a second): for this long after
// it, a new screen is said after it instead.
constexpr uint32_t AlertKeptMs = 2500;

bool HoldsAlert(const Description& d) {
    for (int i = 0; i < d.count; ++i) {
        if (d.lines[i].kind == SayKind::Alert)
            return true;
    }
    return false;
}

} // namespace

bool LoadSpeechChoice(bool& on) {
    char bytes[8] = {};
    size_t read = 0;
    if (!ReadFilePrefix(HomeDir() / SpeechFile, bytes, sizeof bytes - 1, read) || read == 0)
        return false;
    if (bytes[0] != '0' && bytes[0] != '1')
        return false; // not ours: as if no choice was saved
    on = bytes[0] == '1';
    return true;
}

void SaveSpeechChoice(bool on) {
    // Not written: the next run takes speech as before, nothing else is lost.
    (void)WriteFileReplacing(HomeDir() / SpeechFile, on ? "1\n" : "0\n", 2);
}

void SdlBackend::Describe(const Description& screen) {
    *described = screen;
    if (speaking)
        Speak(false);
}

// The last description, or with `whole` all of it as a new screen says it
// (after what is being said). The speech object is made on first use, its
// worker thread with it; the text goes to its mailbox and the frame goes on.
void SdlBackend::Speak(bool whole) {
    if (speech == nullptr)
        speech = std::make_unique<SpeechDispatcher>(options.speechLibrary);
    if (spoken == nullptr)
        spoken = std::make_unique<char[]>(SpokenBytes);
    Description& d = *described;
    const bool wasNew = d.newScreen;
    d.newScreen = d.newScreen || whole;
    bool cut = false;
    const size_t length = ComposeSpeech(d, spoken.get(), SpokenBytes, cut);
    d.newScreen = wasNew;
    const uint32_t now = SDL_GetTicks();
    if (HoldsAlert(d)) {
        lastAlert = now;
        alertSaid = true;
    } else if (cut && alertSaid && now - lastAlert < AlertKeptMs) {
        cut = false;
    }
    if (length > 0)
        speech->Say(std::string_view(spoken.get(), length), cut && !whole);
}

void SdlBackend::ToggleSpeech() {
    speaking = !speaking;
    SaveSpeechChoice(speaking);
    if (speaking) {
        if (speech == nullptr)
            speech = std::make_unique<SpeechDispatcher>(options.speechLibrary);
        speech->Say(SpeechOn, true);
        Speak(true); // the screen as it stands, whole
    } else if (speech != nullptr) {
        speech->Say(SpeechOff, true);
    }
}

} // namespace platform
