// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/runner.h"

#include "app/monkey.h"
#include "menus/player_table.h"
#include "menus/records_file.h"
#include "platform/clock.h"
#include "platform/desktop/sdl_backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/stop_signals.h"
#include "quiz/question_report.h"
#include "quiz/question_set.h"

#include <SDL.h>
#include <filesystem>

namespace app {

namespace {

constexpr int AlreadyRunningExit = 3;
constexpr const char16_t* AlreadyRunningText =
    u"Tessaly уже запущена. Эта копия закрывается, не трогая рекордов.";

// One program writes a data folder at a time: false when another running
// copy holds it (told on standard error; this one must end untouched). A
// folder where no lock can be made (read-only) is played as ever: no save
// can reach it anyway.
bool HoldDataFolder() {
    const platform::FolderLock lock = platform::LockDataFolder(platform::HomeDir());
    if (lock == platform::FolderLock::Held) {
        // The one writer now: what a killed writer left half way goes.
        std::filesystem::path settings;
        if (platform::ResolveDevicePath(menus::settingsPath, settings)) {
            platform::RemoveStaleTemporaries(settings);
            platform::RemoveStaleTemporaries(settings.parent_path() / menus::memoryFileName);
        }
    }
    if (lock != platform::FolderLock::Busy)
        return true;
    std::fprintf(stderr,
                 "tessaly: another copy of Tessaly is running on %s; this one ends without "
                 "touching its files\n",
                 platform::HomeDir().string().c_str());
    return false;
}

// A question file above the size any bank needs is refused unread (the
// game then has no questions, as without a file); the player is told why.
void ReportRefusedQuestionFile() {
    std::error_code error;
    const std::filesystem::path file = platform::QuestionFile();
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > platform::MaxWholeFileSize)
        std::fprintf(stderr,
                     "tessaly: %s is not played: %llu MB is more than the %llu MB a question "
                     "file may hold\n",
                     file.string().c_str(), static_cast<unsigned long long>(size >> 20),
                     static_cast<unsigned long long>(platform::MaxWholeFileSize >> 20));
}

} // namespace

int RunDesktop(const Options& options, GameFactory makeGame) {
    platform::DesktopOptions desktop;
    desktop.scale = options.scale;
    desktop.fullscreen = options.fullscreen;
    // --speech and --no-speech are the choice from now on (saved once this
    // copy holds the data folder); without them, the last run's choice holds.
    bool remembered = false;
    desktop.speech = options.speech == 1 ||
                     (options.speech < 0 && platform::LoadSpeechChoice(remembered) && remembered);
    platform::SdlBackend backend(desktop);
    if (!HoldDataFolder()) {
        backend.ShowMessageBox(AlreadyRunningText, u"Tessaly");
        return AlreadyRunningExit;
    }
    if (options.speech >= 0)
        platform::SaveSpeechChoice(options.speech == 1);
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
    return RunScript(script, shots, options.trace ? stdout : nullptr, makeGame,
                     options.say ? stdout : nullptr);
}

// The report on a question file or spreadsheet: 0 when it plays, 1 when it
// does not, 2 when it cannot be read.
int CheckQuestions(const std::string& file) {
    std::vector<char> bytes;
    if (!platform::ReadWholeFile(file, bytes)) {
        std::fprintf(stderr, "tessaly: cannot read %s\n", file.c_str());
        return 2;
    }
    const quiz::QuestionSet set =
        quiz::ReadQuestionSet(std::string_view(bytes.data(), bytes.size()));
    std::fputs(quiz::FormatReport(set, file).c_str(), stdout);
    return set.plays() ? 0 : 1;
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
    if (!options.checkFile.empty())
        return CheckQuestions(options.checkFile);
    // Before SDL starts: SIGINT, SIGTERM and SIGHUP all end the game in order.
    platform::CatchStopSignals();
    if (!options.home.empty())
        platform::SetHomeDir(options.home);
    if (!options.programDir.empty())
        platform::SetProgramDir(options.programDir);
    if (!options.questions.empty())
        platform::SetQuestionFile(options.questions);
    if (!options.importRecords.empty()) {
        if (!HoldDataFolder())
            return AlreadyRunningExit;
        return menus::importRecords(options.importRecords, stdout, stderr);
    }
    ReportRefusedQuestionFile();
    if ((options.monkey || !options.script.empty()) && !HoldDataFolder())
        return AlreadyRunningExit;
    if (options.monkey)
        return RunMonkey(options.monkeySeed, options.monkeyFrames, options.trace ? stdout : nullptr,
                         makeGame);
    if (!options.script.empty())
        return RunScriptFile(options, makeGame);
    return RunDesktop(options, makeGame);
}

} // namespace app
