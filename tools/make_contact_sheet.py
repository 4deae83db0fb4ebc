#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Draws docs/contact_sheet.png from the committed resources: the interface
sheet with its regions outlined, the icon strip and the font strip, all at 3x,
and the two full-screen pictures at 1x, for a reviewer to look at.

Usage: make_contact_sheet.py RESOURCES_DIR OUTPUT.png
"""
import os
import sys

from PIL import Image, ImageDraw

from bitmap_text import draw_text
from make_sheet import REGIONS

SCALE = 3
GROUND = (40, 44, 60)
LABEL = (230, 230, 240)


def _label(image, x, y, text):
    draw_text(image, x, y, text, LABEL, scale=2)


def _font_grid(strip):
    """The 225 cells in rows of 32, each cell with a one-pixel margin."""
    grid = Image.new('RGB', (32 * 8, 8 * 10), (90, 90, 110))
    for k in range(225):
        cell = strip.crop((6 * k, 0, 6 * k + 6, 8))
        grid.paste(cell, ((k % 32) * 8 + 1, (k // 32) * 10 + 1))
    return grid


def build(res):
    sheet = Image.open(os.path.join(res, '267_sheet.bmp')).convert('RGB')
    icons = Image.open(os.path.join(res, '269_icons.bmp')).convert('RGB')
    strip = Image.open(os.path.join(res, '256_font.bmp')).convert('RGB')
    backdrop = Image.open(os.path.join(res, '268_backdrop.jpg')).convert('RGB')
    studio = Image.open(os.path.join(res, '270_round.jpg')).convert('RGB')

    big_sheet = sheet.resize((320 * SCALE, 240 * SCALE), Image.NEAREST)
    outlined = big_sheet.copy()
    pen = ImageDraw.Draw(outlined)
    for _, x0, y0, x1, y1, _ in REGIONS:
        pen.rectangle((x0 * SCALE, y0 * SCALE, x1 * SCALE - 1, y1 * SCALE - 1),
                      outline=(0, 255, 255))
    big_icons = icons.resize((220 * SCALE, 28 * SCALE), Image.NEAREST)
    big_font = _font_grid(strip).resize((256 * SCALE, 80 * SCALE), Image.NEAREST)

    width = 2 * 320 * SCALE + 30
    height = 22 + 240 * SCALE + 24 + 28 * SCALE + 24 + 80 * SCALE + 10
    out = Image.new('RGB', (width, height), GROUND)
    y = 22
    _label(out, 10, 3, '267 interface sheet (3x)  /  the same with its regions outlined')
    out.paste(big_sheet, (10, y))
    out.paste(outlined, (20 + 320 * SCALE, y))
    y += 240 * SCALE + 24
    _label(out, 10, y - 20, '269 icon strip (3x), pressed looks below')
    out.paste(big_icons, (10, y))
    _label(out, 30 + 220 * SCALE, y - 20, '268 light burst and 270 studio (1x)')
    out.paste(backdrop, (30 + 220 * SCALE, y))
    out.paste(studio, (40 + 220 * SCALE + 320, y))
    y += 28 * SCALE + 24
    _label(out, 10, y - 20, '256 font strip (3x), codes 32-255 in rows of 32')
    out.paste(big_font, (10, y))
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build(sys.argv[1]).save(sys.argv[2], format='PNG', optimize=False)


if __name__ == '__main__':
    main()
