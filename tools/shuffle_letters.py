#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Reorders each question's answers so that a level's right letters look random.

Usage:
    tools/shuffle_letters.py              reorder tools/questions/level01.txt .. level15.txt
    tools/shuffle_letters.py DIR          reorder DIR/levelNN.txt
    tools/shuffle_letters.py --check      change nothing; list the files that would change
                                          (exit status 1 if any)

For each level the tool picks the sequence of right letters from a generator seeded with the
level's number and its count of questions: the four letters as evenly spread as possible (counts
differ by one at most), no letter four times in a row, no cycling A, B, C, D. Then it moves each
question's right answer to its letter; the wrong answers keep their order among themselves.
Questions whose answers are all numbers are not shuffled: their answers go in ascending order.

Deterministic and stable: the same files always give the same result, and a second run changes
nothing. Adding questions to a level changes that level's sequence, so run it after every merge.
Comment lines, blank lines and the texts themselves stay as they are. Needs only python3.
"""

import argparse
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from question_rules import letter_spread_faults  # noqa: E402
from question_source import (LEVEL_COUNT, LETTERS, is_question_line, level_file_name,  # noqa: E402
                             split_fields)

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "questions")
NUMBER = re.compile(r"[0-9][0-9 \u00a0]*(,[0-9]+)?")


def number_value(answer):
    """The answer's value when it is a plain number ("1 000", "3,14"), else None."""
    if not NUMBER.fullmatch(answer):
        return None
    return float(answer.replace(" ", "").replace("\u00a0", "").replace(",", "."))


def right_letters(level, fixed):
    """The right letter (0-3) of each question; fixed[i] is the letter question i must keep, or
    None for a question free to move."""
    counts = [0] * 4
    for letter in fixed:
        if letter is not None:
            counts[letter] += 1
    free = sum(1 for letter in fixed if letter is None)
    for attempt in range(1000):
        rng = random.Random("tessaly level %d, %d questions, try %d" % (level, len(fixed), attempt))
        pool = []
        filled = counts[:]
        for _ in range(free):
            low = min(filled)
            letter = rng.choice([k for k in range(4) if filled[k] == low])
            filled[letter] += 1
            pool.append(letter)
        rng.shuffle(pool)
        it = iter(pool)
        letters = [letter if letter is not None else next(it) for letter in fixed]
        if not letter_spread_faults(letters):
            return letters
    return letters


def reorder(fields, right):
    """The fields with the right answer moved to the letter `right`."""
    answers = fields[1:5]
    old = LETTERS.index(fields[5].upper())
    wrong = [a for i, a in enumerate(answers) if i != old]
    wrong.insert(right, answers[old])
    return [fields[0]] + wrong + [LETTERS[right]] + fields[6:]


def shuffle_file(path, level):
    """The file's new text, or None when the file has a line the tool cannot read."""
    with open(path, encoding="utf-8-sig", newline="") as f:
        text = f.read()
    lines = text.split("\n")
    slots = []  # (line index, fields)
    for i, line in enumerate(lines):
        if not is_question_line(line):
            continue
        fields = split_fields(line.rstrip("\r"))
        if len(fields) < 6 or len(fields[5]) != 1 or fields[5].upper() not in LETTERS:
            print("%s:%d: not a question line; run tools/check_questions.py --source"
                  % (path, i + 1), file=sys.stderr)
            return None
        slots.append((i, fields))
    fixed = []
    for _, fields in slots:
        values = [number_value(a) for a in fields[1:5]]
        if None in values:
            fixed.append(None)
            continue
        answers = fields[1:5]
        right = answers[LETTERS.index(fields[5].upper())]
        order = sorted(range(4), key=lambda k: values[k])
        fields[1:5] = [answers[k] for k in order]
        fields[5] = LETTERS[fields[1:5].index(right)]
        fixed.append(LETTERS.index(fields[5]))
    letters = right_letters(level, fixed)
    for (i, fields), letter in zip(slots, letters):
        end = "\r" if lines[i].endswith("\r") else ""
        lines[i] = " | ".join(reorder(fields, letter)) + end
    return "\n".join(lines)


def shuffle_folder(folder, check=False):
    """Reorders (or with check, only finds) the level files that need it; returns the exit
    status: 0 done or nothing to do, 1 files would change (check), 2 a file cannot be read."""
    changed = []
    for level in range(1, LEVEL_COUNT + 1):
        path = os.path.join(folder, level_file_name(level))
        if not os.path.exists(path):
            continue
        new = shuffle_file(path, level)
        if new is None:
            return 2
        with open(path, encoding="utf-8-sig", newline="") as f:
            old = f.read()
        if new != old:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8", newline="") as f:
                    f.write(new)
    for path in changed:
        print("%s %s" % ("would reorder" if check else "reordered", path))
    if not changed:
        print("right letters already spread")
    return 1 if check and changed else 0


def main():
    parser = argparse.ArgumentParser(description="Spread the right letters of each level.")
    parser.add_argument("folder", nargs="?", default=SOURCE_DIR, help="folder of levelNN.txt")
    parser.add_argument("--check", action="store_true", help="only list what would change")
    args = parser.parse_args()
    return shuffle_folder(args.folder, args.check)


if __name__ == "__main__":
    sys.exit(main())
