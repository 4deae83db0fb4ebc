#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Rebuilds every generated file in resources/ (pictures, sounds, and the
# question file from tools/questions/) and the contact sheet in docs/. Run from
# anywhere. Needs python3-pil, python3-numpy and fonts-dejavu-core: installed
# first when missing (as root), else named and nothing is done. Everything is
# made in a temporary folder and moved into place only when all of it is
# made, so a failure leaves the tree as it was.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
res="$here/../resources"
docs="$here/../docs"
py=/usr/bin/python3

missing=""
[ -x "$py" ] || missing="$missing python3"
[ -x "$py" ] && "$py" -c 'import PIL' 2>/dev/null || missing="$missing python3-pil"
[ -x "$py" ] && "$py" -c 'import numpy' 2>/dev/null || missing="$missing python3-numpy"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || missing="$missing fonts-dejavu-core"
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "Installing:$missing"
        apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    else
        echo "make_all.sh needs:$missing (sudo apt install$missing); nothing was changed" >&2
        exit 1
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resources" "$work/docs"
cp -p "$res"/* "$work/resources/"
out="$work/resources"
cd "$here"
$py make_questions.py -o "$out/question.txt"
$py make_font.py "$out/256_font.bmp"
$py make_sheet.py "$out/267_sheet.bmp"
$py make_icons.py "$out/269_icons.bmp"
$py make_pictures.py "$out/268_backdrop.jpg" "$out/270_round.jpg"
$py make_sounds.py "$out"
$py make_contact_sheet.py "$out" "$work/docs/contact_sheet.png"

# All made: into place.
cp "$out"/* "$res/"
cp "$work/docs/contact_sheet.png" "$docs/contact_sheet.png"
echo "resources/ and docs/contact_sheet.png rebuilt"
