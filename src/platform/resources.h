// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// A resource type: a name ("GIF", "WAVE") or a number (2: a bitmap).
struct ResourceType {
    constexpr ResourceType(const char* typeName) : name(typeName) {}
    constexpr explicit ResourceType(uint16_t typeNumber) : number(typeNumber) {}
    [[nodiscard]] bool IsNumber() const { return name == nullptr; }

    const char* name = nullptr;
    uint16_t number = 0;
};

// The bitmap type: a device-independent bitmap without its file header.
inline constexpr ResourceType BitmapResourceType{uint16_t{2}};

struct ResourceEntry {
    uint16_t id;
    ResourceType type;
    const uint8_t* bytes;
    size_t size;
};

// A module's resources (the program's own table is generated from resources/).
struct Module {
    std::span<const ResourceEntry> entries;
};

// The program's own module: what the device calls the instance handle.
[[nodiscard]] const Module* ProgramModule();

// The bytes of resource (id, type) of module (none: the program's own), or an
// empty span when it does not exist.
[[nodiscard]] std::span<const uint8_t> FindResource(const Module* module, int32_t id,
                                                    ResourceType type);

} // namespace platform
