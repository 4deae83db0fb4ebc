#pragma once

#include "framework/game.h"
#include "platform/sound.h"

namespace app {

// A small stand-in for the application: a landscape screen that draws with
// the canvas and marks where the stylus touched. Keys and taps do not end it;
// the close message does.
class DemoGame final : public framework::Game {
  public:
    DemoGame();

  protected:
    bool OnInit() override;
    void OnShutdown() override;
    void OnFrame() override;
    void OnKeyDown(int32_t) override {}
    void OnStylusDown(framework::Point p) override;
    void OnStylusUp(framework::Point p) override;

  private:
    platform::Speaker speaker;
    platform::Sound click;
    framework::Point pen{160, 120};
    bool penDown = false;
    int32_t frameCount = 0;
};

} // namespace app
