// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/runner.h"

#include "app/monkey.h"
#include "platform/clock.h"
#include "platform/desktop/sdl_backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/stop_signals.h"

#include <SDL.h>
#include <filesystem>

namespace app {

int RunDesktop(const Options& options, GameFactory makeGame) {
    platform::SdlBackend backend(platform::DesktopOptions{options.scale, options.fullscreen});
    platform::SetBackend(&backend);
    {
        std::unique_ptr<framework::Game> game = makeGame();
        game->Run();
    }
    platform::SetBackend(nullptr);
    return 0;
}

namespace {

int RunScriptFile(const Options& options, GameFactory makeGame) {
    std::vector<char> bytes;
    if (!platform::ReadWholeFile(options.script, bytes)) {
        std::fprintf(stderr, "tessaly: cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    std::vector<ScriptCommand> script;
    std::string error;
    if (!ParseScript(std::string_view(bytes.data(), bytes.size()), script, error)) {
        std::fprintf(stderr, "tessaly: %s: %s\n", options.script.c_str(), error.c_str());
        return 2;
    }
    std::string shots = options.shots.empty() ? std::string(".") : options.shots;
    // A shots folder that does not exist yet is made, as a user would expect;
    // if it cannot be, each shot reports its own failure.
    std::error_code ignored;
    std::filesystem::create_directories(shots, ignored);
    return RunScript(script, shots, options.trace ? stdout : nullptr, makeGame);
}

} // namespace

int RunProgram(int argc, const char* const* argv, GameFactory makeGame) {
    Options options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fputs(CommandLineError(error).c_str(), stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tessaly %s\n", TESSALY_VERSION);
        return 0;
    }
    // Before SDL starts: SIGINT, SIGTERM and SIGHUP all end the game in order.
    platform::CatchStopSignals();
    if (!options.home.empty())
        platform::SetHomeDir(options.home);
    if (!options.programDir.empty())
        platform::SetProgramDir(options.programDir);
    if (!options.questions.empty())
        platform::SetQuestionFile(options.questions);
    if (options.monkey)
        return RunMonkey(options.monkeySeed, options.monkeyFrames, options.trace ? stdout : nullptr,
                         makeGame);
    if (!options.script.empty())
        return RunScriptFile(options, makeGame);
    return RunDesktop(options, makeGame);
}

} // namespace app
