// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/text_encoding.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using quiz::TextEncoding;

std::string Converted(std::string bytes) {
    bytes.resize(quiz::ConvertToWindows1251(bytes.data(), bytes.size()));
    return bytes;
}

TEST(TextEncoding, DetectsByMarkThenByValidUtf8) {
    struct Case {
        std::string bytes;
        TextEncoding expected;
    };
    const Case cases[] = {
        {"", TextEncoding::Windows1251},
        {"plain ASCII [1]", TextEncoding::Windows1251},
        {"\xCC\xEE\xF1\xEA\xE2\xE0", TextEncoding::Windows1251}, // "Москва" in 1251
        {"\xD0\x9C\xD0\xBE", TextEncoding::Utf8},                // "Мо"
        {"\xEF\xBB\xBF"
         "abc",
         TextEncoding::Utf8}, // the mark alone
        {"\xFF\xFE"
         "a\0",
         TextEncoding::Utf16LE},
        {"\xFE\xFF\0a", TextEncoding::Utf16BE},
        {"\xD0", TextEncoding::Windows1251},             // cut sequence
        {"\xC0\x80", TextEncoding::Windows1251},         // over-long NUL
        {"\xED\xA0\x80", TextEncoding::Windows1251},     // a surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Windows1251}, // above U+10FFFF
        {"\xD0\x9C\xE0", TextEncoding::Windows1251},     // valid, then 1251 "а"
    };
    for (const Case& c : cases)
        EXPECT_EQ(quiz::DetectTextEncoding(c.bytes), c.expected) << c.bytes;
}

TEST(TextEncoding, EveryWindows1251CharacterComesBackFromUnicode) {
    // Unicode of a few bytes of each range: ASCII, the upper half, А to я.
    struct Case {
        uint32_t codePoint;
        unsigned char byte;
    };
    const Case cases[] = {{'A', 'A'},     {0x0410, 0xC0}, {0x044F, 0xFF}, {0x0401, 0xA8},
                          {0x0451, 0xB8}, {0x2116, 0xB9}, {0x00AB, 0xAB}, {0x20AC, 0x88},
                          {0x2014, 0x97}, {0x0402, 0x80}, {0x045F, 0x9F}, {0x00A0, 0xA0}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<unsigned char>(quiz::ToWindows1251(c.codePoint)), c.byte)
            << std::hex << c.codePoint;
    for (uint32_t missing : {0x00E9u, 0x4E2Du, 0x1F600u, 0xFFFDu, 0xD800u})
        EXPECT_EQ(quiz::ToWindows1251(missing), '?') << std::hex << missing;
}

TEST(TextEncoding, ConvertsInPlace) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"\xCC\xEE\xF1\xEA\xE2\xE0 1", "\xCC\xEE\xF1\xEA\xE2\xE0 1"}, // 1251 stays
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 1", "\xCC\xEE\xF1\xEA\xE2\xE0 1"},
        {"\xEF\xBB\xBF\xD0\x81\xD1\x91", "\xA8\xB8"},    // mark, "Ёё"
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", "?t? ?"}, // no place: '?'
        {std::string("\xFF\xFE\x1C\x04\x3E\x04 \0", 8), "\xCC\xEE "},
        {std::string("\xFE\xFF\x04\x1C\x04\x3E\0 ", 8), "\xCC\xEE "},
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE!\0", 8), "?!"}, // a pair: one '?'
        {std::string("\xFF\xFE\x00\xDC"
                     "a\0"
                     "b",
                     7),
         "?a?"}, // lone low, odd byte
        {std::string("\xFF\xFE", 2), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Converted(c.bytes), c.expected) << c.bytes;
}

} // namespace
