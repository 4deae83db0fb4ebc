// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Where drawTextWrapped puts the lines of a text, worked out without drawing:
// the drawing and the question checker (which tells a teacher that a question
// does not fit its box) share this one layout.
namespace glyphs {

struct WrappedLine {
    int32_t start;  // index of the line's first character in the text
    int32_t length; // characters drawn
    int64_t x;      // pen position of the first cell
    int64_t top;
};

// The lines of a text centred in the box (x, y, width, height): one line
// centred both ways when 7 pixels a character fit the width, else lines 9
// pixels apart from the top, each broken at the last '_' that fits (the '_'
// is dropped) or, with none, after the last character that fits.
class WrapLayout {
  public:
    WrapLayout(const char* text, int32_t length, int32_t x, int32_t y, int32_t width,
               int32_t height);

    // The next line; false when every line has been given.
    bool next(WrappedLine& line);

  private:
    int64_t centred(int32_t length) const;

    const char* chars;
    int32_t count;
    int32_t boxX;
    int32_t boxY;
    int32_t boxWidth;
    int32_t boxHeight;
    int32_t rest = 0; // start of the text not laid out yet
    int64_t lineTop = 0;
    bool single = false; // the text is one centred line
    bool done = false;
};

// The pixels drawText's pen advances over a line of text: 6 a character, 4
// for a full stop.
[[nodiscard]] int32_t PenAdvance(const char* text, int32_t length);

} // namespace glyphs
