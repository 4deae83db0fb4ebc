// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/command_line.h"

#include <charconv>
#include <cstring>

namespace app {

const char* Usage() {
    return "usage: tessaly [--home DIR] [--program-dir DIR] [--questions FILE]\n"
           "               [--check-questions FILE]\n"
           "               [--script FILE [--shots DIR] [--trace] [--say]] [--monkey SEED FRAMES]\n"
           "               [--scale N] [--fullscreen] [--speech | --no-speech]\n"
           "               [--import-records FILE] [--help] [--version]\n"
           "  --home DIR         folder of the settings file (default: the per-user data folder)\n"
           "  --program-dir DIR  the program's folder, where question.txt is looked for\n"
           "                     (then in DIR/../share/tessaly/; default: the program's folder)\n"
           "  --questions FILE   play with this question file (Windows-1251, UTF-8 or UTF-16)\n"
           "                     or a spreadsheet saved as CSV or TSV\n"
           "  --check-questions FILE  print what is wrong in a question file or spreadsheet;\n"
           "                     exit 0 when the game plays it, 1 when it does not\n"
           "  --script FILE      run without a window, input from FILE\n"
           "  --shots DIR        folder of the script's shots (default: the working folder)\n"
           "  --trace            print one line per frame, per sound played and per save\n"
           "  --say              print what the screen says (\"say\" lines; with --trace, among "
           "them)\n"
           "  --monkey SEED FRAMES  play FRAMES frames headless with random input from SEED,\n"
           "                     checking the players' records and the settings file\n"
           "  --scale N          first window size: 320x240 times N (1 to 16, default 2)\n"
           "  --fullscreen       start in full screen (F11 or Alt+Enter toggles)\n"
           "  --speech           speak the screen through speech-dispatcher (F2 toggles;\n"
           "                     the choice is remembered), --no-speech: do not\n"
           "  --import-records FILE  make FILE (a Tessaly_def.ini exported from the page or\n"
           "                     another machine, with Tessaly_seen.dat beside it when\n"
           "                     there is one) the players' records of the home folder\n"
           "  -h, --help         this text\n"
           "  --version          the program's version\n";
}

std::string CommandLineError(const std::string& error) {
    return "tessaly: " + error + " (see tessaly --help)\n";
}

namespace {

template <typename Number> bool ParseNumber(const char* text, Number& out) {
    const char* end = text + std::strlen(text);
    auto [rest, fault] = std::from_chars(text, end, out);
    return fault == std::errc() && rest == end;
}

bool ParseScale(const char* text, int32_t& out) {
    return ParseNumber(text, out) && out >= 1 && out <= 16;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* text = nullptr;
        if (arg == "--home")
            text = &options.home;
        else if (arg == "--program-dir")
            text = &options.programDir;
        else if (arg == "--questions")
            text = &options.questions;
        else if (arg == "--check-questions")
            text = &options.checkFile;
        else if (arg == "--script")
            text = &options.script;
        else if (arg == "--shots")
            text = &options.shots;
        else if (arg == "--import-records")
            text = &options.importRecords;
        if (text != nullptr || arg == "--scale") {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            const char* value = argv[++i];
            if (text != nullptr) {
                *text = value;
            } else if (!ParseScale(value, options.scale)) {
                error = "bad value for --scale: " + std::string(value);
                return false;
            }
        } else if (arg == "--monkey") {
            if (i + 2 >= argc || !ParseNumber(argv[i + 1], options.monkeySeed) ||
                !ParseNumber(argv[i + 2], options.monkeyFrames) || options.monkeyFrames < 1) {
                error = "--monkey needs a seed and a number of frames";
                return false;
            }
            options.monkey = true;
            i += 2;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--say") {
            options.say = true;
        } else if (arg == "--speech" || arg == "--no-speech") {
            options.speech = arg == "--speech" ? 1 : 0;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    return true;
}

} // namespace app
