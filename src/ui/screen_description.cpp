// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "ui/screen_description.h"

#include "platform/backend.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace describe {
namespace {

using platform::Description;
using platform::SayKind;
using platform::SayLine;

// A description and, line by line, the widget each button line stands for.
struct Frame {
    Description d;
    WidgetId ids[Description::MaxLines];
    int32_t screen = -1;
};

struct Narration {
    Frame building; // this frame's screen, no events
    Frame shown;    // handed over last, events first
    Frame under;    // while `shown` is a box: the screen it covers
    Frame events;   // events waiting for the next hand-over (lines only)
    Frame next;     // scratch: the description being handed over
    char scratch[700] = {};
    uint32_t serial = 0;
};

Narration& narration() {
    static Narration n;
    return n;
}

void clear(Frame& f) {
    f.d.count = 0;
    f.d.used = 0;
}

void add(Frame& f, SayKind kind, const char* text, SayState state = SayState::Live,
         const WidgetId* id = nullptr, const char* prefix = nullptr,
         SayGroup group = SayGroup::Main, Shortcut keys = {}) {
    if (text == nullptr)
        return;
    char joined[700];
    if (prefix != nullptr) {
        std::snprintf(joined, sizeof joined, "%s%s", prefix, text);
        text = joined;
    }
    SayLine line;
    line.kind = kind;
    line.state = state;
    line.group = group;
    line.key = static_cast<uint16_t>(keys.key);
    line.altKey = static_cast<uint16_t>(keys.alt);
    const int index = f.d.count;
    if (id != nullptr)
        line.widget = static_cast<int16_t>(index);
    if (platform::AppendWindows1251(f.d, line, text) && id != nullptr)
        f.ids[index] = *id;
}

bool isEvent(const SayLine& line) {
    return line.kind == SayKind::Event || line.kind == SayKind::Alert;
}

bool sameLine(const Description& a, const SayLine& x, const Description& b, const SayLine& y) {
    return x.kind == y.kind && x.state == y.state && a.Text(x) == b.Text(y);
}

// The first title or box line; null when the screen has none.
const SayLine* titleOf(const Description& d) {
    for (int i = 0; i < d.count; ++i) {
        if (d.lines[i].kind == SayKind::Screen || d.lines[i].kind == SayKind::Box)
            return &d.lines[i];
    }
    return nullptr;
}

bool sameTitle(const Description& a, const Description& b) {
    const SayLine* x = titleOf(a);
    const SayLine* y = titleOf(b);
    if (x == nullptr || y == nullptr)
        return x == y;
    return sameLine(a, *x, b, *y);
}

bool isBox(const Description& d) {
    const SayLine* t = titleOf(d);
    return t != nullptr && t->kind == SayKind::Box;
}

bool holds(const Description& d, const Description& from, const SayLine& line) {
    for (int i = 0; i < d.count; ++i) {
        if (!isEvent(d.lines[i]) && sameLine(d, d.lines[i], from, line))
            return true;
    }
    return false;
}

// The screen lines of both, events left out, are the same in the same order.
bool sameScreen(const Description& a, const Description& b) {
    int i = 0;
    int j = 0;
    for (;; ++i, ++j) {
        while (i < a.count && isEvent(a.lines[i]))
            ++i;
        while (j < b.count && isEvent(b.lines[j]))
            ++j;
        if (i == a.count || j == b.count)
            return i == a.count && j == b.count;
        if (!sameLine(a, a.lines[i], b, b.lines[j]))
            return false;
    }
}

// Copies one line of `from` into `to`, its text and its widget with it.
void copyLine(Frame& to, const Frame& from, int i, bool fresh) {
    SayLine line = from.d.lines[i];
    const int index = to.d.count;
    line.fresh = fresh;
    if (line.widget >= 0)
        line.widget = static_cast<int16_t>(index);
    const std::string_view text = from.d.Text(from.d.lines[i]);
    if (index >= Description::MaxLines || to.d.used + text.size() > Description::TextBytes)
        return;
    std::memcpy(to.d.text + to.d.used, text.data(), text.size());
    line.at = static_cast<uint16_t>(to.d.used);
    to.d.used += static_cast<int>(text.size());
    to.d.lines[index] = line;
    to.ids[index] = from.ids[i];
    ++to.d.count;
}

} // namespace

