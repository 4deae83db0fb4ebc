// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/command_line.h"
#include "app/runner.h"
#include "app/script.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "temp_folder.h"
#include "tiny_wave.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ParseScript, ReadsEveryCommand) {
    std::vector<ScriptCommand> script;
    std::string error;
    ASSERT_TRUE(app::ParseScript("# intro\nframes 3\n  tap 319 239  # corner\r\n\ndown 1 2\n"
                                 "move 3 4\nup 5 6\nkey 38\nkeyup 38\ndeactivate\nactivate\n"
                                 "shot menu-1\ntick 4294967295\nclose\n",
                                 script, error))
        << error;
    ASSERT_EQ(script.size(), 12u);
    EXPECT_EQ(script[0].kind, Kind::Frames);
    EXPECT_EQ(script[0].a, 3);
    EXPECT_EQ(script[0].line, 2);
    EXPECT_EQ(script[1].kind, Kind::Tap);
    EXPECT_EQ(script[1].a, 319);
    EXPECT_EQ(script[1].b, 239);
    EXPECT_EQ(script[9].name, "menu-1");
    // The largest unsigned 32-bit value has to come through whole.
    EXPECT_EQ(script[10].a, 4294967295);
    EXPECT_EQ(script[11].kind, Kind::Close);
    EXPECT_EQ(script[11].line, 14);
}

TEST(ParseScript, NamesTheMalformedLine) {
    // Several entries lie just past a limit: x ends at 319 and y at 239, and key 65536 is refused.
    // A shot name may not hold a slash or backslash, and commands are lower case.
    const char* bad[] = {"frames",     "frames -1", "frames 2x", "tap 320 0", "tap 0 240",
                         "tap 1",      "key 65536", "jump 1",    "close now", "shot",
                         "shot ../up", "shot a/b",  "shot a\\b", "tick -5",   "FRAMES 1"};
    for (const char* line : bad) {
        std::vector<ScriptCommand> script;
        std::string error;
        // Good lines on both sides show that the error names the bad line, not the first or the
        // last.
        EXPECT_FALSE(
            app::ParseScript(std::string("frames 1\n") + line + "\nframes 1\n", script, error))
            << line;
        EXPECT_EQ(error, std::string("line 2: malformed: ") + line);
    }
}

TEST(ParseCommandLine, AcceptsTheOptionsAndRejectsTheRest) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--home", "h", "--program-dir", "p", "--script", "s", "--shots", "o", "--trace"}, true},
        {{"--questions", "q.txt"}, true},
        {{"--questions"}, false},
        {{"--scale", "3", "--fullscreen"}, true},
        {{"--help"}, true},
        {{"-h"}, true},
        {{"-help"}, false},
        {{"--version"}, true},
        {{"--bogus"}, false},
        {{"extra"}, false},
        {{"--home"}, false},
        {{"--scale", "0"}, false},
        {{"--scale", "2x"}, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"tessaly"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        app::Options options;
        std::string error;
        EXPECT_EQ(app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.ok)
            << c.args[0];
    }
    app::Options options;
    std::string error;
    const char* argv[] = {"tessaly", "--script", "s.txt", "--trace", "--scale", "4"};
    ASSERT_TRUE(app::ParseCommandLine(6, argv, options, error));
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_TRUE(options.trace);
    EXPECT_EQ(options.scale, 4);
}

// A game whose state is the number of taps, which plays a cue on each tap and
// stays alive until the close message.
const platform::ResourceEntry CueEntries[] = {
    {278, platform::ResourceType("WAVE"), TinyWave, sizeof TinyWave}};
const platform::Module CueModule{CueEntries};

class TapGame final : public framework::Game {
  public:
    TapGame() { orientation = 1; }
    int32_t TraceState() const override { return taps; }

