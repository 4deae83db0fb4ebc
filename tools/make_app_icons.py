#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Draws the application icons of the desktop menu from the game's own art.

    make_app_icons.py SHEET.bmp OUTDIR

Cuts the round logo out of the UI sheet (resources/267_sheet.bmp, region
(0, 0, 121, 122), black transparent), centres it on a square and writes
OUTDIR/<n>x<n>/apps/tessaly.png for the sizes of the hicolor icon theme.
Only the standard library: the same input always gives the same bytes.
"""
import struct
import sys
import zlib
from pathlib import Path

LOGO = (0, 0, 121, 122)  # left, top, right, bottom in the sheet
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def read_bmp24(path):
    data = Path(path).read_bytes()
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    if bits != 24:
        sys.exit(f'{path}: not a 24-bit bitmap')
    stride = (width * 3 + 3) // 4 * 4
    rows = abs(height)
    pixels = []
    for y in range(rows):
        file_row = rows - 1 - y if height > 0 else y
        at = offset + file_row * stride
        row = []
        for x in range(width):
            b, g, r = data[at + 3 * x:at + 3 * x + 3]
            row.append((r, g, b))
        pixels.append(row)
    return pixels


def logo_rgba(sheet):
    """The logo on a square, premultiplied RGBA floats, black transparent."""
    left, top, right, bottom = LOGO
    w, h = right - left, bottom - top
    side = max(w, h)
    out = [[(0.0, 0.0, 0.0, 0.0)] * side for _ in range(side)]
    ox, oy = (side - w) // 2, (side - h) // 2
    for y in range(h):
        for x in range(w):
            r, g, b = sheet[top + y][left + x]
            if (r, g, b) != (0, 0, 0):
                out[oy + y][ox + x] = (r / 255, g / 255, b / 255, 1.0)
    return out


def resample(src, size):
    """Area average when shrinking, bilinear when growing."""
    n = len(src)
    out = []
    if size <= n:
        scale = n / size
        for y in range(size):
            y0, y1 = y * scale, (y + 1) * scale
            row = []
            for x in range(size):
                x0, x1 = x * scale, (x + 1) * scale
                acc = [0.0, 0.0, 0.0, 0.0]
                total = 0.0
                for sy in range(int(y0), min(n, int(y1 + 0.999999))):
                    wy = min(y1, sy + 1) - max(y0, sy)
                    for sx in range(int(x0), min(n, int(x1 + 0.999999))):
                        wgt = wy * (min(x1, sx + 1) - max(x0, sx))
                        if wgt <= 0:
                            continue
                        p = src[sy][sx]
                        a = p[3] * wgt
                        acc[0] += p[0] * a
                        acc[1] += p[1] * a
                        acc[2] += p[2] * a
                        acc[3] += a
                        total += wgt
                row.append((0.0, 0.0, 0.0, 0.0) if acc[3] == 0 else
                           (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / total))
            out.append(row)
        return out
    scale = n / size
    for y in range(size):
        fy = min(max((y + 0.5) * scale - 0.5, 0), n - 1)
        y0 = int(fy)
        y1 = min(y0 + 1, n - 1)
        ty = fy - y0
        row = []
        for x in range(size):
            fx = min(max((x + 0.5) * scale - 0.5, 0), n - 1)
            x0 = int(fx)
            x1 = min(x0 + 1, n - 1)
            tx = fx - x0
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy, wy in ((y0, 1 - ty), (y1, ty)):
                for sx, wx in ((x0, 1 - tx), (x1, tx)):
                    p = src[sy][sx]
                    a = p[3] * wx * wy
                    acc[0] += p[0] * a
                    acc[1] += p[1] * a
                    acc[2] += p[2] * a
                    acc[3] += a
            row.append((0.0, 0.0, 0.0, 0.0) if acc[3] == 0 else
                       (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]))
        out.append(row)
    return out


def write_png(path, rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(round(min(max(v, 0.0), 1.0) * 255) for v in (r, g, b, a))

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
           chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    logo = logo_rgba(read_bmp24(sys.argv[1]))
    for size in SIZES:
        write_png(Path(sys.argv[2]) / f'{size}x{size}' / 'apps' / 'tessaly.png',
                  resample(logo, size))


if __name__ == '__main__':
    main()
