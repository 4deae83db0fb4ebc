#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Appends the new questions of tools/questions/new/levelNN.txt to tools/questions/levelNN.txt.

Usage:
    tools/merge_new_questions.py                  merge tools/questions/new/ into tools/questions/
    tools/merge_new_questions.py NEW_DIR BANK_DIR merge another folder

Every new file is read first; if any line of any of them has a fault (see check_questions.py
--source), nothing is changed. Each question line of new/levelNN.txt is appended to levelNN.txt
unless the same line (ignoring the answers' order) is already there, so running the tool twice
adds nothing the second time. Comment lines are not copied. Then the right letters of every level
are spread again (shuffle_letters.py). After it, build and check:

    tools/make_questions.py && tools/check_questions.py --source tools/questions \\
        && tools/check_questions.py resources/question.txt

Needs only python3.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shuffle_letters  # noqa: E402
from question_source import (LEVEL_COUNT, is_question_line, level_file_name,  # noqa: E402
                             read_level_file, read_lines, split_fields)

BANK_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "questions")


def line_key(line):
    """A question line without its answers' order and letter, to find one already merged."""
    fields = split_fields(line)
    if len(fields) < 6:
        return line.strip()
    right = fields[1 + "ABCD".index(fields[5].upper())] if fields[5].upper() in "ABCD" else ""
    return (fields[0], tuple(sorted(fields[1:5])), right)


def main():
    args = sys.argv[1:]
    if len(args) not in (0, 2) or (args and args[0].startswith("-")):
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    new_dir, bank_dir = args if args else (os.path.join(BANK_DIR, "new"), BANK_DIR)
    problems = []
    plans = []
    for level in range(1, LEVEL_COUNT + 1):
        new_path = os.path.join(new_dir, level_file_name(level))
        if not os.path.exists(new_path):
            continue
        read_level_file(new_path, problems)
        lines = [line for line in read_lines(new_path, problems) if line is not None]
        plans.append((level, [line.strip() for line in lines if is_question_line(line)]))
    if problems:
        for where, text in problems:
            print("%s: %s" % (where, text), file=sys.stderr)
        print("nothing merged: fix the new files first", file=sys.stderr)
        return 1
    if not plans:
        print("no new level files in %s" % new_dir)
        return 0
    for level, new_lines in plans:
        bank_path = os.path.join(bank_dir, level_file_name(level))
        with open(bank_path, encoding="utf-8-sig", newline="") as f:
            text = f.read()
        have = {line_key(line) for line in text.split("\n") if is_question_line(line)}
        added = [line for line in new_lines if line_key(line) not in have]
        if added:
            if text and not text.endswith("\n"):
                text += "\n"
            text += "".join(line + "\n" for line in added)
            with open(bank_path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
        print("level %2d: %d new question(s) appended, %d already there"
              % (level, len(added), len(new_lines) - len(added)))
    return shuffle_letters.shuffle_folder(bank_dir)


if __name__ == "__main__":
    sys.exit(main())
