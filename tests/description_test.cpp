// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The screen's description at the seam: Windows-1251 texts become UTF-8,
// blanks folded; lines are said with their state; a press names a line of
// the description handed over last, never of an older one.

#include "platform/description.h"
#include "ui/screen_description.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::Description;
using platform::SayGroup;
using platform::SayKind;
using platform::SayLine;
using platform::SayState;

std::string lastLine(const Description& d) {
    char out[256];
    platform::SpokenLine(d, d.lines[d.count - 1], out, sizeof out);
    return out;
}

TEST(Description, Windows1251BecomesUtf8WithBlanksFolded) {
    struct Case {
        const char* cp1251;
        const char* utf8;
    };
    const Case cases[] = {
        {"\xC0\xE1\xE2\xDF\xFF", "АбвЯя"},
        {"\xA8\xB8 \xB9 \x85 \xAB\xBB", "Ёё № … «»"},
        {"Question_1.1_?", "Question 1.1 ?"},                // '_' is drawn as a blank
        {" \xC2\xFB\n \xE4\xE0 ?\n", "Вы да ?"},             // line breaks and leading blanks
        {"\x98", "?"},                                       // the byte the code page leaves out
        {"\xD5\xEC\n\xC2\xE0\xF8", "Хм. Ваш"},               // a line of its own
        {"\xE3\xEE\xE4\xE0,\n\xD1\xEE", "года, Со"},         // its stop kept
        {"\xE4\xE5\xED\xE5\xE3\n\xEE\xED\xE8", "денег они"}, // a sentence going on
        {"", ""},
    };
    for (const Case& c : cases) {
        Description d;
        ASSERT_TRUE(platform::AppendWindows1251(d, SayLine{}, c.cp1251));
        EXPECT_EQ(d.Text(d.lines[0]), c.utf8) << c.cp1251;
    }
}

TEST(Description, AWidgetIsSaidWithItsState) {
    Description d;
    SayLine line;
    line.kind = SayKind::Button;
    line.state = SayState::Used;
    ASSERT_TRUE(platform::AppendWindows1251(d, line, "50 X 50"));
    EXPECT_EQ(lastLine(d), "50 X 50, использована");
    line.state = SayState::Live;
    ASSERT_TRUE(platform::AppendWindows1251(d, line, "Ok"));
    EXPECT_EQ(lastLine(d), "Ok");
    line.kind = SayKind::Text;
    line.state = SayState::Disabled; // a text has no state
    ASSERT_TRUE(platform::AppendWindows1251(d, line, "v 1.2"));
    EXPECT_EQ(lastLine(d), "v 1.2");
}

TEST(Description, FullIsRefusedNotOverrun) {
    Description d;
    for (int i = 0; i < Description::MaxLines; ++i)
        ASSERT_TRUE(platform::AppendWindows1251(d, SayLine{}, "x"));
    EXPECT_FALSE(platform::AppendWindows1251(d, SayLine{}, "x"));
    EXPECT_EQ(d.count, Description::MaxLines);

    // Longer than any line buffer: said whole (the rules are 1 400 bytes).
    Description rules;
    const std::string longText(3000, 'x');
    ASSERT_TRUE(platform::AppendWindows1251(rules, SayLine{}, longText));
    char spoken[4000];
    EXPECT_EQ(platform::SpokenLine(rules, rules.lines[0], spoken, sizeof spoken), 3000);
    bool cut = false;
    rules.newScreen = true;
    EXPECT_EQ(platform::ComposeSpeech(rules, spoken, sizeof spoken, cut), 3000u);

    Description text;
    const std::string cyrillic(3000, '\xC0'); // two bytes each in UTF-8
    for (int i = 0; i < 4; ++i)
        platform::AppendWindows1251(text, SayLine{}, cyrillic);
    EXPECT_LE(text.used, Description::TextBytes);
    for (int i = 0; i < text.count; ++i)
        EXPECT_LE(text.lines[i].at + text.lines[i].length, Description::TextBytes);
}

TEST(Description, APressNamesTheLatestDescriptionOnly) {
    describe::Reset();
    const WidgetId ok{WidgetKind::Text, 80, 125, "Ok"};
    describe::Box("box");
    describe::Widget(ok, "Ok", SayState::Live);
    describe::EndFrame(false, 50);
    const platform::Description& d = describe::Current();
    ASSERT_EQ(d.count, 2);
    const uint32_t serial = d.serial;
    EXPECT_TRUE(d.newScreen);
    EXPECT_EQ(d.lines[1].widget, 1);
    EXPECT_FALSE(describe::Press(serial, 0));     // the box's text is no widget
    EXPECT_FALSE(describe::Press(serial, 2));     // no such line
    EXPECT_FALSE(describe::Press(serial - 1, 1)); // an older description
    // The same screen again changes nothing and hands over nothing.
    describe::Box("box");
    describe::Widget(ok, "Ok", SayState::Live);
    describe::EndFrame(false, 50);
    EXPECT_EQ(describe::Current().serial, serial);
    describe::Reset();
}

// The next question says its answers even where they read as before; the
// top bar, unchanged, is not said again.
TEST(Description, TheNextQuestionSaysItsAnswersAgain) {
    describe::Reset();
    const WidgetId yes{WidgetKind::Answer, 15, 186, "yes"};
    const WidgetId exit{WidgetKind::Image, 285, 2, nullptr};
    for (const char* title : {"Q1", "Q2"}) {
        describe::Title(title);
        describe::Widget(exit, "Exit", SayState::Live, {}, nullptr, SayGroup::Bar);
        describe::Widget(yes, "Yes", SayState::Live, {}, "A: ");
        describe::EndFrame(false, 20);
    }
    const platform::Description& d = describe::Current();
    ASSERT_EQ(d.count, 3);
    EXPECT_FALSE(d.newScreen);
    EXPECT_TRUE(d.lines[0].fresh);  // Q2
    EXPECT_FALSE(d.lines[1].fresh); // Exit
    EXPECT_TRUE(d.lines[2].fresh);  // A: Yes
    describe::Reset();
}

} // namespace
