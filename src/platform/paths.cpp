// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/paths.h"

#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path programDir;
fs::path homeDir;
fs::path questionFile;
bool homeChecked = false;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Splits off the next component after `pos` (skipping separators).
std::string_view NextComponent(std::string_view path, size_t& pos) {
    while (pos < path.size() && IsSeparator(path[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < path.size() && !IsSeparator(path[pos]))
        ++pos;
    return path.substr(start, pos - start);
}

bool SafeComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find(':') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

void SetProgramDir(const fs::path& dir) {
    programDir = dir;
}

void SetHomeDir(const fs::path& dir) {
    homeDir = dir;
    homeChecked = false;
}

const fs::path& ProgramDir() {
    if (programDir.empty()) {
        programDir = SystemProgramDir();
        if (programDir.empty())
            programDir = ".";
    }
    return programDir;
}

void SetQuestionFile(const fs::path& file) {
    questionFile = file;
}

fs::path QuestionFile() {
    if (!questionFile.empty())
        return questionFile;
    const fs::path beside = ProgramDir() / "question.txt";
    // Installed: /usr/games/ with /usr/share/games/tessaly/ (Debian's games),
    // or bin/ with share/tessaly/ (make install).
    const fs::path share = ProgramDir() / ".." / "share";
    std::error_code error;
    if (fs::exists(beside, error))
        return beside;
    for (const fs::path& installed :
         {share / "games" / "tessaly" / "question.txt", share / "tessaly" / "question.txt"}) {
        if (fs::exists(installed, error))
            return installed;
    }
    return beside;
}

const fs::path& HomeDir() {
    if (homeDir.empty())
        homeDir = SystemHomeDir();
    if (homeDir.empty())
        homeDir = ".";
    if (!homeChecked) {
        std::error_code error;
        fs::create_directories(homeDir, error);
        homeChecked = true;
    }
    return homeDir;
}

bool ResolveDevicePath(std::string_view devicePath, fs::path& out) {
    if (devicePath.empty() || !IsSeparator(devicePath[0]))
        return false;
    size_t pos = 0;
    std::string_view first = NextComponent(devicePath, pos);
    const bool inHome = EqualsIgnoringCase(first, "My Documents");
    fs::path result = inHome ? HomeDir() : ProgramDir();
    if (inHome)
        first = NextComponent(devicePath, pos);
    if (!SafeComponent(first))
        return false;
    for (std::string_view part = first; !part.empty(); part = NextComponent(devicePath, pos)) {
        if (!SafeComponent(part))
            return false;
        result /= fs::path(part);
    }
    out = std::move(result);
    return true;
}

} // namespace platform
