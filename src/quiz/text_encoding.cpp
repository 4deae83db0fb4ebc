// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/text_encoding.h"

#include "platform/windows1251.h"

#include <cstring>

namespace quiz {
namespace {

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

// Where the decoded characters go: the output, the line and column of each
// (for the issues) and the issues themselves.
class Output {
  public:
    Output(char* destination, std::vector<EncodingIssue>* found)
        : out(destination), issues(found) {}

    void put(uint32_t codePoint) {
        const char byte = ToWindows1251(codePoint);
        if (byte == '?' && codePoint != '?')
            note(EncodingIssue::Kind::NoPlace, codePoint);
        emit(byte);
    }
    void putMalformed(uint32_t value) {
        note(EncodingIssue::Kind::Malformed, value);
        emit(static_cast<char>(Replacement));
    }
    [[nodiscard]] size_t size() const { return length; }

  private:
    void emit(char byte) {
        out[length++] = byte;
        if (byte == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    void note(EncodingIssue::Kind kind, uint32_t value) {
        if (issues != nullptr)
            issues->push_back(EncodingIssue{kind, line, column, value});
    }

    char* out;
    std::vector<EncodingIssue>* issues;
    size_t length = 0;
    int32_t line = 1;
    int32_t column = 1;
};

size_t Utf8ToWindows1251(const char* in, size_t size, Output& output) {
    const std::string_view text(in, size);
    size_t pos = HasUtf8Mark(text) ? 3 : 0;
    uint32_t codePoint = 0;
    while (pos < size) {
        if (DecodeUtf8(text, pos, codePoint)) {
            output.put(codePoint);
        } else {
            output.putMalformed(static_cast<unsigned char>(in[pos]));
            ++pos; // the next byte may start a good sequence
        }
    }
    return output.size();
}

size_t Utf16ToWindows1251(const char* in, size_t size, bool littleEndian, Output& output) {
    auto unitAt = [&](size_t at) {
        const auto first = static_cast<unsigned char>(in[at]);
        const auto second = static_cast<unsigned char>(in[at + 1]);
        return littleEndian ? static_cast<uint32_t>(first | second << 8)
                            : static_cast<uint32_t>(first << 8 | second);
    };
    size_t pos = 2; // after the mark
    while (pos + 1 < size) {
        const uint32_t unit = unitAt(pos);
        pos += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < size) {
            const uint32_t low = unitAt(pos);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                pos += 2; // a pair: a character beyond the code page
                output.put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            output.putMalformed(unit);
        else
            output.put(unit);
    }
    if (pos < size)
        output.putMalformed(static_cast<unsigned char>(in[pos])); // an odd last byte
    return output.size();
}

} // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.size() >= 2) {
        if (bytes[0] == '\xFF' && bytes[1] == '\xFE')
            return TextEncoding::Utf16LE;
        if (bytes[0] == '\xFE' && bytes[1] == '\xFF')
            return TextEncoding::Utf16BE;
    }
    if (HasUtf8Mark(bytes))
        return TextEncoding::Utf8;
    size_t valid = 0;     // multi-byte sequences that decode
    size_t malformed = 0; // bytes that start no sequence
    uint32_t codePoint = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        const bool high = static_cast<unsigned char>(bytes[pos]) > 127;
        if (DecodeUtf8(bytes, pos, codePoint)) {
            valid += high ? 1 : 0;
        } else {
            ++malformed;
            ++pos;
        }
    }
    return (valid > 0 && 16 * malformed <= valid) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

char ToWindows1251(uint32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<char>(0xC0 + (codePoint - 0x0410));
    for (uint32_t i = 0; i < 64; ++i)
        if (platform::Windows1251UpperHalf[i] != 0 &&
            platform::Windows1251UpperHalf[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return static_cast<char>(Replacement);
}

uint32_t FromWindows1251(unsigned char byte) {
    const uint32_t codePoint = platform::Windows1251CodePoint(byte);
    return codePoint != 0 ? codePoint : 0xFFFD;
}

void AppendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    const int tail = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    const uint32_t lead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[tail] | codePoint >> (6 * tail));
    for (int i = tail - 1; i >= 0; --i)
        out += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

size_t DecodeToWindows1251(const char* in, size_t size, char* out,
                           std::vector<EncodingIssue>* issues) {
    Output output(out, issues);
    switch (DetectTextEncoding(std::string_view(in, size))) {
    case TextEncoding::Utf8:
        return Utf8ToWindows1251(in, size, output);
    case TextEncoding::Utf16LE:
        return Utf16ToWindows1251(in, size, true, output);
    case TextEncoding::Utf16BE:
        return Utf16ToWindows1251(in, size, false, output);
    case TextEncoding::Windows1251:
        break;
    }
    if (out != in && size > 0)
        std::memmove(out, in, size);
    return size;
}

size_t ConvertToWindows1251(char* bytes, size_t size) {
    return DecodeToWindows1251(bytes, size, bytes, nullptr);
}

} // namespace quiz
