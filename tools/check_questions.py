#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Checks a question file the way the game reads it and reports every fault with its line.

Usage:
    tools/check_questions.py FILE            check the game's file, e.g. resources/question.txt
                                             (Windows-1251 as the game ships it; a file saved in
                                             UTF-8, with or without BOM, or in UTF-16 with a BOM
                                             is read too)
    tools/check_questions.py --source DIR    check the UTF-8 sources DIR/level01.txt .. level15.txt
                                             (reports against the source lines, finds characters
                                             that Windows-1251 cannot hold, and checks the topics
                                             and centuries of each level)
    --levels N                               expect N levels instead of 15 (for trying out a
                                             file built from a part of the levels)
    --min-per-level N                        want at least N questions a level (default 1; the
                                             shipped bank is checked with its own minimum)
    --centuries FIRST:LAST                   with --source: the centuries the bank must cover
                                             (default 1:21; -5 is the 5th century BC)

Each fault is printed as "FILE:LINE: what is wrong", then a summary of the levels. Exit status 0
when there is no fault, 1 when there is one, 2 when the file cannot be read. Needs only python3.

Besides the file's form it checks what a machine can catch of the bank's rules (question_rules.py):
repeated questions and answer sets across the whole file, answers that give themselves away (the
only one sharing a root with the question, the only one with a first name, in «» or with a
preposition, or much longer than the others), and right answers in an arranged order (cycling
A, B, C, D, long runs, uneven counts); with --source also each level's mix of topics, the share
of "who wrote / painted / composed / directed" questions and the centuries across the bank.

The game splits its file into tokens at white space. Where a question text is expected, a token
starting with '[' is a level marker instead: the first marker starts level 1, the next level 2,
and so on. A question is six tokens: the text, answers A to D, and the number (1-4) of the right
answer. Spaces inside a text are written '_'.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import question_rules  # noqa: E402
from question_source import (LEVEL_COUNT, TOPICS, describe_char, level_file_name,  # noqa: E402
                             read_level_file)

MAX_QUESTION_BYTES = 299
MAX_ANSWER_BYTES = 19
# An answer's label has 112 pixels on its button; the pen steps 6 pixels a character, 4 for a
# full stop (the game's own measure, src/ui/wrap_layout.cpp).
ANSWER_ROOM = 112


def pen_width(text):
    return sum(4 if b == ord(".") else 6 for b in text)

MIN_PER_LEVEL = 1
# The centuries the whole bank should have questions from.
CENTURIES = (1, 21)
MAX_PER_LEVEL = 300
# The round draws the question into a box 305 pixels wide; the wrapping counts 7 pixels a
# character and puts lines 9 pixels apart. Four lines fit above the answers.
BOX_WIDTH = 305
MAX_BOX_LINES = 4
WHITESPACE = b" \t\n\v\f\r"
LETTERS = "ABCD"


class Question:
    def __init__(self, level, text, where, answers, answer_wheres, right, right_where,
                 topic=None, century=None, known=None):
        self.level = level
        self.known = known
        self.topic = topic
        self.century = century
        self.text = text
        self.where = where
        self.answers = answers
        self.answer_wheres = answer_wheres
        self.right = right  # the raw token, bytes
        self.right_where = right_where


class Level:
    def __init__(self, number, where):
        self.number = number
        self.where = where  # of its marker (or its source file)
        self.questions = []


def show(data):
    return data.decode("cp1251", errors="replace")


def wrap_lines(text, width=BOX_WIDTH):
    """The lines the question box draws, and the rest it cannot break (None when all fits).

    A line breaks at the last '_' among its first characters whose count, times 7 pixels, stays
    within the width; the '_' itself is dropped. A rest of more than 44 characters with no '_'
    among its first 44 has no break.
    """
    if 7 * len(text) <= width:
        return [text], None
    lines = []
    rest = text
    while True:
        brk = None
        i = 0
        while i != len(rest):
            if 7 * i > width:
                break
            if rest[i:i + 1] == b"_":
                brk = i
            i += 1
        else:
            lines.append(rest)
            return lines, None
        if brk is None:
            return lines, rest
        lines.append(rest[:brk])
        rest = rest[brk + 1:]


