#include "app/demo_game.h"

#include "platform/clock.h"

namespace app {

namespace {

constexpr int32_t ClickSound = 278; // the click cue, when the resources hold it

} // namespace

DemoGame::DemoGame() {
    title = u"Tessaly";
    orientation = 1;
}

bool DemoGame::OnInit() {
    speaker.open(22050, 16, true, 1, 1);
    click.load(platform::ProgramModule(), ClickSound);
    speaker.volumeSounds(64);
    return true;
}

void DemoGame::OnShutdown() { speaker.close(); }

void DemoGame::OnFrame() {
    framework::Canvas* canvas = BeginFrame();
    if (canvas != nullptr) {
        canvas->Fill(framework::MakeColor565(0, 0, 64));
        // A bar that sweeps across, so that frames can be seen to run.
        int32_t x = (frameCount * 2) % 320;
        canvas->Box(x, 100, x + 16, 140, framework::MakeColor565(255, 200, 0));
        canvas->Frame(0, 0, 320, 240, framework::MakeColor565(255, 255, 255));
        canvas->Circle(pen.x, pen.y, penDown ? 12 : 6, framework::MakeColor565(0, 255, 0));
    }
    ++frameCount;
    platform::Sleep(10);
    if (canvas != nullptr)
        GetScreen()->Present();
}

void DemoGame::OnStylusDown(framework::Point p) {
    pen = p;
    penDown = true;
    speaker.playSound(click, 0x10000000);
}

void DemoGame::OnStylusUp(framework::Point p) {
    pen = p;
    penDown = false;
}

} // namespace app
