// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// A text centred in a box and, when it is too wide, broken into lines at the
// character '_' (the question file writes '_' where a blank may break). The
// lines are placed by glyphs::WrapLayout.

#include "app/quiz_game.h"
#include "ui/glyph_writer.h"
#include "ui/wrap_layout.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t MaxWrappedLength = 299; // the longest text the question bank stores

} // namespace

void QuizGame::drawTextWrapped(Canvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                               const char* text, int32_t color) {
    if (text == nullptr) {
        return;
    }
    char work[MaxWrappedLength + 1];
    char line[MaxWrappedLength + 1];
    const auto n = static_cast<int32_t>(strnlen(text, MaxWrappedLength));
    std::memcpy(work, text, static_cast<size_t>(n));
    work[n] = '\0';

    glyphs::WrapLayout layout(work, n, x, y, width, height);
    glyphs::WrappedLine placed{};
    while (layout.next(placed)) {
        std::memcpy(line, work + placed.start, static_cast<size_t>(placed.length));
        line[placed.length] = '\0';
        drawText(canvas, glyphs::PenPosition(placed.x), glyphs::PenPosition(placed.top), line,
                 color);
    }
}
