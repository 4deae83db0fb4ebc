#!/bin/sh
# Draws the browser app's icons (192 and 512 pixels) from the game's logo in
# resources/267_sheet.bmp (its top-left 121x122 pixels; black is the
# background), scaled with whole pixels on black. Needs ImageMagick; the
# icons are committed, so the build does not.
set -eu
cd "$(dirname "$0")/.."
out=src/platform/web/site/icons
for size in 192 512; do
    inner=$((size * 92 / 100))
    convert resources/267_sheet.bmp -crop 121x122+0+0 +repage -filter point \
        -resize "${inner}x${inner}" -background black -gravity center \
        -extent "${size}x${size}" -strip "PNG24:$out/icon-$size.png"
done
