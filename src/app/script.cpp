// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/script.h"

#include <array>
#include <charconv>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

enum class Args { None, Count, Point, Code, Millis, Name, Words };

struct Verb {
    std::string_view word;
    Kind kind;
    Args args;
};

constexpr std::array<Verb, 13> Verbs{{
    {"frames", Kind::Frames, Args::Count},
    {"tap", Kind::Tap, Args::Point},
    {"down", Kind::Down, Args::Point},
    {"move", Kind::Move, Args::Point},
    {"up", Kind::Up, Args::Point},
    {"key", Kind::Key, Args::Code},
    {"keyup", Kind::KeyUp, Args::Code},
    {"deactivate", Kind::Deactivate, Args::None},
    {"activate", Kind::Activate, Args::None},
    {"close", Kind::Close, Args::None},
    {"shot", Kind::Shot, Args::Name},
    {"tick", Kind::Tick, Args::Millis},
    {"press", Kind::Press, Args::Words},
}};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool Number(std::string_view word, int64_t low, int64_t high, int64_t& out) {
    auto [rest, fault] = std::from_chars(word.data(), word.data() + word.size(), out);
    return fault == std::errc() && rest == word.data() + word.size() && out >= low && out <= high;
}

// Fills the command's arguments from words[1...]; false when they do not fit.
bool ParseArgs(Args args, const std::vector<std::string_view>& words, ScriptCommand& command) {
    size_t count = words.size() - 1;
    switch (args) {
    case Args::None:
        return count == 0;
    case Args::Count:
        return count == 1 && Number(words[1], 0, 10'000'000, command.a);
    case Args::Point:
        return count == 2 && Number(words[1], 0, 319, command.a) &&
               Number(words[2], 0, 239, command.b);
    case Args::Code:
        return count == 1 && Number(words[1], 0, 65535, command.a);
    case Args::Millis:
        return count == 1 && Number(words[1], 0, 0xFFFFFFFFll, command.a);
    case Args::Name:
        if (count != 1 || !IsPlainFileName(words[1]))
            return false;
        command.name = std::string(words[1]);
        return true;
    case Args::Words:
        // The words after the verb, one blank between them.
        for (size_t i = 1; i < words.size(); ++i) {
            if (i > 1)
                command.name.push_back(' ');
            command.name.append(words[i]);
        }
        return count >= 1;
    }
    return false;
}

} // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

bool ParseScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
    int32_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        std::string_view content = line.substr(0, line.find('#'));
        std::vector<std::string_view> words = Words(content);
        if (words.empty())
            continue;
        const Verb* verb = nullptr;
        for (const Verb& candidate : Verbs) {
            if (candidate.word == words[0])
                verb = &candidate;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (verb != nullptr) {
            command.kind = verb->kind;
            if (ParseArgs(verb->args, words, command)) {
                out.push_back(std::move(command));
                continue;
            }
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        error = "line " + std::to_string(lineNumber) + ": malformed: " + std::string(line);
        return false;
    }
    return true;
}

} // namespace app
