# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""The pieces of the interface sheet, each drawn at its own size.

Every function returns an (h, w, 4) straight-alpha array; make_sheet.py puts
them at their places. Colours: deep blue and purple panels with gold and
silver rims, green and red answer panels, orange letter tags.
"""
import numpy as np

from art import Layer, font, hexagon, inset_hexagon

GOLD_LIGHT = (255, 226, 130)
GOLD = (232, 172, 40)
GOLD_DARK = (130, 82, 8)
SILVER = (178, 192, 232)
NAVY_TOP = (44, 58, 160)
NAVY_BOTTOM = (10, 14, 64)
TEXT_ON_PANEL = (236, 238, 250)


def _rim_and_face(layer, outer, inner, rim, face):
    layer.paint(layer.polygon_mask(outer), rim)
    layer.paint(layer.polygon_mask(inner), face)


def answer_panel(look):
    """A 143x22 panel; its shape spans columns 2-138 so that columns 2-11 and
    130-138 are its two pointed ends (the keys of the name entry use them)."""
    rims = {'plain': SILVER, 'green': (196, 255, 196), 'red': (255, 196, 176)}
    faces = {'plain': (NAVY_TOP, NAVY_BOTTOM), 'green': ((70, 196, 80), (8, 84, 22)),
             'red': ((226, 60, 48), (104, 8, 10))}
    layer = Layer(143, 22)
    shape = (2.0, 0.0, 139.0, 22.0, 8.5)
    top, bottom = faces[look]
    _rim_and_face(layer, hexagon(*shape), inset_hexagon(*shape, 1.3), rims[look],
                  layer.vgradient(top, bottom, 1, 21))
    # A soft gloss over the upper half.
    gloss = layer.polygon_mask(inset_hexagon(2.0, 0.0, 139.0, 12.0, 4.6, 1.6))
    layer.paint(gloss, (255, 255, 255), alpha=0.12)
    return layer.rgba()


def wide_panel(h, slant):
    """The wide framed panel behind titles and questions: gold rim, deep blue."""
    layer = Layer(320, h)
    shape = (0.0, 0.0, 320.0, float(h), slant)
    layer.paint(layer.polygon_mask(hexagon(*shape)), layer.vgradient(GOLD_LIGHT, GOLD_DARK))
    layer.paint(layer.polygon_mask(inset_hexagon(*shape, 1.6)), (40, 20, 70))
    face = layer.vgradient((50, 40, 150), (12, 10, 60), 2, h - 2)
    layer.paint(layer.polygon_mask(inset_hexagon(*shape, 2.6)), face)
    layer.paint(layer.polygon_mask(inset_hexagon(0.0, 0.0, 320.0, h * 0.55, slant * 0.5, 3.0)),
                (255, 255, 255), alpha=0.08)
    return layer.rgba()


def banner():
    """320x35: the game's name on a gold-rimmed band."""
    base = wide_panel(35, 12.0)
    name = Layer(320, 35)
    serif = font('DejaVuSerif-Bold.ttf', 24)
    name.paint(name.text_mask(160, 18, 'Tessaly', serif, anchor='mm', stroke=1), (40, 16, 4))
    name.paint(name.text_mask(160, 18, 'Tessaly', serif, anchor='mm'),
               name.vgradient((255, 246, 190), (214, 140, 20), 8, 28))
    star = font('DejaVuSans-Bold.ttf', 12)
    for x in (52, 268):
        name.paint(name.text_mask(x, 18, '\u2605', star, anchor='mm'), GOLD_LIGHT)
    for x in (34, 286):
        name.paint(name.text_mask(x, 18, '\u2605', font('DejaVuSans-Bold.ttf', 8), anchor='mm'),
                   SILVER)
    return _over(name.rgba(), base)


def _over(top, bottom):
    """Straight-alpha 'top over bottom' of two arrays of one size."""
    ta, ba = top[..., 3:4], bottom[..., 3:4]
    a = ta + ba * (1 - ta)
    rgb = np.where(a > 1e-6, (top[..., :3] * ta + bottom[..., :3] * ba * (1 - ta)) /
                   np.maximum(a, 1e-6), 0)
    return np.concatenate([rgb, a], axis=2)


