// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// The program's own file name as a device path. Its folder, "\", is the
// program's folder (ProgramDir()), so a name placed after the last backslash
// lands beside the program.
inline constexpr const char16_t* ProgramFileName() {
    return u"\\tessaly.exe";
}

} // namespace platform
