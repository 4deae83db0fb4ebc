// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/text_encoding.h"

namespace quiz {
namespace {

// Unicode of the Windows-1251 bytes 0x80 to 0xBF (0 where the code page
// leaves a byte unused). 0xC0 to 0xFF are U+0410 to U+044F, А to я.
// clang-format off
constexpr uint16_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// clang-format on

constexpr uint32_t Replacement = '?';

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one UTF-8 character at `pos`, strictly: no over-long form, no
// surrogate, nothing above U+10FFFF. False for a malformed sequence.
bool DecodeUtf8(std::string_view s, size_t& pos, uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    }
    size_t length = 0;
    uint32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return false;
    }
    if (s.size() - pos < length)
        return false;
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if (!IsContinuation(c))
            return false;
        codePoint = codePoint << 6 | (c & 0x3Fu);
    }
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    pos += length;
    return true;
}

bool HasUtf8Mark(std::string_view s) {
    return s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF";
}

size_t Utf8ToWindows1251(char* bytes, size_t size) {
    const std::string_view text(bytes, size);
    size_t pos = HasUtf8Mark(text) ? 3 : 0;
    size_t out = 0;
    uint32_t codePoint = 0;
    while (pos < size) {
        // The text was checked whole: every sequence decodes.
        if (!DecodeUtf8(text, pos, codePoint))
            break;
        bytes[out++] = ToWindows1251(codePoint);
    }
    return out;
}

size_t Utf16ToWindows1251(char* bytes, size_t size, bool littleEndian) {
    auto unitAt = [&](size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return littleEndian ? static_cast<uint32_t>(first | second << 8)
                            : static_cast<uint32_t>(first << 8 | second);
    };
    size_t pos = 2; // after the mark
    size_t out = 0;
    while (pos + 1 < size) {
        const uint32_t unit = unitAt(pos);
        pos += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < size) {
            const uint32_t low = unitAt(pos);
            if (low >= 0xDC00 && low <= 0xDFFF)
                pos += 2; // a pair: a character beyond the code page
        }
        bytes[out++] = ToWindows1251(unit);
    }
    if (pos < size)
        bytes[out++] = static_cast<char>(Replacement); // an odd last byte
    return out;
}

} // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.size() >= 2) {
        if (bytes[0] == '\xFF' && bytes[1] == '\xFE')
            return TextEncoding::Utf16LE;
        if (bytes[0] == '\xFE' && bytes[1] == '\xFF')
            return TextEncoding::Utf16BE;
    }
    bool high = false;
    uint32_t codePoint = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        high = high || static_cast<unsigned char>(bytes[pos]) > 127;
        if (!DecodeUtf8(bytes, pos, codePoint))
            return TextEncoding::Windows1251;
    }
    return high ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

char ToWindows1251(uint32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<char>(0xC0 + (codePoint - 0x0410));
    for (uint32_t i = 0; i < 64; ++i)
        if (UpperHalf[i] != 0 && UpperHalf[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return static_cast<char>(Replacement);
}

size_t ConvertToWindows1251(char* bytes, size_t size) {
    switch (DetectTextEncoding(std::string_view(bytes, size))) {
    case TextEncoding::Utf8:
        return Utf8ToWindows1251(bytes, size);
    case TextEncoding::Utf16LE:
        return Utf16ToWindows1251(bytes, size, true);
    case TextEncoding::Utf16BE:
        return Utf16ToWindows1251(bytes, size, false);
    case TextEncoding::Windows1251:
        break;
    }
    return size;
}

} // namespace quiz