def separator():
    """320x3: a gold line, brightest in its middle row."""
    line = np.zeros((3, 320, 4))
    line[0, :, :3] = (150, 104, 24)
    line[1, :, :3] = (252, 218, 120)
    line[2, :, :3] = (120, 80, 14)
    line[..., 3] = 1.0
    return line


def logo():
    """121x122: the round emblem that turns over the light burst."""
    layer = Layer(121, 122)
    cx, cy = 60.5, 61.0
    r = np.hypot(layer.x - cx, layer.y - cy)
    angle = np.arctan2(layer.y - cy, layer.x - cx)
    shine = (0.75 + 0.25 * np.cos(2 * angle - 0.8))[..., None]
    gold = np.asarray(GOLD_LIGHT, float) * shine + np.asarray(GOLD_DARK, float) * (1 - shine)
    layer.paint(r <= 60.3, gold)
    layer.paint(r <= 56.8, (16, 14, 60))
    layer.paint(r <= 55.2, layer.vgradient((220, 228, 250), (120, 130, 170), 6, 116))
    t = np.clip(r / 54.0, 0, 1)[..., None]
    disc = np.asarray((88, 52, 196), float) * (1 - t) + np.asarray((14, 12, 66), float) * t
    layer.paint(r <= 53.6, disc)
    rays = (np.cos(16 * angle) > 0.55) & (r <= 53.6) & (r > 12)
    layer.paint(rays, (150, 130, 255), alpha=0.18)
    layer.paint(np.abs(r - 40.5) <= 0.6, GOLD, alpha=0.7)
    serif = font('DejaVuSerif-Bold.ttf', 20)
    layer.paint(layer.text_mask(cx, cy + 1, 'Tessaly', serif, anchor='mm', stroke=1), (30, 10, 4))
    layer.paint(layer.text_mask(cx, cy + 1, 'Tessaly', serif, anchor='mm'),
                layer.vgradient((255, 246, 190), (220, 146, 24), 52, 70))
    small = font('DejaVuSans-Bold.ttf', 8)
    layer.paint(layer.text_mask(cx, cy + 20, 'ВИКТОРИНА', small, anchor='mm'), SILVER)
    stars = font('DejaVuSans-Bold.ttf', 9)
    for dx, dy in ((-14, -19), (0, -22), (14, -19)):
        layer.paint(layer.text_mask(cx + dx, cy + dy, '\u2605', stars, anchor='mm'), GOLD_LIGHT)
    return layer.rgba()


def badge():
    """75x75: a gold coin of the top prize."""
    layer = Layer(75, 75)
    cx = cy = 37.5
    r = np.hypot(layer.x - cx, layer.y - cy)
    angle = np.arctan2(layer.y - cy, layer.x - cx)
    ridges = (0.8 + 0.2 * np.cos(48 * angle))[..., None]
    layer.paint(r <= 37.2, np.asarray(GOLD, float) * ridges)
    layer.paint(r <= 33.5, (110, 66, 6))
    face = layer.vgradient((255, 236, 150), (206, 130, 14), 5, 70)
    layer.paint(r <= 32.3, face)
    layer.paint(np.abs(r - 28.5) <= 0.55, (150, 96, 10))
    ink = (96, 44, 0)
    layer.paint(layer.text_mask(cx, 19, '\u2605', font('DejaVuSans-Bold.ttf', 11), anchor='mm'),
                ink)
    cond = font('DejaVuSansCondensed-Bold.ttf', 10)
    layer.paint(layer.text_mask(cx, 36, '1 000 000', cond, anchor='mm'), ink)
    layer.paint(layer.text_mask(cx, 50, 'рублей', font('DejaVuSans-Bold.ttf', 9), anchor='mm'),
                ink)
    return layer.rgba()