  protected:
    bool OnInit() override {
        speaker.open(22050, 16, true, 1, 1);
        cue.load(&CueModule, 278);
        return true;
    }
    void OnShutdown() override { speaker.close(); }
    void OnFrame() override {
        // The close is requested inside a frame, not in the press, so that a test can see what the
        // runner does after a frame that ended the program.
        if (closeInFrame) {
            Close(); // as the exit question answered "yes" does
            return;
        }
        if (BeginFrame() != nullptr)
            GetScreen()->Present();
    }
    void OnKeyDown(int32_t) override {}
    void OnStylusDown(framework::Point p) override {
        // A press whose coordinates arrived swapped or mirrored would miss this point and leave
        // the count as it was. Other presses play the cue without counting.
        if (p.x == 300 && p.y == 10)
            ++taps;
        closeInFrame = p.x == 5 && p.y == 5;
        speaker.playSound(cue, 0x10000000);
    }

  private:
    platform::Speaker speaker;
    platform::Sound cue;
    int32_t taps = 0;
    bool closeInFrame = false;
};

std::string RunInProcess(const std::string& text, const std::string& shots = ".") {
    std::vector<ScriptCommand> script;
    std::string error;
    EXPECT_TRUE(app::ParseScript(text, script, error)) << error;
    std::FILE* trace = std::tmpfile();
    int code = app::RunScript(script, shots, trace,
                              [] { return std::unique_ptr<framework::Game>(new TapGame); });
    EXPECT_EQ(code, 0);
    // The file has just been written, so the position must go back to the start before the trace
    // can be read.
    std::rewind(trace);
    std::string out;
    // An int keeps EOF apart from the byte 0xFF.
    for (int c; (c = std::fgetc(trace)) != EOF;)
        out += static_cast<char>(c);
    std::fclose(trace);
    return out;
}

TEST(RunScript, TracesFramesAndSounds) {
    // The press arrives before its frame: the cue is logged first, and frame 2 already shows state
    // 1. The script asks for two frames by name; tap and key together account for the other two.
    EXPECT_EQ(RunInProcess("frames 1\ntap 300 10\nkey 13\nframes 1\n"), "frame 1 state 0\n"
                                                                        "sound 278\n"
                                                                        "frame 2 state 1\n"
                                                                        "frame 3 state 1\n"
                                                                        "frame 4 state 1\n");
    // A suspended game runs no frames; the close at the end still ends it.
    EXPECT_EQ(RunInProcess("deactivate\nframes 3\nactivate\nframes 1\n"), "frame 1 state 0\n");
    // An explicit close ends the run; the rest of the script is skipped.
    EXPECT_EQ(RunInProcess("frames 1\nclose\nframes 5\n"), "frame 1 state 0\n");
    // No backend may stay installed once a run is over, as later tests share this process.
    EXPECT_EQ(platform::CurrentBackend(), nullptr);
}

TEST(RunScript, NothingRunsAfterAFrameEndedTheProgram) {
    TempFolder dir;
    const std::filesystem::path& shots = dir.path();
    // The press at 5 5 plays the cue and arms the close; frame 1 then ends the game and is still
    // traced. The shot and the last frame are skipped, so no picture is written.
    EXPECT_EQ(RunInProcess("down 5 5\nframes 1\nshot late\nframes 1\n", shots.string()),
              "sound 278\nframe 1 state 0\n");
    EXPECT_FALSE(std::filesystem::exists(shots / "late.bmp"));
}

