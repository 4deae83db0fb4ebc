// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// Runs the real program headless through its scripted runner, in a
// temporary home and program folder, and reads back what it leaves: the
// trace, the settings file and the shots. Shared by the end-to-end tests.

#include "temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// ---- The screen's places, as the scripts tap them -------------------------

struct Spot {
    int x, y;
};

// Main menu.
inline constexpr Spot MenuNewGame{240, 180}, MenuRecords{240, 210}, MenuRules{80, 180},
    MenuAbout{80, 210}, MenuSpeaker{250, 9}, MenuExit{300, 9};
// New-game screen and name entry.
inline constexpr Spot NewPlayer{250, 190}, DeletePlayer{80, 190}, Start{250, 216},
    CancelNewGame{80, 216}, NameOk{250, 200}, NameCancel{80, 200}, BackOk{250, 220};
// The game round.
inline constexpr Spot Answer[4] = {{85, 197}, {235, 197}, {85, 222}, {235, 222}};
inline constexpr Spot TakeMoney{37, 21}, Home{220, 9}, RoundSpeaker{245, 9}, RoundExit{295, 9};
inline constexpr Spot Lifeline[3] = {{37, 51}, {37, 77}, {37, 103}};
// Boxes at (15, 80): "Да", "Нет", "Ok"; the audience chart's "Ok" is there too.
inline constexpr Spot Yes{85, 135}, No{228, 135}, Ok{150, 135};

// Row i of the packed player list of the new-game screen.
inline Spot playerRow(int i) {
    return {50, 83 + 12 * i};
}
// The key of a letter 'A'..'Z' in the name entry.
inline Spot letterKey(char c) {
    const int k = c - 'A';
    return {12 + 23 * (k % 13) + 7, 100 + 30 * (k / 13) + 7};
}

// ---- Scripts ---------------------------------------------------------------

class Script {
  public:
    // Through the intro and the unfolding of the main menu.
    Script& toMainMenu() { return frames(160); }
    Script& frames(int n) {
        text << "frames " << n << "\n";
        return *this;
    }
    // A tap and two frames more, in which the change it made takes effect.
    Script& tap(Spot s, int settle = 2) {
        text << "tap " << s.x << " " << s.y << "\n";
        return frames(settle);
    }
    Script& shot(const std::string& name) {
        text << "shot " << name << "\n";
        return *this;
    }
    Script& line(const std::string& raw) {
        text << raw << "\n";
        return *this;
    }
    // The name typed letter by letter, then "Ок".
    Script& typeName(const std::string& name) {
        for (char c : name)
            tap(letterKey(c), 1);
        return tap(NameOk);
    }
    // A key pressed for one frame and released, frame for frame as `tap`
    // touches and lifts the stylus, then `settle` frames more.
    Script& key(int code, int settle = 2) {
        text << "key " << code << "\nframes 1\nkeyup " << code << "\nframes 1\n";
        return frames(settle);
    }
    // The name typed on the keyboard, then Return ("Ок").
    Script& typeNameByKeys(const std::string& name) {
        for (char c : name)
            key(c, 1);
        return key(13);
    }
    // Answers with the letter 0..3 and waits out the eleven reveal frames.
    Script& answer(int letter) { return tap(Answer[letter], 16); }
    [[nodiscard]] std::string str() const { return text.str(); }

  private:
    std::ostringstream text;
};

// ---- The settings file ---------------------------------------------------

inline constexpr size_t SettingsSize = 228;

struct Player {
    std::string name;
    int32_t winnings = 0;
    int32_t games = 0;
};