def radio_mark(selected):
    """11x11 diamond; the selected one holds a red dot."""
    layer = Layer(11, 11)
    d = np.abs(layer.x - 5.5) + np.abs(layer.y - 5.5)
    layer.paint(d <= 5.5, SILVER)
    layer.paint(d <= 4.1, layer.vgradient(NAVY_TOP, NAVY_BOTTOM))
    if selected:
        layer.paint(layer.ellipse_mask(5.5, 5.5, 2.4, 2.4), (236, 36, 30))
        layer.paint(layer.ellipse_mask(5.0, 5.0, 0.9, 0.9), (255, 170, 160))
    return layer.rgba()


def arrow_marker():
    """7x5: a small gold arrow pointing right, drawn pixel by pixel."""
    rows = ['##.....', '####...', '#######', '####...', '##.....']
    out = np.zeros((5, 7, 4))
    for y, row in enumerate(rows):
        for x, mark in enumerate(row):
            if mark == '#':
                edge = y in (0, 4) or x == len(row.rstrip('.')) - 1
                out[y, x] = (*((196, 120, 10) if edge else (255, 206, 70)), 1.0)
    return out


def letter_tag(index):
    """16x11: 'A:' to 'D:' in orange; the outer columns stay clear because
    neighbouring tags share them."""
    layer = Layer(16, 11)
    text = 'ABCD'[index] + ':'
    layer.paint(layer.text_mask(8, 6, text, font('DejaVuSans-Bold.ttf', 11), anchor='mm'),
                (255, 168, 20))
    out = layer.rgba()
    out[:, 0, 3] = 0
    out[:, 15, 3] = 0
    return out


def _lifeline_symbol(layer, row, colour):
    if row == 0:
        layer.paint(layer.text_mask(17.5, 12, '50:50', font('DejaVuSansCondensed-Bold.ttf', 9),
                                    anchor='mm'), colour)
    elif row == 1:
        layer.paint(layer.text_mask(17.5, 12, '\u260e', font('DejaVuSans.ttf', 15),
                                    anchor='mm'), colour)
    elif row == 2:
        for x0, h in ((10.5, 6), (15.5, 10), (20.5, 4)):
            layer.paint(layer.polygon_mask([(x0, 17), (x0 + 3.5, 17), (x0 + 3.5, 17 - h),
                                            (x0, 17 - h)]), colour)
        layer.paint(layer.polygon_mask([(9, 17), (26, 17), (26, 18.2), (9, 18.2)]), colour)
    else:
        layer.paint(layer.text_mask(17.5, 12, '\u20bd', font('DejaVuSans-Bold.ttf', 14),
                                    anchor='mm'), colour)


def lifeline_cell(row, look):
    """35x23: lifeline row 0-3 (50:50, phone, audience, take the money) in
    its plain, pressed or used (crossed out) look."""
    layer = Layer(35, 23)
    outer = layer.ellipse_mask(17.5, 11.5, 17.0, 11.0)
    inner = layer.ellipse_mask(17.5, 11.5, 15.6, 9.7)
    if look == 'pressed':
        layer.paint(outer, (255, 236, 160))
        layer.paint(inner, layer.vgradient((252, 186, 50), (168, 90, 4), 2, 21))
        _lifeline_symbol(layer, row, (34, 20, 70))
    else:
        dim = 0.6 if look == 'used' else 1.0
        layer.paint(outer, np.asarray(SILVER, float) * dim)
        layer.paint(inner, layer.vgradient(NAVY_TOP, NAVY_BOTTOM, 2, 21) * dim)
        layer.paint(layer.ellipse_mask(17.5, 7.5, 12.0, 4.5), (255, 255, 255), alpha=0.10)
        _lifeline_symbol(layer, row, (120, 124, 150) if look == 'used' else TEXT_ON_PANEL)
    if look == 'used':
        for line in (((8, 4), (27, 19)), ((27, 4), (8, 19))):
            layer.paint(layer.line_mask(line, 2.6), (232, 28, 28))
    return layer.rgba()

