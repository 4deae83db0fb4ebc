// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

namespace app {

struct Options {
    std::string home;       // --home: the "\My Documents" folder
    std::string programDir; // --program-dir: the program's folder
    std::string questions;  // --questions: the question file itself
    std::string checkFile;  // --check-questions: report on this file and exit
    std::string script;     // --script: run headless from this file
    std::string shots;      // --shots: folder of the script's shots
    bool trace = false;     // --trace: frames and sounds on standard output
    bool say = false;       // --say: the screen's description ("say" lines) on standard output
    bool monkey = false;    // --monkey SEED FRAMES: a seeded random player, headless
    uint32_t monkeySeed = 0;
    int64_t monkeyFrames = 0;
    int32_t scale = 2; // --scale: first window size, times 320x240
    bool fullscreen = false;
    int32_t speech = -1; // --speech 1, --no-speech 0, else -1: as the last run chose
    bool help = false;
    bool version = false;

    std::string importRecords; // --import-records FILE: records brought from elsewhere
};

// Fills options from the arguments. False for an unknown option, a missing
// value or a bad number; error then says which, in one line.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);

// The --help text: the synopsis, then one line (or a few) per option.
[[nodiscard]] const char* Usage();

// What a refused command line prints on standard error: one line, the fault
// and where the options are told.
[[nodiscard]] std::string CommandLineError(const std::string& error);

} // namespace app
