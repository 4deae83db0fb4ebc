// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The bitmap font: texts are written glyph by glyph straight into the pixels
// of the frame's back buffer. There is no canvas clip, opacity or colour key
// here; only the strip's own ink test decides which pixels are written, so
// text is always opaque. Pixels that would fall outside the buffer are
// dropped (each glyph is clamped to the buffer).

#include "app/quiz_game.h"
#include "ui/glyph_writer.h"

#include <cstdint>

namespace {

constexpr int32_t LineSpacing = 10;
constexpr int32_t Advance = 6;
constexpr int32_t FullStopAdvance = 4;

// The picture the frame's canvas draws into: during a frame, the back buffer.
Picture* TextTarget(Canvas& canvas) {
    return canvas.Target();
}

// The pen's walk over a text, shared by the plain and the shadowed forms:
// '\n' goes back to the starting x one line down; every other byte is drawn
// by put(c, x, y), which returns how far the pen advances. The pen moves in
// 64 bits, so a text starting near the end of the 32-bit range runs off it
// harmlessly.
template <class Put> void WalkText(const char* text, int32_t x, int32_t y, Put&& put) {
    int64_t cursorX = x;
    int64_t cursorY = y;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<uint8_t>(*p);
        if (c == '\n') {
            cursorX = x;
            cursorY += LineSpacing;
            continue;
        }
        cursorX += put(c, glyphs::PenPosition(cursorX), glyphs::PenPosition(cursorY));
    }
}

} // namespace

void QuizGame::drawText(Canvas& canvas, int32_t x, int32_t y, const char* text, int32_t color) {
    if (text == nullptr) {
        return;
    }
    Picture* target = TextTarget(canvas);
    const glyphs::Surface dst = glyphs::AccessSurface(target);
    const glyphs::Strip strip = glyphs::AccessStrip(picFont.get());
    const auto ink = static_cast<uint16_t>(color);
    WalkText(text, x, y, [&](uint8_t c, int32_t atX, int32_t atY) {
        // '\r' and the other control codes have no cell: a blank advance.
        glyphs::PutGlyph(dst, strip, glyphs::CellOf(c, strip), atX, atY, ink);
        return c == '.' ? FullStopAdvance : Advance;
    });
    glyphs::EndAccess(picFont.get());
    glyphs::EndAccess(target);
}

void QuizGame::drawTextShadowed(Canvas& canvas, int32_t x, int32_t y, const char* text,
                                int32_t shadowColor, int32_t textColor) {
    if (text == nullptr) {
        return;
    }
    Picture* target = TextTarget(canvas);
    const glyphs::Surface dst = glyphs::AccessSurface(target);
    const glyphs::Strip strip = glyphs::AccessStrip(picFont.get());
    const auto shadow = static_cast<uint16_t>(shadowColor);
    const auto ink = static_cast<uint16_t>(textColor);
    WalkText(text, x, y, [&](uint8_t c, int32_t atX, int32_t atY) {
        glyphs::PutGlyphShadowed(dst, strip, glyphs::CellOf(c, strip), atX, atY, shadow, ink);
        return Advance; // titles advance evenly: a full stop takes a whole cell
    });
    glyphs::EndAccess(picFont.get());
    glyphs::EndAccess(target);
}
