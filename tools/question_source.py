# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Reading the hand-written question sources, tools/questions/levelNN.txt.

One file per level, UTF-8. A line starting with '#' is a comment, blank lines
are ignored, and every other line is one question:

    Question text with normal spaces? | answer A | answer B | answer C | answer D | X | topic | K% [| century]

X is the letter (A, B, C or D) of the right answer. topic is one of TOPICS (below); K is the
reading panel's median estimate of the share of adult Russian-speaking players who know the
answer without the options, a whole percent 0-100 (see docs/questions.md); century, when
the fact is tied to a dated event, work or person, is an integer: 19 for 1801-1900, 21 for
2001-2100, -5 for the 5th century BC (no century 0). Topic and century stay in the sources: the
game's file holds only the question, its answers and the right number. Runs of spaces become one
'_' in the game's file, because the game splits its file into tokens at white
space. A no-break space (U+00A0) is kept: it shows as a blank but the question
box never breaks a line there ("10\u00a0000").

Shared by make_questions.py (which writes resources/question.txt) and
check_questions.py --source (which reports faults against these lines).
"""

import os
import re
import unicodedata

LEVEL_COUNT = 15
LETTERS = "ABCD"
# The topics a question may have; a level mixes them (see docs/questions.md).
TOPICS = ("history", "geography", "science", "technology", "literature", "language", "art",
          "music", "stage", "sport", "life", "myth")
# Centuries a question may name: from the 40th century BC up to the 21st.
MIN_CENTURY = -40
MAX_CENTURY = 21
# Cyrillic letters that look like A, B, C: an easy slip on a Russian keyboard.
LOOKALIKES = {"А": "A", "В": "B", "С": "C"}


def level_file_name(level):
    return "level%02d.txt" % level


class SourceQuestion:
    """One question as the game's file will hold it: Windows-1251 bytes."""

    def __init__(self, where, text, answers, right, topic=None, century=None, fields=None):
        self.where = where  # "levelNN.txt:LINE"
        self.text = text  # bytes, spaces already '_'
        self.answers = answers  # four bytes objects
        self.right = right  # 1..4
        self.topic = topic  # one of TOPICS
        self.century = century  # int or None
        self.known = None  # the panel's median share in percent, int or None
        self.fields = fields  # the line's stripped fields as written (str)


def describe_char(ch):
    name = unicodedata.name(ch, "no name")
    return "'%s' (U+%04X %s)" % (ch if ch.isprintable() else "?", ord(ch), name)


def _encode_field(field, what, where, problems):
    """Turns one field into the game's bytes, or notes why it cannot be."""
    for ch in field:
        if (ord(ch) < 32 and ch != "\t") or ord(ch) == 127:
            problems.append((where, "%s holds the control character U+%04X, which the "
                             "game cannot show" % (what, ord(ch))))
            return None
        try:
            ch.encode("cp1251")
        except UnicodeEncodeError:
            problems.append((where, "%s holds %s, which has no place in Windows-1251; "
                             "the game cannot show it" % (what, describe_char(ch))))
            return None
    if "_" in field:
        problems.append((where, "%s holds '_'; write a plain space instead (the tool "
                         "turns spaces into '_')" % what))
        return None
    return "_".join(re.split(r"[ \t]+", field)).encode("cp1251")


def split_fields(line):
    return [f.strip(" \t") for f in line.split("|")]


KNOWN = re.compile(r"([0-9]{1,3})%")


def _parse_tags(fields, where, problems):
    """Returns (topic, known, century) of fields 7 to 9, or None after noting the fault."""
    topic = fields[6]
    if topic not in TOPICS:
        problems.append((where, "the topic must be one of %s, not '%s'"
                         % (", ".join(TOPICS), topic)))
        return None
    known = KNOWN.fullmatch(fields[7]) if len(fields) >= 8 else None
    if known is None or int(known.group(1)) > 100:
        problems.append((where, "field 8 must be the panel's median share of players who know "
                         "the answer, a whole percent 0%%-100%%, not '%s'"
                         % (fields[7] if len(fields) >= 8 else "")))
        return None
    century = None
    if len(fields) == 9:
        text = fields[8]
        if not re.fullmatch(r"-?[0-9]{1,2}", text) or int(text) == 0 or not (
                MIN_CENTURY <= int(text) <= MAX_CENTURY):
            problems.append((where, "the century must be a whole number from %d to %d, not 0 "
                             "(19 = 1801-1900, -5 = the 5th century BC), not '%s'"
                             % (MIN_CENTURY, MAX_CENTURY, text)))
            return None
        century = int(text)
    return topic, int(known.group(1)), century


def _parse_line(line, where, problems):
    fields = split_fields(line)
    if len(fields) == 7 and fields[6] in TOPICS:
        problems.append((where, "field 8 must be the panel's median share of players who know "
                         "the answer (a whole percent such as 40%); it is missing"))
        return None
    if len(fields) not in (8, 9):
        problems.append((where, "a question line needs 8 or 9 fields separated by '|' "
                         "(question | A | B | C | D | letter | topic | known%% [| century]), "
                         "this one has %d" % len(fields)))
        return None
    names = ["the question", "answer A", "answer B", "answer C", "answer D"]
    encoded = []
    for name, field in zip(names, fields[:5]):
        if not field:
            problems.append((where, "%s is empty" % name))
            return None
        value = _encode_field(field, name, where, problems)
        if value is None:
            return None
        encoded.append(value)
    if encoded[0].startswith(b"["):
        problems.append((where, "the question starts with '[', which the game takes for a "
                         "level marker; reword it"))
        return None
    letter = fields[5]
    if letter in LOOKALIKES:
        problems.append((where, "the right answer '%s' is a Cyrillic letter; type the Latin "
                         "letter %s" % (letter, LOOKALIKES[letter])))
        return None
    if len(letter) != 1 or letter.upper() not in LETTERS:
        problems.append((where, "the right answer must be the letter A, B, C or D, not '%s'"
                         % letter))
        return None
    tags = _parse_tags(fields, where, problems)
    if tags is None:
        return None
    question = SourceQuestion(where, encoded[0], encoded[1:], LETTERS.index(letter.upper()) + 1,
                              tags[0], tags[2], fields)
    question.known = tags[1]
    return question


def is_question_line(line):
    stripped = line.strip(" \t\r")
    return bool(stripped) and not stripped.startswith("#")


def read_lines(path, problems):
    """The file's lines as text (None for a line that is not UTF-8, noted in problems)."""
    name = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    lines = []
    for number, raw in enumerate(data.split(b"\n"), start=1):
        try:
            lines.append(raw.decode("utf-8").rstrip("\r"))
        except UnicodeDecodeError:
            problems.append(("%s:%d" % (name, number),
                             "the line is not valid UTF-8; save the file as UTF-8"))
            lines.append(None)
    return lines


def read_level_file(path, problems):
    """Returns the questions of one level file; faults go to problems as (where, text)."""
    name = os.path.basename(path)
    questions = []
    for number, line in enumerate(read_lines(path, problems), start=1):
        if line is None or not is_question_line(line):
            continue
        question = _parse_line(line.strip(" \t"), "%s:%d" % (name, number), problems)
        if question is not None:
            questions.append(question)
    return questions
