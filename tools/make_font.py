#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Builds the font strip (bitmap resource 256): resources/256_font.bmp.

A 1350x8 24-bit picture of 225 glyph cells of 6x8 pixels; cell k holds the
glyph of Windows-1251 code 32 + k. Background RGB (248, 248, 248), ink
(248, 0, 0). The glyph patterns are in font_glyphs.py.

Usage: make_font.py OUTPUT.bmp
"""
import sys

from PIL import Image

from font_glyphs import glyph_for_code

CELL_W, CELL_H, CELLS = 6, 8, 225
BACKGROUND = (248, 248, 248)
INK = (248, 0, 0)


def build_strip():
    strip = Image.new('RGB', (CELL_W * CELLS, CELL_H), BACKGROUND)
    pixels = strip.load()
    for k in range(CELLS):
        rows = glyph_for_code(32 + k)
        for r, row in enumerate(rows):
            for j, mark in enumerate(row):
                if mark == '#':
                    pixels[CELL_W * k + j, r] = INK
    return strip


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build_strip().save(sys.argv[1], format='BMP')


if __name__ == '__main__':
    main()