def tokens_with_lines(data):
    """Yields (token, line number) in file order, split at white space as "%s" does."""
    line = 1
    for match in re.finditer(rb"[^ \t\n\v\f\r]+|\n", data):
        if match.group() == b"\n":
            line += 1
        else:
            yield match.group(), line


def decode_file(data, name, faults):
    """The file as Windows-1251 bytes, and the encoding it was read in.

    A UTF-16 byte order mark means UTF-16; otherwise valid UTF-8 holding bytes above 127 (or a
    UTF-8 byte order mark) means UTF-8; anything else is taken as Windows-1251. A character that
    Windows-1251 cannot hold becomes '?', as the game shows it, and is reported at its line.
    """
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        encoding = "UTF-16"
        text = data.decode("utf-16", errors="replace")
    else:
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
            encoding = "UTF-8"
        else:
            encoding = "UTF-8" if any(b > 127 for b in data) else "Windows-1251"
        try:
            text = data.decode("utf-8") if encoding == "UTF-8" else None
        except UnicodeDecodeError:
            encoding, text = "Windows-1251", None
        if text is None:
            return data, encoding
    out = bytearray()
    line = 1
    for ch in text:
        if ch == "\n":
            line += 1
        try:
            out += ch.encode("cp1251")
        except UnicodeEncodeError:
            out += b"?"
            faults.append(("%s:%d" % (name, line), "the character %s has no place in "
                           "Windows-1251; the game shows '?' instead" % describe_char(ch)))
    return bytes(out), encoding


def read_game_file(path, faults):
    """Reads the file as the game does; returns (levels, the encoding it was read in)."""
    with open(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path)
    data, encoding = decode_file(data, name, faults)
    where = lambda line: "%s:%d" % (name, line)  # noqa: E731
    tokens = tokens_with_lines(data)
    level0 = Level(0, where(1))
    levels = [level0]
    while True:
        token = next(tokens, None)
        if token is None:
            break
        if token[0].startswith(b"["):
            levels.append(Level(len(levels), where(token[1])))
            token = next(tokens, None)
            if token is None:
                break
        rest = [next(tokens, None) for _ in range(5)]
        if None in rest:
            got = 1 + rest.index(None)
            faults.append((where(token[1]), "the file ends inside a question (%d of its 6 tokens "
                           "are there); the game drops it: '%s'" % (got, show(token[0]))))
            break
        levels[-1].questions.append(Question(
            len(levels) - 1, token[0], where(token[1]), [t[0] for t in rest[:4]],
            [where(t[1]) for t in rest[:4]], rest[4][0], where(rest[4][1])))
    return levels, encoding


def read_sources(folder, expected, faults):
    levels = [Level(0, folder)]
    for number in range(1, expected + 1):
        path = os.path.join(folder, level_file_name(number))
        level = Level(number, "%s:1" % level_file_name(number))
        levels.append(level)
        if not os.path.exists(path):
            faults.append((path, "missing: level %d has no source file" % number))
            continue
        problems = []
        for q in read_level_file(path, problems):
            right = b"%d" % q.right
            level.questions.append(Question(number, q.text, q.where, q.answers,
                                            [q.where] * 4, right, q.where, q.topic, q.century,
                                            q.known))
        faults.extend(problems)
    return levels