void Title(const char* text) {
    add(narration().building, SayKind::Screen, text);
}

void Box(const char* text) {
    add(narration().building, SayKind::Box, text);
}

void Text(const char* text) {
    add(narration().building, SayKind::Text, text);
}

void TextF(const char* format, ...) {
    Narration& n = narration();
    va_list args;
    va_start(args, format);
    std::vsnprintf(n.scratch, sizeof n.scratch, format, args);
    va_end(args);
    Text(n.scratch);
}

void Widget(const WidgetId& id, const char* name, SayState state, Shortcut keys, const char* prefix,
            SayGroup group) {
    add(narration().building, SayKind::Button, name, state, &id, prefix, group, keys);
}

void Key(const WidgetId& id, const char* name, SayState state, Shortcut keys, const char* prefix) {
    add(narration().building, SayKind::Key, name, state, &id, prefix, SayGroup::Main, keys);
}

void Absent(const char* name, SayState state, const char* prefix) {
    add(narration().building, SayKind::Button, name, state, nullptr, prefix);
}

void Event(const char* text, bool alert) {
    add(narration().events, alert ? SayKind::Alert : SayKind::Event, text);
}

void EventF(bool alert, const char* format, ...) {
    Narration& n = narration();
    va_list args;
    va_start(args, format);
    std::vsnprintf(n.scratch, sizeof n.scratch, format, args);
    va_end(args);
    Event(n.scratch, alert);
}

void EndFrame(bool stateChanged, int32_t screen) {
    Narration& n = narration();
    const Description& now = n.building.d;
    if (stateChanged) {
        clear(n.building); // the events wait for the screen that follows
        return;
    }
    const bool box = isBox(now);
    // Back from a box to the screen it covered: its title and what changed
    // meanwhile are new, the rest was said before the box.
    const bool back = !box && isBox(n.shown.d);
    const Frame& before = back ? n.under : n.shown;
    const bool newTitle = back || !sameTitle(now, before.d);
    const bool newScreen = screen != before.screen || box != isBox(before.d) || (box && newTitle);
    if (!newScreen && !newTitle && n.events.d.count == 0 && sameScreen(now, n.shown.d)) {
        clear(n.building);
        return;
    }
    clear(n.next);
    for (int i = 0; i < n.events.d.count; ++i)
        copyLine(n.next, n.events, i, true);
    // The title first, wherever the screen draws it; then the rest in
    // drawing order.
    const SayLine* title = titleOf(now);
    const int first = title != nullptr ? static_cast<int>(title - now.lines) : -1;
    for (int k = -1; k < now.count; ++k) {
        const int i = k < 0 ? first : k;
        if (i < 0 || (k >= 0 && i == first))
            continue;
        const SayLine& line = now.lines[i];
        // A new title on the same screen (the next question) says its own
        // widgets again, even those that read as before (two questions may
        // both answer "Да"); texts, the lifelines and the top bar only when
        // they changed.
        const bool widget = line.kind == SayKind::Button || line.kind == SayKind::Key;
        const bool anew = newTitle && !back && widget && line.group == SayGroup::Main;
        const bool said = i == first ? !newTitle : holds(before.d, now, line) && !anew;
        copyLine(n.next, n.building, i, newScreen || !said);
    }
    n.next.screen = screen;
    n.next.d.serial = ++n.serial;
    n.next.d.newScreen = newScreen;
    if (box && !isBox(n.shown.d))
        n.under = n.shown;
    n.shown = n.next;
    clear(n.building);
    clear(n.events);
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->Describe(n.shown.d);
}

bool Press(uint32_t serial, int32_t index) {
    const Frame& f = narration().shown;
    if (serial != f.d.serial || index < 0 || index >= f.d.count)
        return false;
    const SayLine& line = f.d.lines[index];
    if ((line.kind != SayKind::Button && line.kind != SayKind::Key) || line.widget != index)
        return false;
    NoteWidgetPress(f.ids[index]);
    return true;
}

const platform::Description& Current() {
    return narration().shown.d;
}

void Reset() {
    Narration& n = narration();
    clear(n.building);
    clear(n.shown);
    clear(n.under);
    clear(n.events);
    n.shown.d.serial = n.serial;
}

} // namespace describe
