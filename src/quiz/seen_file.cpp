// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/seen_file.h"

#include <algorithm>
#include <cstring>

namespace quiz {
namespace {

constexpr uint8_t Magic[8] = {'T', 'S', 'L', 'Y', 'S', 'E', 'E', 'N'};

uint64_t checksum(std::span<const uint8_t> bytes) {
    uint64_t hash = 0xCBF29CE484222325u; // 64-bit FNV-1a
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001B3u;
    return hash;
}

class Writer {
  public:
    explicit Writer(std::span<uint8_t> to) : out(to) {}
    void bytes(const void* from, size_t n) {
        std::memcpy(out.data() + at, from, n);
        at += n;
    }
    void number(uint64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            out[at++] = static_cast<uint8_t>(value >> (8 * i));
    }
    [[nodiscard]] size_t size() const { return at; }
    [[nodiscard]] std::span<const uint8_t> written() const { return out.first(at); }

  private:
    std::span<uint8_t> out;
    size_t at = 0;
};

// Reads forward; every read past the end fails and leaves the reader failed.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> from) : in(from) {}
    bool bytes(void* to, size_t n) {
        if (n > in.size() - at)
            return false;
        std::memcpy(to, in.data() + at, n);
        at += n;
        return true;
    }
    bool number(uint64_t& value, size_t width) {
        if (width > in.size() - at)
            return false;
        value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= uint64_t{in[at++]} << (8 * i);
        return true;
    }
    [[nodiscard]] bool atEnd() const { return at == in.size(); }

  private:
    std::span<const uint8_t> in;
    size_t at = 0;
};

// A name field as written: a terminator inside it and zeros after it.
bool canonicalName(const char (&name)[SeenNameSize]) {
    const size_t length = strnlen(name, SeenNameSize);
    if (length == SeenNameSize)
        return false;
    return std::all_of(name + length, name + SeenNameSize, [](char c) { return c == '\0'; });
}

bool readPlayer(Reader& in, SeenPlayer& player) {
    if (!in.bytes(player.owner, SeenNameSize) || !canonicalName(player.owner))
        return false;
    for (SeenLevel& level : player.levels) {
        uint64_t count = 0;
        if (!in.number(count, 2) || count > SeenCapacity)
            return false;
        level.count = static_cast<int32_t>(count);
        for (int32_t i = 0; i < level.count; ++i)
            if (!in.number(level.hashes[i], 8))
                return false;
    }
    return true;
}

} // namespace

size_t encodeSeenMemory(const SeenMemory& memory, std::span<uint8_t> out) {
    Writer w(out);
    w.bytes(Magic, sizeof Magic);
    w.number(SeenFileVersion, 2);
    for (const SeenPlayer& player : memory.players) {
        char owner[SeenNameSize] = {};
        std::memcpy(owner, player.owner, strnlen(player.owner, SeenNameSize - 1));
        w.bytes(owner, SeenNameSize);
        for (const SeenLevel& level : player.levels) {
            const int32_t count = std::clamp(level.count, 0, SeenCapacity);
            w.number(static_cast<uint64_t>(count), 2);
            for (int32_t i = 0; i < count; ++i)
                w.number(level.hashes[i], 8);
        }
    }
    w.number(checksum(w.written()), SeenChecksumSize);
    return w.size();
}

bool decodeSeenMemory(std::span<const uint8_t> bytes, SeenMemory& memory) {
    std::memset(&memory, 0, sizeof memory);
    if (bytes.size() < SeenFileMinSize || bytes.size() > SeenFileMaxSize)
        return false;
    const std::span<const uint8_t> body = bytes.first(bytes.size() - SeenChecksumSize);
    Reader tail(bytes.last(SeenChecksumSize));
    uint64_t stored = 0;
    (void)tail.number(stored, SeenChecksumSize);
    if (stored != checksum(body) || !std::equal(Magic, Magic + sizeof Magic, body.begin()))
        return false;
    Reader in(body.subspan(sizeof Magic));
    uint64_t version = 0;
    bool valid = in.number(version, 2) && version == SeenFileVersion;
    for (SeenPlayer& player : memory.players)
        valid = valid && readPlayer(in, player);
    if (valid && in.atEnd())
        return true;
    std::memset(&memory, 0, sizeof memory);
    return false;
}

} // namespace quiz
