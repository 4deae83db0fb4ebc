#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Turns the runner's 16-bit shots (BMP) into PNG files: to_png.py SHOTS OUT."""
import pathlib
import sys

from PIL import Image


def main() -> None:
    shots, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for bmp in sorted(shots.glob("*.bmp")):
        Image.open(bmp).convert("RGB").save(out / (bmp.stem + ".png"))


if __name__ == "__main__":
    main()
