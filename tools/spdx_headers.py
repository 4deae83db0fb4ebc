#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""The licence of every file, as REUSE (https://reuse.software/) describes it.

    spdx_headers.py          add the SPDX lines to every source file that has none
    spdx_headers.py --check  check that every file is covered and that the
                             licence texts, dist/copyright and the AppStream
                             metadata say the same (exit 1 if not)

A source file names its terms in two comment lines near its top:

    SPDX-FileCopyrightText: 2026 The Tessaly developers
    SPDX-License-Identifier: MIT

Files that cannot hold a comment (data, pictures, sounds, JSON, Markdown) are
named in .reuse/dep5. dist/copyright, the Debian package's copyright file,
must give every file the same terms, with Debian's names (Expat for MIT).
Only the standard library.
"""
import fnmatch
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HOLDER = 'SPDX-FileCopyrightText: 2026 The Tessaly developers'
TAG = 'SPDX-License-Identifier:'
# The files whose own licence is not the code's.
OWN_LICENCE = {
    'tools/font_glyphs.py': 'CC-BY-SA-4.0',  # the font's glyphs: the font's source
    'src/framework/graphics/third_party/stb_image_jpeg.h': 'MIT OR Unlicense',
}
EXTRA_HOLDERS = {
    'src/framework/graphics/third_party/stb_image_jpeg.h': ['SPDX-FileCopyrightText: 2017 Sean Barrett'],
}
DEBIAN_NAMES = {'MIT': 'Expat', 'CC-BY-SA-4.0': 'CC-BY-SA-4.0', 'Unlicense': 'Unlicense'}
SKIPPED_DIRS = {'.git', 'node_modules', '__pycache__'}


def comment_style(path):
    """(prefix, suffix, lines to keep above the header) or None: no comments."""
    name = path.name
    if path.suffix in ('.cpp', '.c', '.h', '.js') or name.endswith('.js.in'):
        return '// ', '', 0
    if path.suffix == '.css':
        return '/* ', ' */', 0
    if path.suffix in ('.py', '.sh', '.cmake', '.desktop') or name in (
            'CMakeLists.txt', 'Makefile', 'run', '.gitignore', '.clang-format', 'lintian-overrides'):
        return '# ', '', 0
    if path.suffix == '.txt' and path.parent.as_posix() == 'docs/screens/scripts':
        return '# ', '', 0
    if path.suffix == '.html':
        return '<!-- ', ' -->', 1  # below <!doctype html>
    if name.endswith('.xml.in'):
        return '<!-- ', ' -->', 1  # below the XML declaration
    if path.suffix == '.6':
        return '.\\" ', '', 1  # below the coding line
    return None


def tracked_files():
    try:
        out = subprocess.run(['git', '-C', str(ROOT), 'ls-files', '-z'], capture_output=True,
                             check=True).stdout.decode()
        names = [n for n in out.split('\0') if n]
        return sorted(n for n in names if (ROOT / n).is_file())
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(ROOT):
            dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith('build')]
            for f in files:
                found.append((Path(folder) / f).relative_to(ROOT).as_posix())
        return sorted(found)


HEADER_LINE = re.compile(r'^(?://|/\*|#|<!--|\.\\")\s*' + TAG + r'\s*(.*?)\s*(?:-->|\*/)?\s*$')


def header_licence(text):
    """The licence of the file's SPDX comment line near its top, or None."""
    for line in text.splitlines()[:20]:
        found = HEADER_LINE.match(line)
        if found:
            return found.group(1)
    return None


def is_licence_file(name):
    return name.startswith('LICENSES/') or re.match(r'^(LICEN[CS]E|COPYING)(\..*)?$', name)


def read_dep5(path):
    """[(patterns, licence)] of a machine-readable copyright file, in order."""
    stanzas = []
    for block in re.split(r'\n\s*\n', path.read_text(encoding='utf-8')):
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (' ', '\t') and key:
                fields[key] += '\n' + line.strip()
            elif ':' in line:
                key, value = line.split(':', 1)
                fields[key] = value.strip()
        if 'Files' in fields:
            stanzas.append((fields['Files'].split(), fields['License'].splitlines()[0].strip()))
    return stanzas


def dep5_licence(stanzas, name):
    found = None
    for patterns, licence in stanzas:
        if any(fnmatch.fnmatchcase(name, p) for p in patterns):
            found = licence  # the last stanza that matches wins
    return found


