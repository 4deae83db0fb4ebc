#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Builds the icon strip (bitmap resource 269): resources/269_icons.bmp.

220x28, 24-bit. Eleven 20x14 buttons side by side in rows 0-13, icon k at
x = 20k; below each, in rows 14-27, its pressed look. The game draws a
pressed icon from rows 15-27, so the pressed button is drawn one row lower
(row 14 left clear) and appears pushed in. White is the colour key: the
ground is white and no drawn pixel turns into 0xFFFF in RGB565.

Icons: 0 minimise, 1 exit, 2 maximise, 3 help, 4 home, 5 back, 6 forward,
7 sound on, 8 sound low, 9 sound off, 10 confirm. The game uses 0, 1, 4, 7, 9.

Usage: make_icons.py OUTPUT.bmp
"""
import sys

import numpy as np

from art import Layer, avoid_white565, font, to_rgb_image

ICONS = ['minimise', 'exit', 'maximise', 'help', 'home', 'back', 'forward', 'sound on',
         'sound low', 'sound off', 'confirm']
WHITE = (255, 255, 255)


def _rounded_box(layer, x0, y0, x1, y1, r):
    inside_x = (layer.x >= x0) & (layer.x <= x1)
    inside_y = (layer.y >= y0) & (layer.y <= y1)
    cx = np.clip(layer.x, x0 + r, x1 - r)
    cy = np.clip(layer.y, y0 + r, y1 - r)
    return inside_x & inside_y & (np.hypot(layer.x - cx, layer.y - cy) <= r)


def _speaker(layer, cx, cy, colour):
    body = [(cx - 6, cy - 1.6), (cx - 3.5, cy - 1.6), (cx, cy - 4.5), (cx, cy + 4.5),
            (cx - 3.5, cy + 1.6), (cx - 6, cy + 1.6)]
    layer.paint(layer.polygon_mask(body), colour)


def _wave(layer, cx, cy, radius, colour):
    r = np.hypot(layer.x - cx, layer.y - cy)
    layer.paint((np.abs(r - radius) <= 0.65) & (layer.x > cx + 0.8), colour)


def _glyph(layer, k, cx, cy, colour):
    line = lambda pts, w=1.7: layer.paint(layer.line_mask(pts, w), colour)
    if k == 0:
        layer.paint(layer.polygon_mask([(cx - 4, cy + 2), (cx + 4, cy + 2), (cx + 4, cy + 3.8),
                                        (cx - 4, cy + 3.8)]), colour)
    elif k == 1:
        line([(cx - 3.5, cy - 3.5), (cx + 3.5, cy + 3.5)], 1.9)
        line([(cx + 3.5, cy - 3.5), (cx - 3.5, cy + 3.5)], 1.9)
    elif k == 2:
        line([(cx - 4, cy - 3), (cx + 4, cy - 3), (cx + 4, cy + 4), (cx - 4, cy + 4),
              (cx - 4, cy - 3)], 1.3)
        line([(cx - 4, cy - 2.6), (cx + 4, cy - 2.6)], 2.0)
    elif k == 3:
        layer.paint(layer.text_mask(cx, cy + 0.5, '?', font('DejaVuSans-Bold.ttf', 11),
                                    anchor='mm'), colour)
    elif k == 4:
        layer.paint(layer.polygon_mask([(cx, cy - 5), (cx + 6, cy + 0.5), (cx - 6, cy + 0.5)]),
                    colour)
        layer.paint(layer.polygon_mask([(cx - 4, cy), (cx + 4, cy), (cx + 4, cy + 5),
                                        (cx + 1, cy + 5), (cx + 1, cy + 2), (cx - 1, cy + 2),
                                        (cx - 1, cy + 5), (cx - 4, cy + 5)]), colour)
    elif k in (5, 6):
        d = -1 if k == 5 else 1
        layer.paint(layer.polygon_mask([(cx + 5 * d, cy), (cx, cy - 4.5), (cx, cy - 1.6),
                                        (cx - 5 * d, cy - 1.6), (cx - 5 * d, cy + 1.6),
                                        (cx, cy + 1.6), (cx, cy + 4.5)]), colour)
    elif k in (7, 8, 9):
        _speaker(layer, cx - 1, cy, colour)
        if k in (7, 8):
            _wave(layer, cx - 1, cy, 2.8, colour)
        if k == 7:
            _wave(layer, cx - 1, cy, 5.0, colour)
        if k == 9:
            line([(cx + 1.5, cy - 2.5), (cx + 6, cy + 2.5)], 1.5)
            line([(cx + 6, cy - 2.5), (cx + 1.5, cy + 2.5)], 1.5)
    else:
        line([(cx - 4.5, cy), (cx - 1.5, cy + 3.2), (cx + 4.5, cy - 3.5)], 1.9)


def _button(layer, k, top, height, pressed):
    x0 = 20 * k
    box = _rounded_box(layer, x0 + 0.5, top + 0.5, x0 + 19.5, top + height - 0.5, 3.2)
    inner = _rounded_box(layer, x0 + 1.5, top + 1.5, x0 + 18.5, top + height - 1.5, 2.4)
    if pressed:
        rim, face = (255, 236, 160), ((252, 190, 60), (170, 94, 6))
        ink = (30, 20, 70)
    elif k == 1:
        rim, face, ink = (255, 190, 176), ((226, 64, 48), (110, 10, 10)), (246, 240, 236)
    else:
        rim, face, ink = (160, 176, 228), ((52, 70, 176), (12, 16, 72)), (236, 238, 250)
    layer.paint(box, rim)
    layer.paint(inner, layer.vgradient(face[0], face[1], top + 1, top + height - 1))
    _glyph(layer, k, x0 + 10, top + height / 2.0, ink)


def build_strip():
    layer = Layer(220, 28)
    layer.paint(np.ones(layer.x.shape), WHITE, alpha=0.0)
    for k in range(len(ICONS)):
        _button(layer, k, 0, 14, pressed=False)
        _button(layer, k, 15, 13, pressed=True)
    image, _ = to_rgb_image(layer.rgba(), WHITE, min_key_distance=avoid_white565)
    return image


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build_strip().save(sys.argv[1], format='BMP')


if __name__ == '__main__':
    main()
