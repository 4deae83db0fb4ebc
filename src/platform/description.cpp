// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/description.h"

#include "platform/windows1251.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Windows-1251 capitals: A-Z, А-Я and Ё.
bool IsCapital(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF) || byte == 0xA8;
}

bool IsPunctuation(unsigned char byte) {
    return byte < 0x80 && std::ispunct(byte) != 0;
}

// The byte's code point, '?' for the one byte the code page leaves unused.
uint32_t CodePointOf(unsigned char byte) {
    const uint32_t c = Windows1251CodePoint(byte);
    return c != 0 ? c : '?';
}

// Writes the UTF-8 form of a code point below U+10000; false when it does
// not fit.
bool PutUtf8(Description& d, uint32_t c) {
    const int need = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (d.used + need > Description::TextBytes)
        return false;
    char* out = d.text + d.used;
    if (need == 1) {
        out[0] = static_cast<char>(c);
    } else if (need == 2) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out[0] = static_cast<char>(0xE0 | c >> 12);
        out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    d.used += need;
    return true;
}

} // namespace

const char* SayStateWord(SayState state) {
    switch (state) {
    case SayState::Live:
        return "";
    case SayState::Disabled:
        return "недоступно";
    case SayState::Used:
        return "использована";
    case SayState::Removed:
        return "убран";
    case SayState::On:
        return "включён";
    case SayState::Off:
        return "выключен";
    case SayState::Selected:
        return "выбран";
    }
    return "";
}

const char* KeyName(uint16_t code, char* out) {
    const char* named = nullptr;
    switch (code) {
    case 0:
        named = "";
        break;
    case 8:
        named = "Backspace";
        break;
    case 13:
        named = "Enter";
        break;
    case 27:
        named = "Escape";
        break;
    case 36:
        named = "Home";
        break;
    case 46:
        named = "Delete";
        break;
    case 112:
        named = "F1";
        break;
    default:
        break;
    }
    if (named != nullptr)
        std::snprintf(out, 12, "%s", named);
    else if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        std::snprintf(out, 12, "%c", static_cast<char>(code));
    else
        std::snprintf(out, 12, "%u", static_cast<unsigned>(code));
    return out;
}

const char* SayKindWord(SayKind kind) {
    switch (kind) {
    case SayKind::Screen:
        return "screen";
    case SayKind::Box:
        return "box";
    case SayKind::Text:
        return "text";
    case SayKind::Button:
        return "button";
    case SayKind::Key:
        return "key";
    case SayKind::Event:
        return "event";
    case SayKind::Alert:
        return "alert";
    }
    return "text";
}

namespace {

// The state word said after a widget's name, "" for none.
const char* StateWordOf(const SayLine& line) {
    const bool widget = line.kind == SayKind::Button || line.kind == SayKind::Key;
    return widget ? SayStateWord(line.state) : "";
}

} // namespace

int SpokenLine(const Description& d, const SayLine& line, char* out, size_t size) {
    const std::string_view text = d.Text(line);
    const char* word = StateWordOf(line);
    return std::snprintf(out, size, *word != '\0' ? "%.*s, %s" : "%.*s%s",
                         static_cast<int>(text.size()), text.data(), word);
}

// The order lines are spoken in: what happened, the title, the texts, then
// the screen's own widgets before the lifelines and the top bar.
int SpeechRank(const SayLine& l) {
    switch (l.kind) {
    case SayKind::Alert:
    case SayKind::Event:
        return 0;
    case SayKind::Screen:
    case SayKind::Box:
        return 1;
    case SayKind::Text:
        return 2;
    case SayKind::Button:
    case SayKind::Key:
        break;
    }
    return 3 + static_cast<int>(l.group);
}

