// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Question files as today's editors save them. The game keeps its texts in
// Windows-1251; a file in UTF-8 or UTF-16 is turned into Windows-1251 as it
// is loaded.
namespace quiz {

enum class TextEncoding { Windows1251, Utf8, Utf16LE, Utf16BE };

// How a question file is written: a UTF-16 byte-order mark (FF FE or FE FF)
// makes it UTF-16; otherwise a file that is valid UTF-8 (with or without
// its mark EF BB BF) and holds a byte above 127 is UTF-8; anything else,
// plain ASCII included, is Windows-1251.
[[nodiscard]] TextEncoding DetectTextEncoding(std::string_view bytes);

// The Windows-1251 byte of a Unicode character, '?' for one that has no
// place there.
[[nodiscard]] char ToWindows1251(uint32_t codePoint);

// Turns the file's bytes into Windows-1251 in place (no text grows: every
// character of UTF-8 or UTF-16 takes at least one byte there) and returns
// the new length. The byte-order mark goes; a character with no place in
// Windows-1251, a surrogate pair included, becomes one '?', and so does each
// broken UTF-16 unit (a lone surrogate, an odd last byte). A Windows-1251
// file is left as it is.
size_t ConvertToWindows1251(char* bytes, size_t size);

} // namespace quiz
