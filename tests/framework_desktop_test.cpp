// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "framework/game.h"
#include "platform/clock.h"
#include "platform/desktop/sdl_backend.h"
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// SDL's dummy video driver and (set by ctest) its dummy audio driver.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy video driver: the offscreen one loads a GL driver that
        // keeps memory to the end of the process, which the leak checker
        // would blame on us.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        platform::SetBackend(&backend);
    }
    void TearDown() override { platform::SetBackend(nullptr); }

    platform::SdlBackend backend{platform::DesktopOptions{1, false}};
};

// Draws and presents a few frames, then closes its window from outside.
class FramesGame final : public framework::Game {
  public:
    FramesGame() {
        title = u"Tessaly";
        orientation = 1;
    }
    int frames = 0;
    int shutdowns = 0;

  protected:
    void OnShutdown() override { ++shutdowns; }
    void OnFrame() override {
        if (framework::Canvas* canvas = BeginFrame()) {
            canvas->Fill(static_cast<uint16_t>(frames * 1000));
            GetScreen()->Present();
        }
        if (++frames == 5)
            platform::CurrentBackend()->PostMessage(platform::MsgClose, 0, 0);
    }
};

TEST_F(DesktopTest, WindowShowsFramesAndCloses) {
    FramesGame game;
    EXPECT_TRUE(game.Run());
    EXPECT_EQ(game.frames, 5);
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_EQ(backend.NativeWindow(), nullptr); // the window has gone
}

TEST_F(DesktopTest, StylusIsPostedInPanelCoordinates) {
    FramesGame game;
    ASSERT_TRUE(game.Start());
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.windowID = SDL_GetWindowID(backend.NativeWindow());
    event.button.x = 10; // logical (10, 20) is (20, 309) on the portrait panel
    event.button.y = 20;
    SDL_PushEvent(&event);
    platform::Message message;
    bool found = false;
    while (backend.PeekMessage(message)) {
        if (message.code == platform::MsgStylusDown) {
            found = true;
            EXPECT_EQ(message.lParam, platform::PackPoint(20, 309));
            EXPECT_EQ(game.RemapStylus({20, 309}), (framework::Point{10, 20}));
        }
    }
    EXPECT_TRUE(found);
    game.Close();
}

// A double tap's slop is measured on the window: one point of the picture
// spans the window's scale in pixels.
TEST(DesktopScale, APointSpansTheWindowsScale) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    platform::SdlBackend backend{platform::DesktopOptions{3, false}};
    platform::SetBackend(&backend);
    FramesGame game;
    ASSERT_TRUE(game.Start());
    EXPECT_DOUBLE_EQ(backend.PixelsPerPoint(), 3.0);
    game.Close();
    platform::SetBackend(nullptr);
}

// Keys go by their place on the keyboard: the key of 'A' on a Russian layout
// (its character 'ф') is still the device's 'A'.
TEST_F(DesktopTest, KeysArePostedAsDeviceCodesByTheirPlace) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode layoutKey;
        uint32_t code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 0x444, 'A'},           {SDL_SCANCODE_Z, 0x44F, 'Z'},
        {SDL_SCANCODE_1, SDLK_1, '1'},          {SDL_SCANCODE_0, SDLK_0, '0'},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, '4'},    {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27}, {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 46}, {SDL_SCANCODE_HOME, SDLK_HOME, 36},
    };
    FramesGame game;
    ASSERT_TRUE(game.Start());
    for (const Case& c : cases) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(backend.NativeWindow());
            event.key.keysym.scancode = c.scancode;
            event.key.keysym.sym = c.layoutKey;
            SDL_PushEvent(&event);
        }
        platform::Message message;
        std::vector<uint32_t> seen;
        while (backend.PeekMessage(message))
            if (message.code == platform::MsgKeyDown || message.code == platform::MsgKeyUp)
                seen.push_back(message.wParam);
        EXPECT_EQ(seen, (std::vector<uint32_t>{c.code, c.code})) << "scancode " << c.scancode;
    }
    game.Close();
}

TEST_F(DesktopTest, SoundsPlayOnTheDummyDeviceAndNeverFail) {
    // A tiny 8-bit mono WAVE: 4 samples at 11025 Hz.
    const uint8_t wave[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                            'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                            0x11, 0x2B, 0,   0,   0x11, 0x2B, 0, 0, 1,   0,   8,   0,
                            'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 200, 128, 60};
    const platform::ResourceEntry entries[] = {
        {278, platform::ResourceType("WAVE"), wave, sizeof wave}};
    const platform::Module module{entries};

    platform::Speaker speaker;
    platform::Sound missing;
    platform::Sound cue;
    EXPECT_FALSE(missing.load(&module, 279));
    if (!speaker.open(22050, 16, true, 1, 1))
        GTEST_SKIP() << "no audio device: " << SDL_GetError();
    ASSERT_TRUE(cue.load(&module, 278));
    speaker.volumeSounds(64);
    EXPECT_TRUE(speaker.playSound(cue, 0x10000000));
    EXPECT_TRUE(speaker.playSound(cue, 0x10000000)); // overlapping cues
    EXPECT_FALSE(speaker.playSound(missing, 0x10000000));
    speaker.stopMusics();
    speaker.close();
    EXPECT_FALSE(speaker.playSound(cue, 0x10000000));
}

TEST_F(DesktopTest, ANewCuePlaysWhenEveryChannelIsBusy) {
    // Two long cues of the program (4.8 s and 3.7 s): eight of the first
    // fill every channel of the mixer; the next cue must still be heard.
    platform::Speaker speaker;
    platform::Sound wrong;
    platform::Sound next;
    if (!speaker.open(22050, 16, true, 1, 1))
        GTEST_SKIP() << "no audio device: " << SDL_GetError();
    ASSERT_TRUE(wrong.load(nullptr, 276));
    ASSERT_TRUE(next.load(nullptr, 277));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(speaker.playSound(wrong, 0x10000000)) << "cue " << i;
    const int channels = Mix_AllocateChannels(-1);
    ASSERT_EQ(Mix_Playing(-1), channels); // all busy
    const Mix_Chunk* busy = Mix_GetChunk(0);

    EXPECT_TRUE(speaker.playSound(next, 0x10000000));
    int playingNext = 0;
    for (int c = 0; c < channels; ++c)
        playingNext += Mix_Playing(c) != 0 && Mix_GetChunk(c) != busy ? 1 : 0;
    EXPECT_EQ(playingNext, 1); // it took one channel, the others play on
    EXPECT_EQ(Mix_Playing(-1), channels);
    for (int i = 0; i < 20; ++i) // and so does every cue after it
        EXPECT_TRUE(speaker.playSound(i % 2 == 0 ? wrong : next, 0x10000000));
    speaker.close();
}

} // namespace