inline int32_t readInt(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 |
                                uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24);
}
inline void writeInt(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// A settings file: sound on, the players given by slot, currentPlayer.
inline std::vector<uint8_t> settingsWith(const std::vector<std::pair<int, Player>>& players,
                                         int currentPlayer = 0, uint8_t soundOn = 1) {
    std::vector<uint8_t> b(SettingsSize, 0);
    b[0] = soundOn;
    b[12] = static_cast<uint8_t>(currentPlayer);
    for (const auto& [slot, p] : players) {
        const size_t at = 16 + 20 * static_cast<size_t>(slot);
        for (size_t i = 0; i < p.name.size() && i < 11; ++i)
            b[at + i] = static_cast<uint8_t>(p.name[i]);
        writeInt(b, at + 12, p.winnings);
        writeInt(b, at + 16, p.games);
    }
    return b;
}

inline Player playerIn(const std::vector<uint8_t>& b, int slot) {
    const size_t at = 16 + 20 * static_cast<size_t>(slot);
    Player p;
    for (size_t i = 0; i < 12 && b[at + i] != 0; ++i)
        p.name += static_cast<char>(b[at + i]);
    p.winnings = readInt(b, at + 12);
    p.games = readInt(b, at + 16);
    return p;
}

// ---- A run -----------------------------------------------------------------

struct Result {
    int exitCode = -1;
    std::string trace;
    std::vector<uint8_t> settings; // empty when no file was written

    // How many trace lines are exactly `line`.
    [[nodiscard]] int count(const std::string& wanted) const {
        std::istringstream in(trace);
        int n = 0;
        for (std::string l; std::getline(in, l);)
            n += l == wanted;
        return n;
    }
    [[nodiscard]] int sounds(int resourceId) const {
        return count("sound " + std::to_string(resourceId));
    }
    // The AppState of every frame, in order.
    [[nodiscard]] std::vector<int> states() const {
        std::vector<int> out;
        std::istringstream in(trace);
        for (std::string l; std::getline(in, l);) {
            int frame = 0, state = 0;
            if (std::sscanf(l.c_str(), "frame %d state %d", &frame, &state) == 2)
                out.push_back(state);
        }
        return out;
    }
    [[nodiscard]] int lastState() const {
        const std::vector<int> s = states();
        return s.empty() ? -1 : s.back();
    }
    // How many times the trace enters `state` from another one.
    [[nodiscard]] int entries(int state) const {
        int n = 0, previous = -1;
        for (int s : states()) {
            n += s == state && previous != state;
            previous = s;
        }
        return n;
    }
    [[nodiscard]] Player player(int slot) const { return playerIn(settings, slot); }
};

inline std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A temporary program folder with the question file of tests/data/game/ and
// a home folder for the settings file; both removed with the object.
class Sandbox {
  public:
    explicit Sandbox(const std::string& questionFile) {
        fs::create_directories(root / "program");
        fs::create_directories(root / "home");
        fs::create_directories(root / "shots");
        if (!questionFile.empty())
            fs::copy_file(fs::path(TESSALY_TEST_DATA) / "game" / questionFile,
                          root / "program" / "question.txt");
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    [[nodiscard]] fs::path settingsPath() const { return root / "home" / "Tessaly_def.ini"; }
    [[nodiscard]] fs::path seenPath() const { return root / "home" / "Tessaly_seen.dat"; }
    [[nodiscard]] fs::path shotPath(const std::string& name) const {
        return root / "shots" / (name + ".bmp");
    }
    void writeSettings(const std::vector<uint8_t>& bytes) const {
        writeFile(settingsPath(), std::string(bytes.begin(), bytes.end()));
    }

    // Runs the script; `options` are further options of the command line.
    Result run(const Script& script, const std::string& options = "") const {
        const fs::path scriptPath = root / "script.txt";
        const fs::path tracePath = root / "trace.txt";
        writeFile(scriptPath, script.str());
        const std::string command =
            std::string("\"") + TESSALY_BINARY + "\" --script \"" + scriptPath.string() +
            "\" --trace --home \"" + (root / "home").string() + "\" --program-dir \"" +
            (root / "program").string() + "\" --shots \"" + (root / "shots").string() + "\" " +
            options + " > \"" + tracePath.string() + "\" 2>&1";
        Result result;
        const int status = std::system(command.c_str());
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::vector<uint8_t> trace = readFile(tracePath);
        result.trace.assign(trace.begin(), trace.end());
        result.settings = readFile(settingsPath());
        return result;
    }

  private:
    TempFolder dir; // per test and process: two runs at once never meet
    const fs::path root = dir.path();
};

// ---- Shots -----------------------------------------------------------------

// The 16-bit pixels of a shot (320 x 240, top row first); empty if unreadable.
inline std::vector<uint16_t> shotPixels(const fs::path& path) {
    const std::vector<uint8_t> b = readFile(path);
    if (b.size() < 54)
        return {};
    const uint32_t offset = static_cast<uint32_t>(readInt(b, 10));
    const int32_t width = readInt(b, 18);
    const int32_t height = readInt(b, 22);
    const int32_t rows = height < 0 ? -height : height;
    const size_t stride = (static_cast<size_t>(width) * 2 + 3) / 4 * 4;
    if (width != 320 || rows != 240 || b.size() < offset + stride * rows)
        return {};
    std::vector<uint16_t> out(320 * 240);
    for (int y = 0; y < 240; ++y) {
        const int fileRow = height < 0 ? y : 239 - y;
        const size_t at = offset + stride * static_cast<size_t>(fileRow);
        for (int x = 0; x < 320; ++x)
            out[static_cast<size_t>(y) * 320 + x] =
                static_cast<uint16_t>(b[at + 2 * x] | b[at + 2 * x + 1] << 8);
    }
    return out;
}

// True when the two shots agree on every pixel of the rectangle.
inline bool sameArea(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int left,
                     int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a[static_cast<size_t>(y) * 320 + x] != b[static_cast<size_t>(y) * 320 + x])
                return false;
    return true;
}

} // namespace e2e
