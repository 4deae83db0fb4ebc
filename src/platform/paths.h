// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string_view>

// The two folders the game's files live in: the program's own folder (it
// holds question.txt) and the folder that stands in for the device's
// "\My Documents" (it holds the settings file).
namespace platform {

// Set from --program-dir and --home before anything reads a file.
void SetProgramDir(const std::filesystem::path& dir);
void SetHomeDir(const std::filesystem::path& dir);

// The program's folder: the one set, else the folder of the executable,
// else the working folder.
[[nodiscard]] const std::filesystem::path& ProgramDir();

// The question file: the one set (--questions), else "question.txt" in the
// program's folder, else "../share/games/tessaly/question.txt" (the Debian
// package's) or "../share/tessaly/question.txt" (make install's) from there;
// the first of these when none exists.
void SetQuestionFile(const std::filesystem::path& file);
[[nodiscard]] std::filesystem::path QuestionFile();

// The "\My Documents" folder: the one set, else the game's per-user data
// folder (e.g. ~/.local/share/Tessaly/). Created when missing (failures are
// silent: the file that needs it then fails to open or to save).
[[nodiscard]] const std::filesystem::path& HomeDir();

// The system's own answers, one per backend (the desktop asks SDL, the
// browser names its own folders); empty when the system has none.
[[nodiscard]] std::filesystem::path SystemProgramDir(); // the executable's folder
[[nodiscard]] std::filesystem::path SystemHomeDir();    // the game's per-user data folder

// Turns a device path into a path on this machine:
//   "\My Documents\NAME" -> HomeDir()/NAME   (the folder name in any letter case)
//   "\NAME"              -> ProgramDir()/NAME
// Separators may be '\' or '/'. False (and `out` untouched) for anything
// that is not a device path or could leave its folder: no leading
// separator, an empty name, a component "." or "..", a ':' or a NUL byte.
[[nodiscard]] bool ResolveDevicePath(std::string_view devicePath, std::filesystem::path& out);

} // namespace platform
