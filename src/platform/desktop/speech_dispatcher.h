#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Speech through speech-dispatcher (Debian's libspeechd), loaded at run time:
// without the library or without a speech service nothing is said and
// nothing fails. Say never waits for the service: the text goes into a
// mailbox that a worker thread of its own hands to the library (connecting,
// which may start the service, happens there too).
class SpeechDispatcher {
  public:
    // `library`: the shared library to load; the worker loads it on the
    // first text.
    explicit SpeechDispatcher(std::string library = "libspeechd.so.2");
    ~SpeechDispatcher(); // the worker stops; what is still being said is cut
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    // Queues `text` after what is being said, or, with `cut`, in place of it.
    // A text beyond the mailbox's room is cut short. Never blocks on the
    // service; allocates nothing.
    void Say(std::string_view text, bool cut);
    // Stops what is being said and drops what waits.
    void Silence();

    // True once the worker found no library or no service (it then stops trying).
    [[nodiscard]] bool Failed() const;

  private:
    static constexpr size_t MailboxBytes = 16384;

    void Work();

    std::string libraryName;
    mutable std::mutex lock;
    std::condition_variable wake;
    char mailbox[MailboxBytes] = {}; // texts waiting, each ended by a zero byte
    size_t waiting = 0;              // bytes of mailbox in use
    bool cutFirst = false;           // cancel what is being said before the waiting texts
    bool stopping = false;
    bool failed = false;
    std::thread worker;
};

} // namespace platform
