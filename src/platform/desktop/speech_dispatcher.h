// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Speech through speech-dispatcher (Debian's libspeechd), loaded at run time:
// without the library or without a speech service nothing is said and
// nothing fails. Say never waits for the service: the text goes into a
// mailbox that a worker thread of its own hands to the library (connecting,
// which may start the service, happens there too). A service that never
// answers holds up neither a frame nor the end of the program.
class SpeechDispatcher {
  public:
    // `library`: the shared library to load; the worker loads it on the
    // first text.
    explicit SpeechDispatcher(std::string library = "libspeechd.so.2");
    // The worker stops; what is still being said is cut. A worker stuck in
    // the library is waited for a moment only, then left to the process's end.
    ~SpeechDispatcher();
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

    struct Shared; // the mailbox, shared with the worker (which may outlive this object)

  private:
    std::shared_ptr<Shared> shared;
    std::thread worker;
};

} // namespace platform
