// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/desktop/speech_dispatcher.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// The few calls of libspeechd the game makes, as its header declares them
// (the connection is opaque here). Loaded by name: no header, no link.
struct SpdConnection;
enum SpdMode : int { SpdModeSingle = 0 };
enum SpdPriority : int { SpdImportant = 1, SpdMessage = 2, SpdText = 3 };
using SpdOpen = SpdConnection* (*)(const char* client, const char* connection, const char* user,
                                   SpdMode mode);
using SpdSay = int (*)(SpdConnection* connection, SpdPriority priority, const char* text);
using SpdCancel = int (*)(SpdConnection* connection);
using SpdClose = void (*)(SpdConnection* connection);
using SpdSetLanguage = int (*)(SpdConnection* connection, const char* language);

struct Library {
    void* handle = nullptr;
    SpdOpen open = nullptr;
    SpdSay say = nullptr;
    SpdCancel cancel = nullptr;
    SpdClose close = nullptr;
    SpdSetLanguage setLanguage = nullptr; // optional
    SpdConnection* connection = nullptr;

    template <typename F> bool find(F& out, const char* name) {
        out = reinterpret_cast<F>(dlsym(handle, name));
        return out != nullptr;
    }

    bool load(const std::string& name) {
        handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return false;
        find(setLanguage, "spd_set_language");
        if (!find(open, "spd_open") || !find(say, "spd_say") || !find(cancel, "spd_cancel") ||
            !find(close, "spd_close"))
            return false;
        connection = open("tessaly", "main", nullptr, SpdModeSingle);
        if (connection == nullptr)
            return false;
        if (setLanguage != nullptr)
            setLanguage(connection, "ru"); // the game speaks Russian
        return true;
    }

    ~Library() {
        if (connection != nullptr) {
            cancel(connection);
            close(connection);
        }
        if (handle != nullptr)
            dlclose(handle);
    }
};

} // namespace

// What the game and the worker share. The worker holds it too, so that a
// worker left stuck in the library never touches a freed object.
struct SpeechDispatcher::Shared {
    static constexpr size_t MailboxBytes = 16384;

    std::string libraryName;
    std::mutex lock;
    std::condition_variable wake;     // texts or the stop for the worker
    std::condition_variable finished; // the worker has ended
    char mailbox[MailboxBytes] = {};  // texts waiting, each ended by a zero byte
    size_t waiting = 0;               // bytes of mailbox in use
    bool cutFirst = false;            // cancel what is being said before the waiting texts
    bool stopping = false;
    bool failed = false;
    bool ended = false;
};

namespace {

// How long the end of the program waits for a worker inside the library.
constexpr auto WorkerStopWait = std::chrono::milliseconds(500);

void Work(const std::shared_ptr<SpeechDispatcher::Shared>& shared) {
    SpeechDispatcher::Shared& s = *shared;
    std::unique_ptr<Library> library;
    auto texts = std::make_unique<char[]>(SpeechDispatcher::Shared::MailboxBytes);
    for (;;) {
        size_t length = 0;
        bool cut = false;
        {
            std::unique_lock<std::mutex> guard(s.lock);
            s.wake.wait(guard, [&s] { return s.stopping || s.waiting > 0 || s.cutFirst; });
            if (s.stopping)
                return;
            std::memcpy(texts.get(), s.mailbox, s.waiting);
            length = s.waiting;
            cut = s.cutFirst;
            s.waiting = 0;
            s.cutFirst = false;
        }
        if (library == nullptr) {
            library = std::make_unique<Library>();
            if (!library->load(s.libraryName)) {
                // Told once, for whoever reads the terminal; the game plays on.
                std::fprintf(stderr, "tessaly: no speech: speech-dispatcher (%s) cannot be used\n",
                             s.libraryName.c_str());
                std::lock_guard<std::mutex> guard(s.lock);
                s.failed = true; // silent from now on, as without speech
                s.waiting = 0;
                return;
            }
        }
        if (cut)
            library->cancel(library->connection);
        for (size_t at = 0; at < length;) {
            const char* text = texts.get() + at;
            library->say(library->connection, SpdText, text);
            at += std::strlen(text) + 1;
        }
    }
}

} // namespace

SpeechDispatcher::SpeechDispatcher(std::string library) : shared(std::make_shared<Shared>()) {
    shared->libraryName = std::move(library);
    worker = std::thread([state = shared] {
        Work(state);
        std::lock_guard<std::mutex> guard(state->lock);
        state->ended = true;
        state->finished.notify_all();
    });
}

SpeechDispatcher::~SpeechDispatcher() {
    std::unique_lock<std::mutex> guard(shared->lock);
    shared->stopping = true;
    shared->wake.notify_all();
    const bool ended =
        shared->finished.wait_for(guard, WorkerStopWait, [this] { return shared->ended; });
    guard.unlock();
    if (ended)
        worker.join();
    else
        worker.detach(); // inside a service that does not answer: the process's end takes it
}

void SpeechDispatcher::Say(std::string_view text, bool cut) {
    {
        std::lock_guard<std::mutex> guard(shared->lock);
        Shared& s = *shared;
        if (s.failed)
            return;
        if (cut) {
            s.waiting = 0;
            s.cutFirst = true;
        }
        const size_t room = Shared::MailboxBytes - s.waiting;
        if (room < 2 || text.empty())
            return;
        const size_t n = std::min(text.size(), room - 1);
        std::memcpy(s.mailbox + s.waiting, text.data(), n);
        s.mailbox[s.waiting + n] = '\0';
        s.waiting += n + 1;
    }
    shared->wake.notify_one();
}

void SpeechDispatcher::Silence() {
    {
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->waiting = 0;
        shared->cutFirst = true;
    }
    shared->wake.notify_one();
}

bool SpeechDispatcher::Failed() const {
    std::lock_guard<std::mutex> guard(shared->lock);
    return shared->failed;
}

} // namespace platform
