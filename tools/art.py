# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Small drawing kit shared by the picture generators.

Shapes are drawn onto a supersampled layer of premultiplied RGBA floats and
reduced to the final size with a box filter, which gives smooth edges without
any randomness: the same call always gives the same pixels.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = '/usr/share/fonts/truetype/dejavu/'
SUPER = 4


def font(name, size):
    return ImageFont.truetype(FONT_DIR + name, size)


class Layer:
    """A w x h drawing surface, held SUPER times larger."""

    def __init__(self, w, h, s=SUPER):
        self.w, self.h, self.s = w, h, s
        self.px = np.zeros((h * s, w * s, 4), dtype=np.float64)
        ys, xs = np.mgrid[0:h * s, 0:w * s]
        # Sample centres in final-pixel units.
        self.x = (xs + 0.5) / s
        self.y = (ys + 0.5) / s

    def paint(self, mask, colour, alpha=1.0):
        """Composites colour over the layer where mask (0..1 array) is set.
        colour: an RGB triple or an array (H, W, 3) of the layer's size."""
        a = np.clip(np.asarray(mask, dtype=np.float64), 0, 1) * alpha
        rgb = np.broadcast_to(np.asarray(colour, dtype=np.float64), self.px.shape[:2] + (3,))
        a3 = a[..., None]
        self.px[..., :3] = rgb * a3 + self.px[..., :3] * (1 - a3)
        self.px[..., 3] = a + self.px[..., 3] * (1 - a)

    def text_mask(self, x, y, text, fnt, anchor='la', stroke=0):
        """Mask of text drawn at final-pixel position (x, y)."""
        img = Image.new('L', (self.w * self.s, self.h * self.s), 0)
        big = ImageFont.truetype(fnt.path, fnt.size * self.s)
        ImageDraw.Draw(img).text((x * self.s, y * self.s), text, fill=255, font=big,
                                 anchor=anchor, stroke_width=stroke * self.s, stroke_fill=255)
        return np.asarray(img, dtype=np.float64) / 255.0

    def polygon_mask(self, points):
        img = Image.new('L', (self.w * self.s, self.h * self.s), 0)
        ImageDraw.Draw(img).polygon([(px * self.s, py * self.s) for px, py in points], fill=255)
        return np.asarray(img, dtype=np.float64) / 255.0

    def line_mask(self, points, width):
        img = Image.new('L', (self.w * self.s, self.h * self.s), 0)
        ImageDraw.Draw(img).line([(px * self.s, py * self.s) for px, py in points], fill=255,
                                 width=int(round(width * self.s)), joint='curve')
        return np.asarray(img, dtype=np.float64) / 255.0

    def ellipse_mask(self, cx, cy, rx, ry):
        return (((self.x - cx) / rx) ** 2 + ((self.y - cy) / ry) ** 2 <= 1.0).astype(np.float64)

    def vgradient(self, top, bottom, y0=0.0, y1=None):
        """Colours from top (at y0) to bottom (at y1), as an (H, W, 3) array."""
        y1 = self.h if y1 is None else y1
        t = np.clip((self.y - y0) / max(y1 - y0, 1e-9), 0, 1)[..., None]
        return np.asarray(top, float) * (1 - t) + np.asarray(bottom, float) * t

    def rgba(self):
        """The final w x h picture as an (h, w, 4) array, straight alpha 0..1."""
        s = self.s
        blocks = self.px.reshape(self.h, s, self.w, s, 4).mean(axis=(1, 3))
        alpha = blocks[..., 3:4]
        rgb = np.where(alpha > 1e-6, blocks[..., :3] / np.maximum(alpha, 1e-6), 0)
        return np.concatenate([rgb, alpha], axis=2)


def hexagon(x0, y0, x1, y1, slant):
    """Points of a panel with pointed ends: tips at mid-height on x0 and x1,
    flat top and bottom from x0 + slant to x1 - slant."""
    mid = (y0 + y1) / 2.0
    return [(x0, mid), (x0 + slant, y0), (x1 - slant, y0), (x1, mid), (x1 - slant, y1),
            (x0 + slant, y1)]


def inset_hexagon(x0, y0, x1, y1, slant, d):
    """The same panel shrunk by about d pixels on every side."""
    k = d * (1.0 + (slant / ((y1 - y0) / 2.0)) ** 2) ** 0.5
    return hexagon(x0 + k, y0 + d, x1 - k, y1 - d, slant * (1 - 2 * d / (y1 - y0)))


def to_rgb_image(pixels, key, threshold=0.5, min_key_distance=None):
    """Turns an (h, w, 4) straight-alpha array into an 8-bit RGB picture:
    pixels with alpha >= threshold show, the rest take the key colour.
    min_key_distance(rgb array) is applied to the shown pixels so that none of
    them turns into the key colour once converted to 16 bits."""
    rgb = np.clip(np.rint(pixels[..., :3]), 0, 255).astype(np.int32)
    shown = pixels[..., 3] >= threshold
    if min_key_distance is not None:
        rgb = min_key_distance(rgb)
    out = np.where(shown[..., None], rgb, np.asarray(key, np.int32))
    return Image.fromarray(out.astype(np.uint8), 'RGB'), shown


def avoid_black565(rgb):
    """A colour below (8, 4, 8) becomes 0x0000 in RGB565, which the sheet's
    colour key would hide: lift such colours to the darkest visible navy."""
    zero = ((rgb[..., 0] >> 3) == 0) & ((rgb[..., 1] >> 2) == 0) & ((rgb[..., 2] >> 3) == 0)
    return np.where(zero[..., None], np.asarray([8, 8, 16], np.int32), rgb)


def avoid_white565(rgb):
    """A colour at or above (248, 252, 248) becomes 0xFFFF in RGB565, the icon
    strip's colour key: pull such colours down a little."""
    white = ((rgb[..., 0] >> 3) == 31) & ((rgb[..., 1] >> 2) == 63) & ((rgb[..., 2] >> 3) == 31)
    return np.where(white[..., None], np.asarray([240, 244, 248], np.int32), rgb)


def paste(canvas, image, x, y):
    """Places an (h, w, 4) array into a larger (H, W, 4) array at (x, y)."""
    h, w = image.shape[:2]
    canvas[y:y + h, x:x + w] = image
