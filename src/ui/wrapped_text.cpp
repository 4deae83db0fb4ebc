// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// A text centred in a box and, when it is too wide, broken into lines at the
// character '_' (the question file writes '_' where a blank may break).
// Widths are measured at 7 pixels a character, wider than the pen really
// advances, so a line never reaches the box's edges.

#include "app/quiz_game.h"
#include "ui/glyph_writer.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t MeasureWidth = 7;
constexpr int32_t WrappedLineSpacing = 9;
constexpr int32_t MaxWrappedLength = 299; // the longest text the question bank stores

// Where the line that starts the remaining text ends. Returns the length of
// the line and sets `skip` to the characters dropped after it (the '_' it
// broke at), or returns -1 when the rest of the text is the last line.
int32_t FindBreak(const char* rest, int32_t length, int32_t width, int32_t& skip) {
    int32_t breakAt = -1;
    for (int32_t i = 0; i < length; ++i) {
        if (MeasureWidth * i > width) {
            break;
        }
        if (rest[i] == '_') {
            breakAt = i;
        }
        if (i + 1 == length) {
            return -1; // the end was reached before the width was exceeded
        }
    }
    if (length == 0) {
        return -1;
    }
    if (breakAt >= 0) {
        skip = 1;
        return breakAt;
    }
    // No '_' to break at: break after the last character that fits (always
    // at least one, so a very narrow box still makes progress).
    skip = 0;
    const int32_t fits = width / MeasureWidth;
    return fits < 1 ? 1 : fits;
}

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

    // Positions are worked out in 64 bits: a box anywhere in the 32-bit
    // range, of any size, places its lines without overflow.
    const auto centred = [&](int32_t length) {
        return glyphs::PenPosition(int64_t{x} + (int64_t{width} - MeasureWidth * length) / 2);
    };
    if (MeasureWidth * n <= width) {
        drawText(canvas, centred(n), glyphs::PenPosition(int64_t{y} + (int64_t{height} - 6) / 2),
                 work, color);
        return;
    }
    const char* rest = work;
    int32_t restLength = n;
    int64_t lineTop = y;
    for (;;) {
        int32_t skip = 0;
        const int32_t b = FindBreak(rest, restLength, width, skip);
        if (b < 0) {
            break;
        }
        std::memcpy(line, rest, static_cast<size_t>(b));
        line[b] = '\0';
        drawText(canvas, centred(b), glyphs::PenPosition(lineTop), line, color);
        rest += b + skip;
        restLength -= b + skip;
        lineTop += WrappedLineSpacing;
    }
    drawText(canvas, centred(restLength), glyphs::PenPosition(lineTop), rest, color);
}