def check_question(q, from_tokens, faults):
    if len(q.text) > MAX_QUESTION_BYTES:
        faults.append((q.where, "the question is %d bytes long, at most %d fit: '%s...'"
                       % (len(q.text), MAX_QUESTION_BYTES, show(q.text[:40]))))
    for letter, answer, where in zip(LETTERS, q.answers, q.answer_wheres):
        if len(answer) > MAX_ANSWER_BYTES:
            faults.append((where, "answer %s is %d bytes long, at most %d fit: '%s'"
                           % (letter, len(answer), MAX_ANSWER_BYTES, show(answer))))
        elif pen_width(answer) > ANSWER_ROOM:
            faults.append((where, "answer %s '%s' is %d pixels wide, its button has room for %d"
                           % (letter, show(answer), pen_width(answer), ANSWER_ROOM)))
        if from_tokens and answer.startswith(b"["):
            faults.append((where, "answer %s '%s' looks like a level marker; is a token "
                           "missing before it?" % (letter, show(answer))))
    if q.right not in (b"1", b"2", b"3", b"4"):
        hint = "" if q.right.isdigit() else (" (a space instead of '_' in the question or an "
                                             "answer shifts the tokens)")
        faults.append((q.right_where, "the right answer must be 1, 2, 3 or 4, not '%s'%s"
                       % (show(q.right), hint)))
    for what, token, where in [("the question", q.text, q.where)] + list(
            zip(["answer " + c for c in LETTERS], q.answers, q.answer_wheres)):
        bad = sorted({b for b in token if b < 32 or b in (127, 0x98)})
        if bad:
            faults.append((where, "%s holds the byte(s) %s, which the game cannot show"
                           % (what, ", ".join("0x%02X" % b for b in bad))))
    if len(q.text) <= MAX_QUESTION_BYTES:
        lines, stuck = wrap_lines(q.text)
        if stuck is not None:
            faults.append((q.where, "the question box cannot break '%s': a line must have a "
                           "space ('_') within its first 44 characters" % show(stuck)))
        elif len(lines) > MAX_BOX_LINES:
            faults.append((q.where, "the question needs %d lines in the question box, at most "
                           "%d fit; shorten it. It would show as: %s" % (
                               len(lines), MAX_BOX_LINES,
                               " / ".join("'%s'" % show(line) for line in lines))))


def duplicate_key(text):
    words = re.findall(r"\w+", show(text).lower().replace("ё", "е"))
    return " ".join(words)


def check_levels(levels, expected, min_per_level, faults):
    if levels[0].questions:
        first = levels[0].questions[0]
        faults.append((first.where, "%d question(s) stand before the first level marker; the "
                       "game never asks them. Put a marker line such as [1] before them"
                       % len(levels[0].questions)))
    real = len(levels) - 1
    if real > expected:
        faults.append((levels[expected + 1].where, "level marker number %d: the game has only "
                       "%d levels, the questions from here on are never asked"
                       % (expected + 1, expected)))
    elif real < expected:
        faults.append((levels[-1].where if real else levels[0].where,
                       "the file has %d level(s); the game asks %d, so it needs %d marker(s) "
                       "like [1] more" % (real, expected, expected - real)))
    seen = {}
    for level in levels[1:expected + 1]:
        count = len(level.questions)
        if count < min_per_level:
            faults.append((level.where, "level %d has %d question(s), at least %d are wanted"
                           % (level.number, count, min_per_level)))
        if count > MAX_PER_LEVEL:
            faults.append((level.questions[MAX_PER_LEVEL].where, "question %d of level %d: a "
                           "level holds at most %d questions" % (MAX_PER_LEVEL + 1,
                                                                 level.number, MAX_PER_LEVEL)))
        spread = [sum(q.right == b"%d" % n for q in level.questions) for n in range(1, 5)]
        if count and max(spread) - min(spread) > 1:
            faults.append((level.where, "level %d: the right answers are A %d, B %d, C %d, "
                           "D %d times; spread them evenly (counts may differ by 1 at most)"
                           % ((level.number,) + tuple(spread))))
        rights = [int(q.right) - 1 for q in level.questions if q.right in (b"1", b"2", b"3", b"4")]
        for text in question_rules.letter_spread_faults(rights):
            faults.append((level.where, "level %d: %s" % (level.number, text)))
    for level in levels:
        for q in level.questions:
            key = duplicate_key(q.text)
            if key in seen:
                faults.append((q.where, "the same question as at %s: '%s'"
                               % (seen[key], show(q.text))))
            else:
                seen[key] = q.where


