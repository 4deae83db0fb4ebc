// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The desktop's speech against a stand-in of libspeechd (tests/speechd/):
// what reaches the library and when, a frame never waiting for it, the
// library or the service missing, what a description speaks, the player's
// choice kept beside the settings file, and the options.

#include "app/command_line.h"
#include "platform/description.h"
#include "platform/desktop/sdl_backend.h"
#include "platform/desktop/speech_dispatcher.h"
#include "platform/paths.h"
#include "temp_folder.h"

#include <chrono>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using platform::Description;
using platform::SayKind;
using platform::SayLine;
using platform::SayState;

// The stand-in's own calls, found in the library the speech loads.
struct StandIn {
    void* handle = dlopen(TESSALY_SPEECHD_STANDIN, RTLD_NOW);
    void (*reset)(int) = reinterpret_cast<void (*)(int)>(dlsym(handle, "standin_reset"));
    void (*hold)(int) = reinterpret_cast<void (*)(int)>(dlsym(handle, "standin_hold"));
    void (*calls)(char*,
                  size_t) = reinterpret_cast<void (*)(char*, size_t)>(dlsym(handle,
                                                                            "standin_calls"));

    StandIn() { reset(0); }
    ~StandIn() { dlclose(handle); }

    [[nodiscard]] std::string log() const {
        static char out[65536];
        calls(out, sizeof out);
        return out;
    }
    // Waits (a bounded while, for the worker thread) until the log holds `wanted`.
    [[nodiscard]] bool heard(const std::string& wanted) const {
        for (int i = 0; i < 500; ++i) {
            if (log().find(wanted) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST(Speech, TextsReachTheLibraryInRussian) {
    StandIn standIn;
    {
        platform::SpeechDispatcher speech(TESSALY_SPEECHD_STANDIN);
        speech.Say("Главное меню", true);
        ASSERT_TRUE(standIn.heard("say 3 Главное меню\n")) << standIn.log();
        speech.Say("Правила", false);
        ASSERT_TRUE(standIn.heard("say 3 Правила\n")) << standIn.log();
    }
    EXPECT_EQ(standIn.log(), "open tessaly\nlanguage ru\ncancel\nsay 3 Главное меню\n"
                             "say 3 Правила\ncancel\nclose\n");
}

// While the library is busy saying something, Say returns at once; a cut
// drops what waited and stops what is being said.
TEST(Speech, SayNeverWaitsForTheService) {
    StandIn standIn;
    platform::SpeechDispatcher speech(TESSALY_SPEECHD_STANDIN);
    standIn.hold(1);
    speech.Say("first", true);
    ASSERT_TRUE(standIn.heard("say 3 first\n"));
    // The worker is inside spd_say and stays there: these return regardless.
    speech.Say("dropped", false);
    speech.Say("second", true);
    standIn.hold(0);
    ASSERT_TRUE(standIn.heard("say 3 second\n")) << standIn.log();
    const std::string log = standIn.log();
    EXPECT_EQ(log.find("dropped"), std::string::npos) << log;
    EXPECT_NE(log.find("say 3 first\ncancel\nsay 3 second\n"), std::string::npos) << log;
}

// A service that never answers holds up neither Say nor the end: the worker
// stuck inside the library is left behind, and ends on its own once let go.
TEST(Speech, TheEndNeverWaitsForAStuckService) {
    StandIn standIn;
    standIn.hold(1);
    {
        platform::SpeechDispatcher speech(TESSALY_SPEECHD_STANDIN);
        speech.Say("stuck", true);
        ASSERT_TRUE(standIn.heard("say 3 stuck\n"));
        speech.Say("more", false);
    } // returns although spd_say has not
    standIn.hold(0);
    EXPECT_TRUE(standIn.heard("close\n")) << standIn.log();
    EXPECT_EQ(standIn.log().find("more"), std::string::npos) << standIn.log();
}

TEST(Speech, SilentWithoutTheLibraryOrTheService) {
    {
        platform::SpeechDispatcher none("/nonexistent/libspeechd.so.2");
        none.Say("x", true);
        for (int i = 0; i < 500 && !none.Failed(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(none.Failed());
        none.Say("y", false); // nothing, and no harm
    }
    StandIn standIn;
    standIn.reset(1); // the connection is refused: no speech service
    platform::SpeechDispatcher speech(TESSALY_SPEECHD_STANDIN);
    speech.Say("x", true);
    for (int i = 0; i < 500 && !speech.Failed(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(speech.Failed());
    EXPECT_EQ(standIn.log(), "open tessaly\n");
}

void add(Description& d, SayKind kind, const char* cp1251, bool fresh = false,
         SayState state = SayState::Live) {
    SayLine line;
    line.kind = kind;
    line.state = state;
    line.fresh = fresh;
    ASSERT_TRUE(platform::AppendWindows1251(d, line, cp1251));
}

// A new screen says all but the keyboard's keys and cuts; a change says
// what is new; an alert cuts.
TEST(Speech, WhatADescriptionSays) {
    Description d;
    d.newScreen = true;
    add(d, SayKind::Screen, "Name entry");
    add(d, SayKind::Key, "A");
    add(d, SayKind::Key, "B");
    add(d, SayKind::Text, "Name :");
    add(d, SayKind::Button, "Cancel");
    add(d, SayKind::Button, "Start", false, SayState::Disabled);
    char out[512];
    bool cut = false;
    ASSERT_GT(platform::ComposeSpeech(d, out, sizeof out, cut), 0u);
    EXPECT_STREQ(out, "Name entry. Name : Cancel. Start, недоступно");
    EXPECT_TRUE(cut);

    // A button's key after its name; an answer's letter is its key already.
    Description keys;
    keys.newScreen = true;
    SayLine rules;
    rules.kind = SayKind::Button;
    rules.key = 'R';
    rules.altKey = 112;
    ASSERT_TRUE(platform::AppendWindows1251(keys, rules, "Rules"));
    SayLine answer = rules;
    answer.key = '2';
    answer.altKey = 'B';
    ASSERT_TRUE(platform::AppendWindows1251(keys, answer, "B: Paris"));
    ASSERT_GT(platform::ComposeSpeech(keys, out, sizeof out, cut), 0u);
    EXPECT_STREQ(out, "Rules, R. B: Paris");

    Description change;
    add(change, SayKind::Screen, "Question 2");
    add(change, SayKind::Alert, "Right!", true);
    add(change, SayKind::Button, "50 X 50", true, SayState::Used);
    add(change, SayKind::Button, "Exit");
    ASSERT_GT(platform::ComposeSpeech(change, out, sizeof out, cut), 0u);
    EXPECT_STREQ(out, "Right! 50 X 50, использована");
    EXPECT_TRUE(cut);

    Description quiet;
    add(quiet, SayKind::Screen, "Question 2");
    EXPECT_EQ(platform::ComposeSpeech(quiet, out, sizeof out, cut), 0u);
    EXPECT_FALSE(cut);
}

// A desktop with speech on, speaking through the stand-in.
platform::DesktopOptions speakingDesktop() {
    platform::DesktopOptions options;
    options.speech = true;
    options.speechLibrary = TESSALY_SPEECHD_STANDIN;
    return options;
}

// The desktop backend speaks what it is handed while speech is on, and F2's
// toggle says so and is kept for the next run.
TEST(Speech, TheDesktopSpeaksItsDescriptions) {
    TempFolder home;
    platform::SetHomeDir(home.path());
    StandIn standIn;
    {
        platform::SdlBackend backend(speakingDesktop());
        Description d;
        d.newScreen = true;
        add(d, SayKind::Screen, "\xD0\xC5\xCA\xCE\xD0\xC4\xDB"); // РЕКОРДЫ
        add(d, SayKind::Button, "\xCE\xEA");                     // Ок
        backend.Describe(d);
        ASSERT_TRUE(standIn.heard("say 3 РЕКОРДЫ. Ок\n")) << standIn.log();
        backend.ToggleSpeech();
        EXPECT_FALSE(backend.Speaking());
        ASSERT_TRUE(standIn.heard("say 3 Речь выключена.\n")) << standIn.log();
        bool on = true;
        ASSERT_TRUE(platform::LoadSpeechChoice(on));
        EXPECT_FALSE(on);
        backend.Describe(d); // off: nothing more
        backend.ToggleSpeech();
        ASSERT_TRUE(standIn.heard("say 3 Речь включена.\nsay 3 РЕКОРДЫ. Ок\n")) << standIn.log();
        ASSERT_TRUE(platform::LoadSpeechChoice(on));
        EXPECT_TRUE(on);
    }
    // Said when handed over and when speech came back on; not while off.
    const std::string log = standIn.log();
    size_t times = 0;
    for (size_t at = log.find("РЕКОРДЫ"); at != std::string::npos; at = log.find("РЕКОРДЫ", at + 1))
        ++times;
    EXPECT_EQ(times, 2u) << log;
}

// The result of an answer is not cut by the box that follows it at once:
// the box is said after it.
TEST(Speech, AnAnswersResultIsNotCutByItsBox) {
    TempFolder home;
    platform::SetHomeDir(home.path());
    StandIn standIn;
    platform::SdlBackend backend(speakingDesktop());
    Description result;
    add(result, SayKind::Screen, "Question 1");
    add(result, SayKind::Alert, "Wrong!", true);
    backend.Describe(result);
    ASSERT_TRUE(standIn.heard("say 3 Wrong!\n")) << standIn.log();
    Description box;
    box.newScreen = true;
    add(box, SayKind::Box, "Game over");
    add(box, SayKind::Button, "Ok");
    backend.Describe(box);
    ASSERT_TRUE(standIn.heard("say 3 Game over. Ok\n")) << standIn.log();
    EXPECT_NE(standIn.log().find("cancel\nsay 3 Wrong!\nsay 3 Game over. Ok\n"), std::string::npos)
        << standIn.log();
}

TEST(Speech, TheChoiceOnTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        int32_t speech;
    };
    const Case cases[] = {
        {{"tessaly"}, -1}, {{"tessaly", "--speech"}, 1}, {{"tessaly", "--no-speech"}, 0}};
    for (const Case& c : cases) {
        app::Options options;
        std::string error;
        ASSERT_TRUE(
            app::ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), options, error));
        EXPECT_EQ(options.speech, c.speech);
    }
    TempFolder home;
    platform::SetHomeDir(home.path());
    bool on = false;
    EXPECT_FALSE(platform::LoadSpeechChoice(on)); // none saved yet
    platform::SaveSpeechChoice(true);
    ASSERT_TRUE(platform::LoadSpeechChoice(on));
    EXPECT_TRUE(on);
}

} // namespace
