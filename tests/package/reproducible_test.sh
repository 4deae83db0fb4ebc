#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# The same commit builds the same .deb: two packages made from this build a
# moment apart, with the packaged files touched in between, are the same
# bytes, and every time stamp in them is the last commit's time.
#   reproducible_test.sh BUILD_DIR SOURCE_DIR
# Exit 77 (skipped) when the packaging tools are not installed.
set -eu
build=$1
source=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

cd "$build"
make_deb() {
    if ! cpack -G DEB -B "$work/$1" >"$work/$1.log" 2>&1; then
        cat "$work/$1.log"
        exit 1
    fi
}
make_deb first
sleep 1
# All the same new time, so that no generated file looks older than its input.
touch -d "@$(date +%s.%N)" dist/*
make_deb second
first=$(ls "$work"/first/tessaly_*_amd64.deb)
second=$(ls "$work"/second/tessaly_*_amd64.deb)
if ! cmp "$first" "$second"; then
    echo "two builds of the same commit differ"
    exit 1
fi
echo "two builds: the same $(wc -c <"$first") bytes"

if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    epoch=$(git -C "$source" log -1 --format=%ct)
    stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
    # Every file of the data archive carries the commit's time.
    others=$(dpkg-deb --fsys-tarfile "$first" | tar -tv --full-time --utc |
             awk -v s="$stamp" 'substr($4 " " $5, 1, 16) != s' | head -3)
    if [ -n "$others" ]; then
        echo "files not stamped $stamp (the last commit):"
        echo "$others"
        exit 1
    fi
    echo "every file stamped $stamp, the last commit's time"
fi
