#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Builds the interface sheet (bitmap resource 267): resources/267_sheet.bmp.

A 320x240 24-bit picture. Black (0, 0, 0) is its colour key: everything not
drawn stays black, and every drawn pixel is kept away from the colours that
become 0x0000 in RGB565. The regions (left, top, right, bottom; right and
bottom exclusive) are those the game cuts out of the sheet; README.md lists
them with their use.

Usage: make_sheet.py OUTPUT.bmp
"""
import sys

import numpy as np

import sheet_parts as parts
from art import avoid_black565, paste, to_rgb_image

# (name, left, top, right, bottom, builder)
REGIONS = [
    ('logo', 0, 0, 121, 122, parts.logo),
    ('badge', 121, 0, 196, 75, parts.badge),
    ('banner', 0, 123, 320, 158, parts.banner),
    ('separator', 0, 159, 320, 162, parts.separator),
    ('plain panel', 0, 163, 143, 185, lambda: parts.answer_panel('plain')),
    ('green panel', 143, 163, 286, 185, lambda: parts.answer_panel('green')),
    ('red panel', 177, 99, 320, 121, lambda: parts.answer_panel('red')),
    ('radio selected', 292, 164, 303, 175, lambda: parts.radio_mark(True)),
    ('radio empty', 303, 164, 314, 175, lambda: parts.radio_mark(False)),
    ('title panel', 0, 187, 320, 223, lambda: parts.wide_panel(36, 14.0)),
    ('arrow marker', 0, 229, 7, 234, parts.arrow_marker),
]
REGIONS += [('letter tag %s' % 'ABCD'[i], 9 + 15 * i, 226, 25 + 15 * i, 237,
             (lambda i=i: parts.letter_tag(i))) for i in range(4)]
REGIONS += [('lifeline %d %s' % (row, look), 198 + 36 * k, 23 * row, 233 + 36 * k, 23 * row + 23,
             (lambda row=row, look=look: parts.lifeline_cell(row, look)))
            for row in range(4) for k, look in enumerate(('plain', 'pressed', 'used'))]


def build_sheet():
    sheet = np.zeros((240, 320, 4))
    for name, x0, y0, x1, y1, builder in REGIONS:
        piece = builder()
        if piece.shape[:2] != (y1 - y0, x1 - x0):
            raise ValueError('%s is %r, its region %dx%d' % (name, piece.shape, x1 - x0, y1 - y0))
        # Letter tags share their outer columns: keep what a neighbour drew.
        if name.startswith('letter tag'):
            old = sheet[y0:y1, x0:x1]
            piece = np.where(piece[..., 3:4] > 0, piece, old)
        paste(sheet, piece, x0, y0)
    image, _ = to_rgb_image(sheet, (0, 0, 0), min_key_distance=avoid_black565)
    return image


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build_sheet().save(sys.argv[1], format='BMP')


if __name__ == '__main__':
    main()
