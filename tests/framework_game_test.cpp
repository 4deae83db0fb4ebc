// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/game.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using framework::Game;
using framework::Point;
using LoopStep = Game::LoopStep;

// Installs a headless backend and a virtual clock for one test.
class HeadlessTest : public ::testing::Test {
  protected:
    HeadlessTest() {
        platform::SetBackend(&backend);
        platform::SetClock(&clock);
    }
    ~HeadlessTest() override {
        platform::SetClock(nullptr);
        platform::SetBackend(nullptr);
    }

    // Steps until a frame ran (or the loop ended); returns what the last step did.
    static LoopStep StepToFrame(Game& game) {
        for (int i = 0; i < 1000; ++i) {
            LoopStep step = game.Step();
            if (step == LoopStep::Frame || step == LoopStep::Quit)
                return step;
        }
        return LoopStep::Idle;
    }

    platform::HeadlessBackend backend;
    platform::VirtualClock clock;
};

// Records every hook as a short line; stays alive on keys and taps.
class RecordingGame : public Game {
  public:
    explicit RecordingGame(int32_t wantedOrientation = 1) { orientation = wantedOrientation; }

    std::vector<std::string> log;
    bool refuseInit = false;
    std::vector<platform::Message> postDuringFirstFrame;
    int frames = 0;
    int shutdowns = 0;

  protected:
    bool OnInit() override { return !refuseInit; }
    void OnShutdown() override {
        ++shutdowns;
        log.push_back("shutdown");
    }
    void OnSuspend() override { log.push_back("suspend"); }
    void OnResume() override { log.push_back("resume"); }
    void OnFrame() override {
        if (frames++ == 0) {
            for (const platform::Message& m : postDuringFirstFrame)
                platform::CurrentBackend()->PostMessage(m.code, m.wParam, m.lParam);
        }
        log.push_back("frame");
    }
    void OnKeyDown(int32_t key) override { log.push_back("keydown " + std::to_string(key)); }
    void OnKeyUp(int32_t key) override { log.push_back("keyup " + std::to_string(key)); }
    void OnStylusDown(Point p) override { log.push_back("down " + Text(p)); }
    void OnStylusMove(Point p) override { log.push_back("move " + Text(p)); }
    void OnStylusUp(Point p) override { log.push_back("up " + Text(p)); }

  private:
    static std::string Text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

using Log = std::vector<std::string>;

TEST_F(HeadlessTest, MessagesQueuedDuringAFrameAreAllHandledBeforeTheNext) {
    RecordingGame game;
    game.postDuringFirstFrame = {{0, platform::MsgKeyDown, 38, 1},
                                 {0, platform::MsgStylusDown, 0, platform::PackPoint(0, 0)},
                                 {0, platform::MsgStylusMove, 0, platform::PackPoint(10, 20)},
                                 {0, platform::MsgStylusUp, 0, platform::PackPoint(0, 319)},
                                 {0, platform::MsgKeyUp, 40, 0xC0000001u}};
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(StepToFrame(game), LoopStep::Frame);
    ASSERT_EQ(StepToFrame(game), LoopStep::Frame);
    // Orientation 1 turns the arrows (up 38 -> right 39, down 40 -> left 37)
    // and the physical points: (0, 0) -> (319, 0), (0, 319) -> (0, 0).
    EXPECT_EQ(game.log, (Log{"frame", "keydown 39", "down 319,0", "move 299,10", "up 0,0",
                             "keyup 37", "frame"}));
}

TEST_F(HeadlessTest, AutoRepeatIsDropped) {
    RecordingGame game(0);
    ASSERT_TRUE(game.Start());
    for (uint32_t lParam : {1u, platform::KeyRepeatBit | 1u, platform::KeyRepeatBit | 1u})
        backend.PostMessage(platform::MsgKeyDown, 13, lParam);
    backend.PostMessage(platform::MsgKeyUp, 13, 0xC0000001u);
    ASSERT_EQ(StepToFrame(game), LoopStep::Frame);
    EXPECT_EQ(game.log, (Log{"keydown 13", "keyup 13", "frame"}));
}

TEST_F(HeadlessTest, ActivationSuspendsAndResumesOnlyOnChange) {
    RecordingGame game;
    ASSERT_TRUE(game.Start());
    // Active at start: an activation calls no OnResume.
    backend.PostMessage(platform::MsgActivate, 1, 0);
    backend.PostMessage(platform::MsgActivate, 0, 0);
    backend.PostMessage(platform::MsgActivate, 0x10000, 0); // low word 0: inactive
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.Step(), LoopStep::Message);
    EXPECT_EQ(game.log, (Log{"suspend"}));
    EXPECT_TRUE(game.IsSuspended());