def add_header(name):
    path = ROOT / name
    style = comment_style(Path(name))
    if style is None:
        return False
    text = path.read_text(encoding='utf-8')
    if header_licence(text) is not None:
        return False
    prefix, suffix, keep = style
    lines = text.splitlines(keepends=True)
    if lines and lines[0].startswith('#!'):
        keep = max(keep, 1)
    licence = OWN_LICENCE.get(name, 'MIT')
    header = [prefix + h + suffix + '\n' for h in [HOLDER] + EXTRA_HOLDERS.get(name, [])]
    header.append(prefix + TAG + ' ' + licence + suffix + '\n')
    if style[2] == 0:  # a blank line between the header and what follows
        header.append('\n')
    path.write_text(''.join(lines[:keep] + header + lines[keep:]), encoding='utf-8')
    return True


def normalised(text):
    return ' '.join(text.split())


def copyright_texts(path):
    """{licence: its text} of the stand-alone License paragraphs."""
    texts = {}
    for block in re.split(r'\n\n', path.read_text(encoding='utf-8')):
        if block.startswith('License: '):
            first, _, rest = block.partition('\n')
            body = '\n'.join('' if l.strip() == '.' else l[1:] for l in rest.splitlines())
            texts[first[len('License: '):].strip()] = body
    return texts


def check():
    faults = []
    dep5 = read_dep5(ROOT / '.reuse/dep5')
    debian = read_dep5(ROOT / 'dist/copyright')
    used = set()
    for name in tracked_files():
        if is_licence_file(name) or name.startswith('.reuse/'):
            continue
        try:
            own = header_licence((ROOT / name).read_text(encoding='utf-8'))
        except (UnicodeDecodeError, OSError):
            own = None
        licence = own or dep5_licence(dep5, name)
        if licence is None:
            faults.append(f'{name}: no SPDX line and not in .reuse/dep5 '
                          f'(tools/spdx_headers.py adds the line)')
            continue
        if own is None and comment_style(Path(name)) is not None:
            faults.append(f'{name}: a source file without its SPDX lines (tools/spdx_headers.py)')
        ids = re.split(r'\s+(?:OR|AND)\s+', licence)
        used.update(ids)
        expected = re.sub(r'\bOR\b', 'or', re.sub(r'\bAND\b', 'and', licence))
        for spdx, deb in DEBIAN_NAMES.items():
            expected = re.sub(rf'(?<![\w-]){re.escape(spdx)}(?![\w-])', deb, expected)
        said = dep5_licence(debian, name)
        if said != expected:
            faults.append(f'{name}: {licence} here, {said} in dist/copyright')
    have = {p.stem for p in (ROOT / 'LICENSES').glob('*.txt')}
    for missing in sorted(used - have):
        faults.append(f'LICENSES/{missing}.txt missing')
    for unused in sorted(have - used):
        faults.append(f'LICENSES/{unused}.txt is used by no file')
    if not (ROOT / 'LICENSE').is_file():
        faults.append('no LICENSE file')
    texts = copyright_texts(ROOT / 'dist/copyright')
    for spdx, deb in DEBIAN_NAMES.items():
        standard = (ROOT / f'LICENSES/{spdx}.txt').read_text(encoding='utf-8')
        if spdx == 'MIT':  # the template's title and copyright line are not part of the terms
            standard = standard.split('\n', 3)[3]
        if normalised(texts.get(deb, '')) != normalised(standard):
            faults.append(f'dist/copyright: the text of {deb} is not LICENSES/{spdx}.txt')
    metainfo = (ROOT / 'dist/tessaly.metainfo.xml.in').read_text(encoding='utf-8')
    if '<project_license>MIT AND CC-BY-SA-4.0</project_license>' not in metainfo:
        faults.append('dist/tessaly.metainfo.xml.in: project_license is not MIT AND CC-BY-SA-4.0')
    for fault in faults:
        print(fault)
    print(f'licences: {len(faults)} fault(s)')
    return 1 if faults else 0


def main():
    if sys.argv[1:] == ['--check']:
        return check()
    if sys.argv[1:]:
        print(__doc__)
        return 2
    added = [name for name in tracked_files() if add_header(name)]
    for name in added:
        print('added', name)
    return 0


if __name__ == '__main__':
    sys.exit(main())
