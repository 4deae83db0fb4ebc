#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Draws the browser app's icons from the game's logo in resources/267_sheet.bmp
(its top-left 121x122 pixels; black is the background), scaled
nearest-neighbour and centred on black: icon-192/512 ("any", 1.5x and 4x) and
icon-maskable-512 (3x, inside the 80 % circle a launcher may cut out; launchers
scale it down, so one size does). Written as palette PNGs where the picture has
256 colours or fewer, else true colour. Python only (it replaces the
ImageMagick script of before); the icons are committed, so the build does not
run this."""
import os
import struct
import sys
import zlib

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
out = os.path.join(root, 'src/platform/web/site/icons')


def read_bmp(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    assert bits == 24, 'a 24-bit bitmap'
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        row_at = offset + (height - 1 - y if height > 0 else y) * stride
        rows.append([tuple(data[row_at + 3 * x + 2 - c] for c in range(3)) for x in range(width)])
    return rows


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    colours = sorted({p for row in pixels for p in row})
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        raw = b''.join(b'\0' + bytes(index[p] for p in row) for row in pixels)
        header = struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)
        extra = chunk(b'PLTE', b''.join(bytes(c) for c in colours))
    else:
        raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in pixels)
        header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
        extra = b''
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + extra + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)


def icon(logo, size, percent):
    w, h = len(logo[0]), len(logo)
    sw, sh = w * percent // 100, h * percent // 100
    left, top = (size - sw) // 2, (size - sh) // 2
    pixels = [[(0, 0, 0)] * size for _ in range(size)]
    for y in range(sh):
        for x in range(sw):
            pixels[top + y][left + x] = logo[y * 100 // percent][x * 100 // percent]
    return pixels


sheet = read_bmp(os.path.join(root, 'resources/267_sheet.bmp'))
logo = [row[:121] for row in sheet[:122]]
for name, size, percent in (('icon-192', 192, 150), ('icon-512', 512, 400),
                            ('icon-maskable-512', 512, 300)):
    write_png(os.path.join(out, name + '.png'), icon(logo, size, percent))
    print(name, os.path.getsize(os.path.join(out, name + '.png')), file=sys.stderr)