    // Suspended: no frames, the loop polls every 500 ms.
    uint32_t before = clock.TickCount();
    EXPECT_EQ(game.Step(), LoopStep::Idle);
    EXPECT_EQ(game.Step(), LoopStep::Idle);
    EXPECT_EQ(clock.TickCount() - before, 1000u);
    EXPECT_EQ(game.GetScreen()->BeginFrame(), nullptr);

    backend.PostMessage(platform::MsgActivate, 1, 0);
    EXPECT_EQ(StepToFrame(game), LoopStep::Frame);
    EXPECT_EQ(game.log, (Log{"suspend", "resume", "frame"}));
}

TEST_F(HeadlessTest, RemapStylusFollowsTheOrientation) {
    struct Case {
        int32_t orientation;
        Point physical;
        Point logical;
    };
    const Case cases[] = {
        {0, {5, 7}, {5, 7}},       {1, {0, 0}, {319, 0}},    {1, {0, 319}, {0, 0}},
        {1, {239, 0}, {319, 239}}, {2, {0, 0}, {239, 319}},  {2, {10, 20}, {229, 299}},
        {3, {0, 0}, {0, 239}},     {3, {10, 20}, {20, 229}}, {4, {10, 20}, {10, 20}},
    };
    for (const Case& c : cases) {
        RecordingGame game(c.orientation);
        EXPECT_EQ(game.RemapStylus(c.physical), c.logical) << "orientation " << c.orientation;
    }
}

TEST_F(HeadlessTest, RemapKeyTurnsOnlyTheArrows) {
    // Codes in the order up, down, left, right, then Return.
    struct Case {
        int32_t orientation;
        int32_t expected[5];
    };
    const Case cases[] = {
        {0, {38, 40, 37, 39, 13}},
        {1, {39, 37, 38, 40, 13}},
        {2, {40, 38, 39, 37, 13}},
        {3, {37, 39, 40, 38, 13}},
    };
    const int32_t codes[5] = {38, 40, 37, 39, 13};
    for (const Case& c : cases) {
        RecordingGame game(c.orientation);
        ASSERT_TRUE(game.Start());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(game.RemapKey(codes[i]), c.expected[i])
                << "orientation " << c.orientation << " code " << codes[i];
        game.Close();
    }
}

TEST_F(HeadlessTest, InitTakesTheDisplaysOrientationAndKeys) {
    RecordingGame game(1);
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.Orientation(), 1);
    const framework::DisplayParams& params = game.GetScreen()->Params();
    EXPECT_EQ(params.width, 320);
    EXPECT_EQ(params.height, 240);
    EXPECT_EQ(params.swapEffect, 1);
    EXPECT_EQ(game.Keys()[0], 38);
    EXPECT_EQ(game.Keys()[7], 16);
    EXPECT_EQ(game.Keys()[8], 0);
}

// A bare Game ends at the first key press or tap.
TEST_F(HeadlessTest, BareGameEndsAtTheFirstKeyOrTap) {
    for (uint32_t code : {uint32_t{platform::MsgKeyDown}, uint32_t{platform::MsgStylusDown}}) {
        Game game;
        ASSERT_TRUE(game.Start());
        backend.PostMessage(code, 13, 0);
        backend.PostMessage(code, 13, 0); // reaches no window: it has gone
        EXPECT_EQ(game.Step(), LoopStep::Message);
        EXPECT_EQ(game.GetScreen(), nullptr);
        EXPECT_EQ(backend.CurrentWindow(), nullptr);
        EXPECT_EQ(game.Step(), LoopStep::Message);
        EXPECT_EQ(game.Step(), LoopStep::Quit) << "message " << code;
    }
}

TEST_F(HeadlessTest, CloseMessageShutsDownOnceAndRunReturnsTrue) {
    RecordingGame game;
    game.postDuringFirstFrame = {{0, platform::MsgClose, 0, 0}, {0, platform::MsgClose, 0, 0}};
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_EQ(game.log, (Log{"frame", "shutdown"}));
    EXPECT_EQ(game.GetScreen(), nullptr);
}

TEST_F(HeadlessTest, RefusedInitReleasesScreenAndWindow) {
    RecordingGame game;
    game.refuseInit = true;
    EXPECT_FALSE(game.Run());
    EXPECT_EQ(game.GetScreen(), nullptr);
    EXPECT_EQ(backend.CurrentWindow(), nullptr);
    EXPECT_EQ(game.shutdowns, 0);
}

using HeadlessDeathTest = HeadlessTest;

TEST_F(HeadlessDeathTest, FatalErrorsReportAndExitWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            backend.failWindow = true;
            Game game;
            game.Run();
        },
        ::testing::ExitedWithCode(255), "^Fatal Error: Window creation failed\n$");
    EXPECT_EXIT(
        {
            backend.failDisplay = true;
            Game game;
            game.Run();
        },
        ::testing::ExitedWithCode(255), "^Fatal Error: Game::Init\\(\\) failed\n$");
}

} // namespace
