// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/web/web_keys.h"

#include <string_view>

namespace platform {

uint32_t WebKeyCode(const char* code) {
    if (code == nullptr)
        return 0;
    const std::string_view name(code);
    struct Named {
        std::string_view name;
        uint32_t device;
    };
    static constexpr Named keys[] = {
        {"ArrowUp", 37},      {"ArrowDown", 39},   {"ArrowLeft", 40},  {"ArrowRight", 38},
        {"Enter", 13},        {"NumpadEnter", 13}, {"Space", 32},      {"ControlLeft", 17},
        {"ControlRight", 17}, {"ShiftLeft", 16},   {"ShiftRight", 16}, {"Escape", 27},
        {"Backspace", 8},     {"Tab", 9},          {"Home", 36},       {"Delete", 46},
        {"F1", 112},
    };
    for (const Named& key : keys) {
        if (key.name == name)
            return key.device;
    }
    // "KeyA".."KeyZ", "Digit0".."Digit9" and the keypad's "Numpad0".."Numpad9".
    if (name.size() == 4 && name.starts_with("Key") && name[3] >= 'A' && name[3] <= 'Z')
        return static_cast<uint32_t>(name[3]);
    if (name.size() == 6 && name.starts_with("Digit") && name[5] >= '0' && name[5] <= '9')
        return static_cast<uint32_t>(name[5]);
    if (name.size() == 7 && name.starts_with("Numpad") && name[6] >= '0' && name[6] <= '9')
        return static_cast<uint32_t>(name[6]);
    return 0;
}

} // namespace platform