// The program itself, from the command line.
class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() { std::filesystem::create_directories(root / "shots"); }

    // Runs the program with args; returns the exit code and fills out with stdout.
    int Run(const std::string& args, std::string& out, const std::string& env = "") {
        // A shell runs this line, so env must end in a blank and args is split at blanks. Standard
        // error goes to a file because popen hands over standard output only; a further Run
        // overwrites that file, so Stderr() shows the latest one.
        std::string command = env + TESSALY_BINARY + " --home " + (root / "home").string() +
                              " --program-dir " + root.string() + " " + args + " 2>" +
                              (root / "stderr.txt").string();
        std::FILE* pipe = popen(command.c_str(), "r");
        out.clear();
        for (int c; (c = std::fgetc(pipe)) != EOF;)
            out += static_cast<char>(c);
        int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Stderr() {
        std::ifstream in(root / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path WriteScript(const std::string& text) {
        std::filesystem::path path = root / "script.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before the program reads it.
        std::ofstream(path) << text;
        return path;
    }

    TempFolder dir; // per test and process: ctest runs tests side by side
    // Must stay below dir: members are initialised in the order of their declaration, and this one
    // reads dir.
    const std::filesystem::path root = dir.path();
};

TEST_F(ProgramTest, RunsAScriptWithTraceAndShot) {
    std::string out;
    auto script = WriteScript("frames 2\ntap 10 20\nshot first\n");
    ASSERT_EQ(
        Run("--script " + script.string() + " --trace --shots " + (root / "shots/new").string(),
            out),
        0)
        << Stderr();
    // The program is the quiz game: its first frames are the intro (state 0),
    // then the save of the players' table at exit (the start values' hash).
    EXPECT_EQ(out, "frame 1 state 0\nframe 2 state 0\nframe 3 state 0\nframe 4 state 0\n"
                   "save begin 4a35f87269ae3564\nsave end 4a35f87269ae3564\n");
    std::vector<char> shot;
    // The shots folder did not exist: the runner made it.
    ASSERT_TRUE(platform::ReadWholeFile(root / "shots" / "new" / "first.bmp", shot));
    EXPECT_EQ(shot.size(), 153666u);
    EXPECT_EQ(shot[0], 'B');
}

TEST_F(ProgramTest, MalformedScriptAndUnknownOptionExitWithTwo) {
    std::string out;
    auto script = WriteScript("frames 1\ntap 400 1\n");
    EXPECT_EQ(Run("--script " + script.string(), out), 2);
    EXPECT_NE(Stderr().find("line 2: malformed: tap 400 1"), std::string::npos) << Stderr();
    EXPECT_EQ(Run("--frobnicate", out), 2);
    EXPECT_EQ(Stderr(), "tessaly: unknown option: --frobnicate (see tessaly --help)\n");
    EXPECT_EQ(Run("--version", out), 0);
    EXPECT_EQ(out, "tessaly " TESSALY_VERSION "\n");
}

// A refused command line is one line on standard error: what was wrong and
// where the options are told; nothing on standard output.
TEST_F(ProgramTest, RefusedCommandLinesSayWhyInOneLine) {
    const struct {
        const char* args;
        const char* fault;
    } cases[] = {
        {"--bogus", "unknown option: --bogus"},
        {"extra", "unknown option: extra"},
        {"--scale 17", "bad value for --scale: 17"},
        {"--questions", "missing value after --questions"},
        {"--monkey 1", "--monkey needs a seed and a number of frames"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(Run(c.args, out), 2) << c.args;
        EXPECT_EQ(out, "") << c.args;
        EXPECT_EQ(Stderr(), std::string("tessaly: ") + c.fault + " (see tessaly --help)\n");
    }
}

TEST_F(ProgramTest, DashHAndDashDashHelpPrintTheUsage) {
    for (const char* flag : {"-h", "--help"}) {
        std::string out;
        EXPECT_EQ(Run(flag, out), 0) << flag;
        EXPECT_EQ(out, app::Usage()) << flag;
        EXPECT_EQ(Stderr(), "") << flag;
    }
}

TEST_F(ProgramTest, WithoutADisplayTheDesktopEndsWithFatalError) {
    if (std::filesystem::exists("/dev/dri"))
        GTEST_SKIP() << "a graphics device: SDL may find a screen without a window system";
    // SDL would fall back to its offscreen driver: a window nobody sees.
    std::string out;
    EXPECT_EQ(Run("", out,
                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_VIDEO_DRIVER "
                  "SDL_AUDIODRIVER=dummy timeout 10 "),
              255);
    EXPECT_NE(Stderr().find("Fatal Error: Window creation failed\n"), std::string::npos)
        << Stderr();
    // Before it, one line says why (SDL's reason, or that there is no display).
    const size_t why = Stderr().find("tessaly: cannot open a window: ");
    EXPECT_NE(why, std::string::npos) << Stderr();
    EXPECT_LT(why, Stderr().find("Fatal Error")) << Stderr();
}

} // namespace
