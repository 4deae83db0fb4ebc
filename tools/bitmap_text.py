# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Draws text with the font strip the way the game does (for the art and the
contact sheet): 6 pixels per character, 4 after a full stop, '\\n' starts a
new line 10 pixels lower."""

from font_glyphs import glyph_for_code


def text_width(text):
    data = text.encode('cp1251')
    return sum(4 if c == ord('.') else 6 for c in data)


def draw_text(image, x, y, text, colour, scale=1):
    """Writes the ink of each glyph in colour onto a PIL RGB(A) image."""
    pixels = image.load()
    pen_x, pen_y = x, y
    for c in text.encode('cp1251'):
        if c == 10:
            pen_x, pen_y = x, pen_y + 10 * scale
            continue
        for r, row in enumerate(glyph_for_code(c)):
            for j, mark in enumerate(row):
                if mark != '#':
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        px, py = pen_x + j * scale + dx, pen_y + r * scale + dy
                        if 0 <= px < image.width and 0 <= py < image.height:
                            pixels[px, py] = colour
        pen_x += (4 if c == ord('.') else 6) * scale