// The key of a button after its name (", R"), for a player without the
// picture; none where the name says it already (an answer's "A: ").
int KeyHint(const Description& d, const SayLine& l, char* out, size_t size) {
    if (l.kind != SayKind::Button || l.key == 0 || size == 0)
        return 0;
    const std::string_view text = d.Text(l);
    for (const uint16_t key : {l.key, l.altKey}) {
        if (key != 0 && text.size() >= 2 && text[1] == ':' &&
            static_cast<unsigned char>(text[0]) == key)
            return 0;
    }
    char name[12];
    return std::snprintf(out, size, ", %s", KeyName(l.key, name));
}

size_t ComposeSpeech(const Description& d, char* out, size_t size, bool& cut) {
    cut = d.newScreen;
    if (size == 0)
        return 0;
    size_t used = 0;
    out[0] = '\0';
    constexpr int LastRank = 3 + static_cast<int>(SayGroup::Bar);
    for (int rank = 0; rank <= LastRank; ++rank) {
        for (int i = 0; i < d.count; ++i) {
            const SayLine& l = d.lines[i];
            if ((!d.newScreen && !l.fresh) || l.kind == SayKind::Key || SpeechRank(l) != rank)
                continue;
            cut = cut || l.kind == SayKind::Alert;
            if (l.length == 0)
                continue;
            // A pause between lines: a full stop unless the line ends its own way.
            const char last = used > 0 ? out[used - 1] : '\0';
            const char* gap = used == 0 ? "" : std::strchr(".!?:", last) != nullptr ? " " : ". ";
            int n = std::snprintf(out + used, size - used, "%s", gap);
            if (n < 0)
                break;
            used = std::min(size - 1, used + static_cast<size_t>(n));
            n = SpokenLine(d, l, out + used, size - used);
            if (n < 0)
                break;
            used = std::min(size - 1, used + static_cast<size_t>(n));
            n = KeyHint(d, l, out + used, size - used);
            if (n < 0)
                break;
            used = std::min(size - 1, used + static_cast<size_t>(n));
        }
    }
    return used;
}

void PrintSayLines(const Description& d, std::FILE* out) {
    for (int i = 0; i < d.count; ++i) {
        const SayLine& l = d.lines[i];
        if (!d.newScreen && !l.fresh)
            continue;
        const std::string_view text = d.Text(l);
        const char* word = StateWordOf(l);
        std::fprintf(out, "say %s %.*s%s%s\n", SayKindWord(l.kind), static_cast<int>(text.size()),
                     text.data(), *word != '\0' ? ", " : "", word);
    }
}

bool AppendWindows1251(Description& d, SayLine line, std::string_view cp1251) {
    if (d.count >= Description::MaxLines)
        return false;
    const int start = d.used;
    bool blank = true;      // at the start, and after a blank or a line break
    bool lineBreak = false; // the blanks pending hold a line break
    unsigned char last = 0; // the last character written
    for (const char ch : cp1251) {
        const auto byte = static_cast<unsigned char>(ch);
        // '_' is the question file's blank, and the font draws it as one.
        const bool space =
            byte == ' ' || byte == '_' || byte == '\n' || byte == '\r' || byte == '\t';
        if (space) {
            lineBreak = lineBreak || byte == '\n';
            blank = true;
            continue;
        }
        if (blank && d.used > start) {
            // A line that ends without a stop before one that begins with a
            // capital is a sentence of its own ("Хм" / "Ваш друг ..."): said
            // with a pause.
            const bool stop = lineBreak && !IsPunctuation(last) && IsCapital(byte);
            if ((stop && !PutUtf8(d, '.')) || !PutUtf8(d, ' '))
                break;
        }
        if (!PutUtf8(d, CodePointOf(byte)))
            break;
        blank = false;
        lineBreak = false;
        last = byte;
    }
    if (d.used > start && d.text[d.used - 1] == ' ')
        --d.used; // no blank at the end
    line.at = static_cast<uint16_t>(start);
    line.length = static_cast<uint16_t>(d.used - start);
    d.lines[d.count++] = line;
    return true;
}

} // namespace platform
