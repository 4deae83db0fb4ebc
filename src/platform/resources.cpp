// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/resources.h"

#include <cstring>

namespace platform {

// Defined by the generated resource table of the build.
extern const Module programResources;

const Module* ProgramModule() {
    return &programResources;
}

namespace {

bool SameType(ResourceType a, ResourceType b) {
    if (a.IsNumber() || b.IsNumber())
        return a.IsNumber() && b.IsNumber() && a.number == b.number;
    return std::strcmp(a.name, b.name) == 0;
}

} // namespace

std::span<const uint8_t> FindResource(const Module* module, int32_t id, ResourceType type) {
    if (module == nullptr)
        module = ProgramModule();
    for (const ResourceEntry& entry : module->entries) {
        if (entry.id == id && SameType(entry.type, type))
            return {entry.bytes, entry.size};
    }
    return {};
}

} // namespace platform