def rule_question(q):
    right = int(q.right) - 1 if q.right in (b"1", b"2", b"3", b"4") else None
    plain = lambda b: show(b).replace("_", " ")  # noqa: E731
    return question_rules.RuleQuestion(q.where, q.level, plain(q.text),
                                       [plain(a) for a in q.answers], right, q.topic, q.century,
                                       q.known)


def check_rules(levels, expected, from_sources, centuries, faults):
    """The bank's rules beyond the file's form (see question_rules.py)."""
    asked = levels[1:expected + 1]
    every = [rule_question(q) for level in asked for q in level.questions]
    for q in every:
        question_rules.check_giveaways(q, faults)
    question_rules.check_duplicates(every, faults)
    if from_sources:
        question_rules.check_variety(
            [(lv.number, lv.where, [rule_question(q) for q in lv.questions]) for lv in asked],
            TOPICS, faults, centuries)
        question_rules.check_calibration(
            [(lv.number, lv.where, [rule_question(q) for q in lv.questions]) for lv in asked],
            faults)


def location_key(where):
    name, _, line = where.rpartition(":")
    return (name, int(line)) if line.isdigit() else (where, 0)


def summary(levels):
    out = []
    for level in levels[1:]:
        spread = [sum(q.right == b"%d" % n for q in level.questions) for n in range(1, 5)]
        out.append("level %2d (%s): %3d questions, right answers A %d B %d C %d D %d"
                   % ((level.number, level.where, len(level.questions)) + tuple(spread)))
    return out


def main():
    parser = argparse.ArgumentParser(
        description="Check a question file as the game reads it.",
        epilog="Exit status: 0 no faults, 1 faults found, 2 file not readable.")
    parser.add_argument("file", nargs="?", help="the game's question file (Windows-1251)")
    parser.add_argument("--source", metavar="DIR", help="check the UTF-8 sources levelNN.txt")
    parser.add_argument("--levels", type=int, default=LEVEL_COUNT,
                        help="number of levels expected (default %d)" % LEVEL_COUNT)
    parser.add_argument("--min-per-level", type=int, default=MIN_PER_LEVEL, metavar="N",
                        help="questions wanted at least in each level (default %d)"
                        % MIN_PER_LEVEL)
    parser.add_argument("--centuries", default="%d:%d" % CENTURIES, metavar="FIRST:LAST",
                        help="centuries the sources must cover (default %d:%d)" % CENTURIES)
    args = parser.parse_args()
    if (args.file is None) == (args.source is None):
        parser.error("give either FILE or --source DIR")
    span = re.fullmatch(r"(-?[0-9]+):(-?[0-9]+)", args.centuries)
    if span is None or int(span.group(1)) > int(span.group(2)):
        parser.error("--centuries wants FIRST:LAST, e.g. 1:21")
    centuries = (int(span.group(1)), int(span.group(2)))
    faults = []
    encoding = None
    try:
        if args.source:
            levels = read_sources(args.source, args.levels, faults)
        else:
            levels, encoding = read_game_file(args.file, faults)
    except OSError as e:
        print("cannot read %s: %s" % (e.filename, e.strerror), file=sys.stderr)
        return 2
    for level in levels:
        for q in level.questions:
            check_question(q, args.source is None, faults)
    check_levels(levels, args.levels, args.min_per_level, faults)
    check_rules(levels, args.levels, args.source is not None, centuries, faults)
    for where, text in sorted(faults, key=lambda f: location_key(f[0])):
        print("%s: %s" % (where, text))
    if encoding:
        print("read %s as %s" % (args.file, encoding))
    print("\n".join(summary(levels)))
    if faults:
        print("%d fault(s) found" % len(faults))
        return 1
    print("no faults found")
    return 0


if __name__ == "__main__":
    sys.exit(main())
