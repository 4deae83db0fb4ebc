#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Builds the two full-screen pictures, stored as JPEG data:

  268 the light burst turned behind the intro and the main menu,
  270 the studio behind the game round.

Both are 320x240, computed from formulas (no randomness) and saved as
baseline JPEG at a fixed quality with no metadata, so the bytes repeat.

Usage: make_pictures.py BACKDROP.jpg ROUND.jpg
"""
import sys

import numpy as np
from PIL import Image

W, H = 320, 240
QUALITY = 90


def _grid():
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float64)
    return xs + 0.5, ys + 0.5


def _smoothstep(e0, e1, v):
    t = np.clip((v - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def _image(rgb):
    return Image.fromarray(np.clip(np.rint(rgb), 0, 255).astype(np.uint8), 'RGB')


def backdrop():
    """Rays of light from the centre, fading out before the picture's short
    edge so that no edge shows when the game turns it about (160, 120)."""
    x, y = _grid()
    dx, dy = x - 160, y - 120
    r = np.hypot(dx, dy)
    a = np.arctan2(dy, dx)
    wide = np.clip(np.cos(12 * a), 0, 1) ** 3
    narrow = np.clip(np.cos(12 * a + np.pi), 0, 1) ** 12
    shimmer = 0.8 + 0.2 * np.cos(5 * a) * np.cos(3 * a + 1.0)
    fade = 1 - _smoothstep(10, 118, r)
    rays = (wide * 0.9 + narrow * 0.6) * shimmer * fade ** 0.9
    glow = np.exp(-(r / 34.0) ** 2)
    ring = np.exp(-((r - 58) / 5.0) ** 2) * 0.18 * fade
    blue = np.array([70, 96, 255.0])
    violet = np.array([150, 70, 230.0])
    mix = (0.5 + 0.5 * np.cos(2 * a))[..., None]
    ray_colour = blue * mix + violet * (1 - mix)
    rgb = ray_colour * (rays + ring)[..., None] + np.array([255, 250, 235.0]) * glow[..., None]
    rgb[r >= 118] = 0
    return _image(rgb)


def _beam(x, y, top_x, bottom_x, spread, strength):
    """A spotlight cone from (top_x, -10) widening down towards bottom_x."""
    t = np.clip((y + 10) / (H + 10), 0, 1)
    centre = top_x + (bottom_x - top_x) * t
    half = 3 + spread * t
    inside = np.exp(-((x - centre) / half) ** 2)
    return inside * strength * (1 - 0.6 * t)


def studio():
    """A dark studio: blue and violet walls, spotlights, a lit stage floor
    and a ring of lights; darkest where the ladder and the question go."""
    x, y = _grid()
    wall_t = (y / H)[..., None]
    rgb = np.array([8, 10, 40.0]) * (1 - wall_t) + np.array([34, 12, 58.0]) * wall_t
    light = np.zeros((H, W))
    for top_x, bottom_x, spread, strength in ((30, 80, 40, 0.5), (120, 150, 36, 0.45),
                                              (200, 170, 36, 0.45), (300, 250, 44, 0.5)):
        light += _beam(x, y, top_x, bottom_x, spread, strength)
    rgb += np.array([90, 110, 200.0]) * light[..., None]
    # The ring of lights on the back wall, centred over the middle of the free area.
    r = np.hypot(x - 135, (y - 72) * 1.15)
    a = np.arctan2(y - 72, x - 135)
    ring = np.exp(-((r - 62) / 2.2) ** 2)
    bulbs = np.clip(np.cos(36 * a), 0, 1) ** 8 * ring
    rgb += np.array([200, 150, 60.0]) * (ring * 0.35)[..., None]
    rgb += np.array([255, 230, 150.0]) * (bulbs * 0.6)[..., None]
    inner = np.exp(-(r / 48.0) ** 2)
    rgb += np.array([60, 40, 140.0]) * (inner * 0.5)[..., None]
    # The stage floor: a lit ellipse with rings in perspective.
    fr = np.hypot((x - 150) / 150.0, (y - 190) / 42.0)
    floor = (y > 150) * np.exp(-fr ** 2 * 1.6)
    rings = (y > 150) * np.exp(-((fr % 0.33) - 0.165) ** 2 / 0.0006) * (fr < 1.0) * 0.35
    rgb += np.array([50, 80, 190.0]) * floor[..., None] + np.array([120, 150, 255.0]) * rings[..., None]
    # Dim the ladder's column so its figures read well.
    shade = 1 - 0.45 * _smoothstep(195, 215, x) * (y < 150)
    return _image(rgb * shade[..., None])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    for picture, path in ((backdrop(), sys.argv[1]), (studio(), sys.argv[2])):
        picture.save(path, format='JPEG', quality=QUALITY, optimize=False, progressive=False,
                     subsampling=0)


if __name__ == '__main__':
    main()
