#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The Debian package built, checked, unpacked into a temporary root and
# played there: the unpacked program must find the unpacked question file by
# itself (../share/games/tessaly/ from /usr/games) and start a game by keys.
#   package_test.sh BUILD_DIR APP_ID
# Exit 77 (skipped) when the packaging tools are not installed.
set -eu
build=$1
id=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
if ! cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb=$(ls "$work"/out/tessaly_*_amd64.deb)
echo "built $(basename "$deb")"

# The dependencies come from dpkg-shlibdeps: the SDL libraries and the C++ runtime.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libstdc++6 libc6; do
    echo "$depends" | grep -q "$lib" || { echo "missing dependency $lib"; exit 1; }
done

# lintian with every tag it has, the informational and pedantic ones too:
# any tag fails (a tag the package cannot avoid is overridden, with its reason,
# in dist/lintian-overrides).
lintian -I --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -Eq '^[EWIPX]: ' "$work/lintian.log"; then
    echo "lintian reports tags"
    exit 1
fi

dpkg-deb -x "$deb" "$work/root"
for f in usr/games/tessaly usr/share/games/tessaly/question.txt \
         "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
         usr/share/man/man6/tessaly.6.gz "usr/share/icons/hicolor/16x16/apps/$id.png" \
         "usr/share/icons/hicolor/256x256/apps/$id.png" usr/share/doc/tessaly/copyright; do
    [ -f "$work/root/$f" ] || { echo "missing $f"; exit 1; }
done

# Main menu, "Новая Игра", "Новый игрок", "A", "Ок", "Старт": the round (state
# 20) is only reached with a question file; without one a box says so.
{
    echo "frames 160"
    for code in 13 78 65 13 13; do printf 'key %s\nframes 1\nkeyup %s\nframes 3\n' "$code" "$code"; done
    echo "frames 5"
} >"$work/script.txt"
mkdir -p "$work/home"
SDL_AUDIODRIVER=dummy "$work/root/usr/games/tessaly" --script "$work/script.txt" --trace \
    --home "$work/home" >"$work/trace.txt"
if ! grep -q ' state 20$' "$work/trace.txt"; then
    echo "the unpacked game did not start a round"
    tail -5 "$work/trace.txt"
    exit 1
fi
[ -s "$work/home/Tessaly_def.ini" ] || { echo "no settings file written"; exit 1; }
echo "the unpacked game played a round with its own question file"
