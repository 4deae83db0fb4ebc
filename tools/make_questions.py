#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Builds resources/question.txt from the UTF-8 sources tools/questions/level01.txt .. level15.txt.

Usage:
    tools/make_questions.py                 all 15 levels -> resources/question.txt
    tools/make_questions.py -o FILE         write FILE instead
    tools/make_questions.py --present-only -o FILE
                                            only the level files that exist (for trying out a
                                            part of the questions; later levels move up to fill
                                            the gaps, so never ship such a file)

The game's file is Windows-1251 with CRLF line ends: a marker line "[N]" before each level, then
one question per line, "text A B C D n", spaces inside texts written as '_', n the number 1-4 of
the right answer. The same sources always give the same bytes. Needs only python3 (Debian:
apt-get install python3). Check the result with tools/check_questions.py.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from question_source import LEVEL_COUNT, level_file_name, read_level_file  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIR = os.path.join(ROOT, "tools", "questions")
DEFAULT_OUTPUT = os.path.join(ROOT, "resources", "question.txt")


def build(source_dir, present_only):
    """Returns the file's bytes, or None after reporting why it cannot be built."""
    lines = []
    problems = []
    written = 0
    for level in range(1, LEVEL_COUNT + 1):
        path = os.path.join(source_dir, level_file_name(level))
        if not os.path.exists(path):
            if present_only:
                print("note: %s is missing and left out" % path, file=sys.stderr)
                continue
            problems.append((path, "missing: all %d level files are needed" % LEVEL_COUNT))
            continue
        questions = read_level_file(path, problems)
        written += 1
        lines.append(b"[%d]" % written)
        for q in questions:
            lines.append(b" ".join([q.text] + q.answers + [b"%d" % q.right]))
    for where, text in problems:
        print("%s: %s" % (where, text), file=sys.stderr)
    if problems:
        print("question file not written: %d problem(s)" % len(problems), file=sys.stderr)
        return None
    if written == 0:
        print("no level files in %s" % source_dir, file=sys.stderr)
        return None
    return b"".join(line + b"\r\n" for line in lines)


def main():
    parser = argparse.ArgumentParser(description="Build the game's question file.")
    parser.add_argument("-o", "--output", default=DEFAULT_OUTPUT)
    parser.add_argument("--source", default=SOURCE_DIR, help="folder of levelNN.txt")
    parser.add_argument("--present-only", action="store_true",
                        help="build from the level files that exist (testing only)")
    args = parser.parse_args()
    data = build(args.source, args.present_only)
    if data is None:
        return 1
    with open(args.output, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (args.output, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
