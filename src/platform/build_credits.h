// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// The last line of the credits: the libraries this build of the program is
// built on, Windows-1251 bytes. One definition per build: the native program
// (desktop/), the browser's (web/).
[[nodiscard]] const char* BuiltOnCredits();

} // namespace platform
