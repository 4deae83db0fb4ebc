// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The screen's description on its way to the page: one text the page's
// mirror (site/a11y.js) turns into headings, texts, live regions and a
// <button> per widget, and the presses of those buttons on their way back.

#include "platform/web/web_backend.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>

// clang-format off
EM_JS(void, web_describe, (const char* text, int length), {
    if (window.tessalyA11y) window.tessalyA11y.describe(UTF8ToString(text, length));
});
// clang-format on

namespace platform {

// The text: a first line "SERIAL NEWSCREEN", then a line per say line,
// "KIND STATE GROUP WIDGET FRESH KEYS TEXT", tab-separated (KEYS: the
// widget's keys as aria-keyshortcuts names them, blank-separated) (no text holds a tab
// or a line break: the description folds them into blanks).
void WebBackend::Describe(const Description& screen) {
    if (say != nullptr)
        PrintSayLines(screen, say);
    char* out = mirror.get();
    size_t used = 0;
    const auto put = [&](int n) {
        if (n > 0)
            used = std::min(MirrorBytes - 1, used + static_cast<size_t>(n));
    };
    put(std::snprintf(out, MirrorBytes, "%u\t%d\n", static_cast<unsigned>(screen.serial),
                      screen.newScreen ? 1 : 0));
    for (int i = 0; i < screen.count; ++i) {
        const SayLine& l = screen.lines[i];
        const std::string_view text = screen.Text(l);
        char key[12];
        char alt[12];
        KeyName(l.key, key);
        KeyName(l.altKey, alt);
        put(std::snprintf(out + used, MirrorBytes - used, "%s\t%d\t%d\t%d\t%d\t%s%s%s\t%.*s\n",
                          SayKindWord(l.kind), static_cast<int>(l.state), static_cast<int>(l.group),
                          static_cast<int>(l.widget), l.fresh ? 1 : 0, key,
                          *key != '\0' && *alt != '\0' ? " " : "", alt,
                          static_cast<int>(text.size()), text.data()));
    }
    web_describe(out, static_cast<int>(used));
}

void WebBackend::PostWidgetPress(int32_t line, uint32_t serial) {
    if (line >= 0)
        PostMessage(MsgWidgetPress, static_cast<uint32_t>(line), serial);
}

} // namespace platform
