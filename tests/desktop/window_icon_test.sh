#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The desktop window under a real X server (Xvfb) carries the game's logo as
# its icon (_NET_WM_ICON, which task bars show) and the project's id as its
# class (WM_CLASS, which matches it to the menu entry).
#   window_icon_test.sh PROGRAM APP_ID
# Exit 77 (skipped) when Xvfb or the X utilities are not installed.
set -eu
program=$1
id=$2
for tool in Xvfb xprop xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

mkdir -p "$work/home"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_VIDEO_X11_WMCLASS SDL_AUDIODRIVER=dummy \
    "$program" --home "$work/home" >"$work/game.log" 2>&1 &
game=$!
window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Tessaly"/ { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { cat "$work/game.log"; echo "no window named Tessaly"; exit 1; }

xprop -id "$window" WM_CLASS | tee "$work/class"
grep -q "\"$id\"" "$work/class" || { echo "WM_CLASS is not $id"; exit 1; }

# _NET_WM_ICON: width, height, then width*height ARGB pixels: the 122x122
# logo, its corner transparent, its centre opaque.
xprop -id "$window" -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | sed 's/^[^=]*=//' |
    tr -d ' ' | tr ',' '\n' >"$work/icon"
[ "$(sed -n 1p "$work/icon")" = 122 ] && [ "$(sed -n 2p "$work/icon")" = 122 ] ||
    { head -3 "$work/icon"; echo "no 122x122 _NET_WM_ICON"; exit 1; }
[ "$(wc -l <"$work/icon")" -ge $((2 + 122 * 122 - 1)) ] || { echo "short _NET_WM_ICON"; exit 1; }
corner=$(sed -n 3p "$work/icon")
centre=$(sed -n "$((3 + 61 * 122 + 61))p" "$work/icon")
[ $((corner >> 24)) -eq 0 ] || { echo "the icon's corner is not transparent: $corner"; exit 1; }
[ $((centre >> 24 & 255)) -eq 255 ] || { echo "the icon's centre is not opaque: $centre"; exit 1; }
echo "window $window: WM_CLASS $id, _NET_WM_ICON 122x122 (corner $corner, centre $centre)"
