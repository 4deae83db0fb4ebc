#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Draws the browser app's icons (192 and 512 pixels) from the game's logo in
# resources/267_sheet.bmp (its top-left 121x122 pixels; black is the
# background), scaled nearest-neighbour (1.5x and 4x) and centred on black.
# Needs ImageMagick; the icons are committed, so the build does not.
set -eu
cd "$(dirname "$0")/.."
out=src/platform/web/site/icons
for icon in 192:150 512:400; do
    size=${icon%:*}
    convert resources/267_sheet.bmp -crop 121x122+0+0 +repage -filter point \
        -resize "${icon#*:}%" -background black -gravity center -extent "${size}x${size}" \
        -strip -define png:compression-level=9 -define png:compression-filter=5 \
        "PNG24:$out/icon-$size.png"
done
