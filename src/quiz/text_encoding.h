// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Question files as today's editors save them. The game keeps its texts in
// Windows-1251; a file in UTF-8 or UTF-16 is turned into Windows-1251 as it
// is loaded.
namespace quiz {

enum class TextEncoding { Windows1251, Utf8, Utf16LE, Utf16BE };

// How a question file is written: a UTF-16 byte-order mark (FF FE or FE FF)
// makes it UTF-16; the UTF-8 mark (EF BB BF) makes it UTF-8 even when a
// byte further on is malformed. Without a mark the file is UTF-8 when it
// holds valid multi-byte sequences and at most one malformed byte for every
// sixteen of them (an editor's slip, a cut paste), Windows-1251 otherwise:
// real Windows-1251 text is almost never valid UTF-8 (a lead byte such as
// "Р" is followed by another letter, not by a continuation byte). Plain
// ASCII is Windows-1251 (it reads the same either way).
[[nodiscard]] TextEncoding DetectTextEncoding(std::string_view bytes);

// The Windows-1251 byte of a Unicode character, '?' for one that has no
// place there.
[[nodiscard]] char ToWindows1251(uint32_t codePoint);

// The Unicode character of a Windows-1251 byte (U+FFFD for 0x98, the one
// byte the code page leaves unused).
[[nodiscard]] uint32_t FromWindows1251(unsigned char byte);

// Appends the UTF-8 bytes of a Unicode character.
void AppendUtf8(std::string& out, uint32_t codePoint);

// A place where the text could not be kept as it was written, found while
// turning it into Windows-1251. Lines and columns count from 1, columns in
// characters of the line.
struct EncodingIssue {
    enum class Kind {
        Malformed, // a byte of a UTF-8 or UTF-16 file that is no character: value is the byte or
                   // unit
        NoPlace,   // a character Windows-1251 has no place for: value is its code point
    };
    Kind kind;
    int32_t line;
    int32_t column;
    uint32_t value;
};

// Turns `size` bytes of a question file into Windows-1251 at `out` (which
// may be `in` itself: no text grows, every character of UTF-8 or UTF-16
// takes at least one byte there) and returns the new length. The byte-order
// mark goes; a character with no place in Windows-1251, a surrogate pair
// included, becomes one '?', and so does each malformed UTF-8 byte and each
// broken UTF-16 unit (a lone surrogate, an odd last byte). A Windows-1251
// file is copied as it is. Each such place is added to `issues` when given.
size_t DecodeToWindows1251(const char* in, size_t size, char* out,
                           std::vector<EncodingIssue>* issues = nullptr);

// DecodeToWindows1251 in place, without the issues.
size_t ConvertToWindows1251(char* bytes, size_t size);

} // namespace quiz
