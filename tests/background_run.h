// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The real program started headless in the background, for the tests that
// must stop it from outside (a signal, a kill) while it runs: its trace goes
// to a file that the test reads as it grows.

#include "e2e_runner.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace e2e {

class BackgroundRun {
  public:
    // Runs `script` in the sandbox's folders with --trace into TAG_trace.txt
    // and standard error into TAG_errors.txt, both beside the sandbox's home.
    BackgroundRun(const Sandbox& box, const Script& script, const std::string& tag = "run")
        : BackgroundRun(box.settingsPath().parent_path(), script, tag) {}

    // The same with another home folder beside the sandbox's (runs side by side).
    BackgroundRun(const fs::path& home, const Script& script, const std::string& tag) {
        const fs::path root = home.parent_path();
        const fs::path scriptPath = root / (tag + ".txt");
        trace = root / (tag + "_trace.txt");
        errors = root / (tag + "_errors.txt");
        writeFile(scriptPath, script.str());
        const std::vector<std::string> args = {
            TESSALY_BINARY, "--script",    scriptPath.string(), "--trace",
            "--home",       home.string(), "--program-dir",     (root / "program").string()};
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid, TESSALY_BINARY, &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundRun() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitFor(10);
        }
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    // True while the program has been started and not yet waited for.
    [[nodiscard]] bool started() const { return pid > 0; }
    void signal(int number) const { ::kill(pid, number); }

    // Waits for the program to end, at most `seconds`; its wait status, or
    // -1 when it is still running.
    int waitFor(double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            int status = 0;
            const pid_t got = ::waitpid(pid, &status, WNOHANG);
            if (got == pid) {
                pid = -1;
                return status;
            }
            if (got < 0 || std::chrono::steady_clock::now() > until)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Waits until the trace holds a line `line`, at most `seconds`.
    bool waitForLine(const std::string& wanted, double seconds) const {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (traceText().find("\n" + wanted) != std::string::npos ||
                traceText().rfind(wanted, 0) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    [[nodiscard]] std::string traceText() const {
        const std::vector<uint8_t> b = readFile(trace);
        return {b.begin(), b.end()};
    }
    [[nodiscard]] std::string errorText() const {
        const std::vector<uint8_t> b = readFile(errors);
        return {b.begin(), b.end()};
    }

    fs::path trace, errors;

  private:
    pid_t pid = -1;
};

} // namespace e2e
