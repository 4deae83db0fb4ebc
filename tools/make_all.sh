#!/bin/sh
# Rebuilds every generated file in resources/ (pictures, sounds, and the
# question file from tools/questions/) and the contact sheet in docs/. Run from
# anywhere; needs python3-pil, python3-numpy and fonts-dejavu-core (see
# README.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
res="$here/../resources"
py=/usr/bin/python3
cd "$here"
$py make_questions.py -o "$res/question.txt"
$py make_font.py "$res/256_font.bmp"
$py make_sheet.py "$res/267_sheet.bmp"
$py make_icons.py "$res/269_icons.bmp"
$py make_pictures.py "$res/268_backdrop.jpg" "$res/270_round.jpg"
$py make_sounds.py "$res"
$py make_contact_sheet.py "$res" "$here/../docs/contact_sheet.png"
