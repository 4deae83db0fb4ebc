// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "ui/wrap_layout.h"

namespace glyphs {
namespace {

constexpr int32_t MeasureWidth = 7; // wider than the pen: a line never reaches the edges
constexpr int32_t WrappedLineSpacing = 9;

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

WrapLayout::WrapLayout(const char* text, int32_t length, int32_t x, int32_t y, int32_t width,
                       int32_t height)
    : chars(text), count(length), boxX(x), boxY(y), boxWidth(width), boxHeight(height), lineTop(y),
      single(int64_t{MeasureWidth} * length <= width) {}

// Positions are worked out in 64 bits: a box anywhere in the 32-bit range, of
// any size, places its lines without overflow.
int64_t WrapLayout::centred(int32_t n) const {
    return int64_t{boxX} + (int64_t{boxWidth} - int64_t{MeasureWidth} * n) / 2;
}

bool WrapLayout::next(WrappedLine& line) {
    if (done)
        return false;
    if (single) {
        done = true;
        line = WrappedLine{0, count, centred(count), int64_t{boxY} + (int64_t{boxHeight} - 6) / 2};
        return true;
    }
    int32_t skip = 0;
    const int32_t b = FindBreak(chars + rest, count - rest, boxWidth, skip);
    if (b < 0) {
        done = true; // the rest is the last line
        line = WrappedLine{rest, count - rest, centred(count - rest), lineTop};
        return true;
    }
    line = WrappedLine{rest, b, centred(b), lineTop};
    rest += b + skip;
    lineTop += WrappedLineSpacing;
    return true;
}

int32_t PenAdvance(const char* text, int32_t length) {
    int32_t advance = 0;
    for (int32_t i = 0; i < length; ++i)
        advance += text[i] == '.' ? 4 : 6;
    return advance;
}

} // namespace glyphs
