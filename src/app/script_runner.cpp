#include "app/runner.h"
#include "framework/graphics/image_io.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;
using LoopStep = framework::Game::LoopStep;

// A bound on the loop passes the game may take to end after the close
// message, so that a game that never ends cannot hang a test run.
constexpr int64_t MaxPassesToEnd = 10'000'000;

class ScriptDriver {
  public:
    ScriptDriver(framework::Game& driven, platform::HeadlessBackend& headless,
                 platform::VirtualClock& virtualClock, std::FILE* traceOut)
        : game(driven), backend(headless), clock(virtualClock), trace(traceOut) {}

    // Runs the loop up to the next frame (a suspended game's poll counts as
    // one). False once the program has ended.
    bool RunFrame() {
        while (!ended) {
            int32_t state = game.TraceState();
            LoopStep step = game.Step();
            if (step == LoopStep::Quit) {
                ended = true;
            } else if (step == LoopStep::Frame) {
                ++frames;
                if (trace != nullptr)
                    std::fprintf(trace, "frame %lld state %d\n", static_cast<long long>(frames),
                                 state);
                // A frame that closed the game (the exit confirmed) has ended
                // the program: wind down to the quit message now, so that no
                // later line of the script (a shot) runs after the end.
                if (backend.CurrentWindow() != nullptr)
                    return true;
            } else if (step == LoopStep::Idle) {
                return true;
            }
        }
        return false;
    }

    void RunUntilEnd() {
        for (int64_t pass = 0; !ended && pass < MaxPassesToEnd; ++pass)
            RunFrame();
        if (!ended)
            std::fprintf(stderr, "tessaly: the program did not end after the close message\n");
    }

    // False once the program has ended (the rest of the script is skipped).
    bool Execute(const ScriptCommand& command, const std::filesystem::path& shots);

    bool ended = false;
    bool shotFailed = false;

  private:
    void PostStylus(uint32_t code, const ScriptCommand& command) {
        // The logical point (x, y) is (y, 319 - x) on the portrait panel.
        backend.PostMessage(code, 0,
                            platform::PackPoint(static_cast<uint32_t>(command.b),
                                                static_cast<uint32_t>(319 - command.a)));
    }
    void Shot(const std::filesystem::path& file);

    framework::Game& game;
    platform::HeadlessBackend& backend;
    platform::VirtualClock& clock;
    std::FILE* trace;
    int64_t frames = 0;
};

bool ScriptDriver::Execute(const ScriptCommand& command, const std::filesystem::path& shots) {
    switch (command.kind) {
    case Kind::Frames:
        for (int64_t i = 0; i < command.a && !ended; ++i)
            RunFrame();
        break;
    case Kind::Tap:
        PostStylus(platform::MsgStylusDown, command);
        RunFrame();
        PostStylus(platform::MsgStylusUp, command);
        RunFrame();
        break;
    case Kind::Down:
        PostStylus(platform::MsgStylusDown, command);
        break;
    case Kind::Move:
        PostStylus(platform::MsgStylusMove, command);
        break;
    case Kind::Up:
        PostStylus(platform::MsgStylusUp, command);
        break;
    case Kind::Key:
        backend.PostMessage(platform::MsgKeyDown, static_cast<uint32_t>(command.a), 1);
        break;
    case Kind::KeyUp:
        backend.PostMessage(platform::MsgKeyUp, static_cast<uint32_t>(command.a), 0xC0000001u);
        break;
    case Kind::Deactivate:
        backend.PostMessage(platform::MsgActivate, 0, 0);
        break;
    case Kind::Activate:
        backend.PostMessage(platform::MsgActivate, 1, 0);
        break;
    case Kind::Close:
        backend.PostMessage(platform::MsgClose, 0, 0);
        RunUntilEnd();
        break;
    case Kind::Shot:
        Shot(shots / (command.name + ".bmp"));
        break;
    case Kind::Tick:
        clock.Set(static_cast<uint32_t>(command.a));
        break;
    }
    return !ended;
}

void ScriptDriver::Shot(const std::filesystem::path& file) {
    // The back buffer keeps its pixels across a swap, so the panel's copy of
    // the last frame is the back buffer as it stands.
    framework::Picture picture(static_cast<uint32_t>(backend.FrameWidth()),
                               static_cast<uint32_t>(backend.FrameHeight()));
    if (framework::PixelBuffer* buffer = picture.Buffer()) {
        for (uint32_t y = 0; y < buffer->height; ++y)
            std::copy_n(&backend.Frame()[static_cast<size_t>(y) * buffer->width], buffer->width,
                        buffer->At(0, static_cast<int32_t>(y)));
    }
    if (!framework::WritePictureBmp(picture, file)) {
        std::fprintf(stderr, "tessaly: cannot write the shot %s\n", file.string().c_str());
        shotFailed = true;
    }
}

} // namespace

int RunScript(const std::vector<ScriptCommand>& script, const std::string& shotsDir,
              std::FILE* trace, GameFactory makeGame) {
    platform::HeadlessBackend backend;
    platform::VirtualClock clock;
    backend.audio.trace = trace;
    platform::SetBackend(&backend);
    platform::SetClock(&clock);
    bool shotFailed = false;
    {
        std::unique_ptr<framework::Game> game = makeGame();
        if (game->Start()) {
            ScriptDriver driver(*game, backend, clock, trace);
            for (const ScriptCommand& command : script) {
                if (!driver.Execute(command, shotsDir))
                    break;
            }
            // As on a normal exit: the close message, then the game winds down.
            if (!driver.ended) {
                backend.PostMessage(platform::MsgClose, 0, 0);
                driver.RunUntilEnd();
            }
            shotFailed = driver.shotFailed;
        }
    }
    if (trace != nullptr)
        std::fflush(trace);
    platform::SetClock(nullptr);
    platform::SetBackend(nullptr);
    return shotFailed ? 1 : 0;
}

} // namespace app
