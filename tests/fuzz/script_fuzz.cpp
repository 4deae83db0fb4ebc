// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The runner's script parser with any bytes: every command it accepts is one
// the runner can act on, and a refusal names the line.

#include "app/script.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptCommand> commands;
    std::string error;
    if (!app::ParseScript(text, commands, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    int32_t lastLine = 0;
    for (const app::ScriptCommand& command : commands) {
        FUZZ_CHECK(command.line > lastLine);
        lastLine = command.line;
        if (command.kind == app::ScriptCommand::Kind::Shot)
            FUZZ_CHECK(app::IsPlainFileName(command.name));
    }
    (void)app::IsPlainFileName(text);
    return 0;
}
