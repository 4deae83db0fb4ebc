#include "platform/desktop/speech_dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>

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

SpeechDispatcher::SpeechDispatcher(std::string library)
    : libraryName(std::move(library)), worker([this] { Work(); }) {}

SpeechDispatcher::~SpeechDispatcher() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void SpeechDispatcher::Say(std::string_view text, bool cut) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (failed)
            return;
        if (cut) {
            waiting = 0;
            cutFirst = true;
        }
        const size_t room = MailboxBytes - waiting;
        if (room < 2 || text.empty())
            return;
        const size_t n = std::min(text.size(), room - 1);
        std::memcpy(mailbox + waiting, text.data(), n);
        mailbox[waiting + n] = '\0';
        waiting += n + 1;
    }
    wake.notify_one();
}

void SpeechDispatcher::Silence() {
    {
        std::lock_guard<std::mutex> guard(lock);
        waiting = 0;
        cutFirst = true;
    }
    wake.notify_one();
}

bool SpeechDispatcher::Failed() const {
    std::lock_guard<std::mutex> guard(lock);
    return failed;
}

void SpeechDispatcher::Work() {
    std::unique_ptr<Library> library;
    auto texts = std::make_unique<char[]>(MailboxBytes); // the worker's copy
    for (;;) {
        size_t length = 0;
        bool cut = false;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this] { return stopping || waiting > 0 || cutFirst; });
            if (stopping)
                return;
            std::memcpy(texts.get(), mailbox, waiting);
            length = waiting;
            cut = cutFirst;
            waiting = 0;
            cutFirst = false;
        }
        if (library == nullptr) {
            library = std::make_unique<Library>();
            if (!library->load(libraryName)) {
                // Told once, for whoever reads the terminal; the game plays on.
                std::fprintf(stderr, "tessaly: no speech: speech-dispatcher (%s) cannot be used\n",
                             libraryName.c_str());
                std::lock_guard<std::mutex> guard(lock);
                failed = true; // silent from now on, as without speech
                waiting = 0;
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

} // namespace platform
