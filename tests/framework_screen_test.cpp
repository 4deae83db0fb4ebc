// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/game.h"
#include "framework/screen.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace {

using framework::Picture;
using framework::Rect;
using framework::Screen;

// A screen on a live window of the headless backend.
class ScreenTest : public ::testing::Test {
  protected:
    class Handler final : public platform::MessageHandler {
      public:
        int32_t HandleMessage(uint32_t, uint32_t, uint32_t) override { return 0; }
    };

    ScreenTest() {
        platform::SetBackend(&backend);
        window = backend.CreateWindow({}, handler);
        screen = Screen::Create(window.get(), framework::DisplayParams{0, 0, 1, 0});
    }
    ~ScreenTest() override {
        screen.reset();
        window->Destroy();
        platform::SetBackend(nullptr);
    }

    platform::HeadlessBackend backend;
    Handler handler;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Screen> screen;
};

TEST_F(ScreenTest, BackBufferIs320x240WithPitch640) {
    ASSERT_NE(screen, nullptr);
    Picture* picture = screen->BeginFrame();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 320u);
    EXPECT_EQ(picture->Height(), 240u);
    EXPECT_EQ(picture->Buffer()->pitch, 640);
    EXPECT_EQ(screen->Params().swapEffect, 1); // a requested 0 becomes 1
}

TEST_F(ScreenTest, BeginFrameTwiceGivesTheSamePictureAndMemory) {
    Picture* first = screen->BeginFrame();
    ASSERT_NE(first, nullptr);
    screen->Fill(0x1234);
    screen->SetClipRect(Rect{0, 0, 1, 1});
    Picture* second = screen->BeginFrame();
    EXPECT_EQ(second, first);
    EXPECT_EQ(screen->ClipRect(), (Rect{0, 0, 320, 240})); // the clip is reset
    screen->Plot(5, 5, 0xABCD);
    screen->Present();
    EXPECT_EQ(screen->BackBufferPicture().Buffer(), nullptr);
    EXPECT_EQ(backend.Frame()[5 * 320 + 5], 0xABCD);
    EXPECT_EQ(backend.Frame()[0], 0x1234);
}

TEST_F(ScreenTest, BackBufferKeepsItsPixelsAcrossASwap) {
    screen->BeginFrame();
    screen->Plot(319, 239, 0xF800);
    screen->Present();
    screen->BeginFrame();
    EXPECT_EQ(screen->PixelAt(319, 239), 0xF800);
}

TEST_F(ScreenTest, RefusesWhileSuspendedAndPresentsNothing) {
    window->Send(platform::MsgActivate, 0, 0);
    EXPECT_EQ(screen->BeginFrame(), nullptr);
    EXPECT_FALSE(screen->GetDisplay()->Swap(0));
    EXPECT_EQ(backend.PresentCount(), 0);
    window->Send(platform::MsgActivate, 1, 0);
    EXPECT_NE(screen->BeginFrame(), nullptr);
}

TEST_F(ScreenTest, DestroyingInsideAFrameFreesTheDisplayBufferOnce) {
    ASSERT_NE(screen->BeginFrame(), nullptr);
    screen.reset(); // the sanitizer build catches a second free
    SUCCEED();
}

TEST_F(ScreenTest, UpdateRectIsRoundedOutwardsToEvenEdges) {
    screen->BeginFrame();
    screen->Fill(0x0001);
    screen->Present();
    Rect area{3, 5, 7, 9}; // shows x 2..7, y 4..9
    screen->BeginFrame();
    screen->Fill(0x0002);
    screen->Present(area);
    int32_t changed = 0;
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 320; ++x) {
            bool inside = x >= 2 && x < 8 && y >= 4 && y < 10;
            EXPECT_EQ(backend.Frame()[y * 320 + x], inside ? 2 : 1) << x << "," << y;
            changed += inside;
            if (HasFailure())
                return;
        }
    }
    EXPECT_EQ(changed, 36);
}

TEST_F(ScreenTest, NewPictureAndNewCanvas) {
    auto picture = screen->NewPicture(121, 122);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Buffer()->pitch, 244);
    EXPECT_EQ(screen->NewPicture(0xFFFFFFFFu, 2), nullptr); // no memory for it: none
    EXPECT_EQ(screen->NewCanvas(nullptr), nullptr);
    auto canvas = screen->NewCanvas(picture.get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Target(), picture.get());
}

TEST(ScreenCreate, NoDisplayGivesNone) {
    platform::HeadlessBackend backend;
    backend.failDisplay = true;
    platform::SetBackend(&backend);
    struct : platform::MessageHandler {
        int32_t HandleMessage(uint32_t, uint32_t, uint32_t) override { return 0; }
    } handler;
    auto window = backend.CreateWindow({}, handler);
    EXPECT_EQ(Screen::Create(window.get(), {0, 0, 1, 1}), nullptr);
    EXPECT_EQ(window->Hook(), nullptr);
    window->Destroy();
    platform::SetBackend(nullptr);
}

} // namespace
