#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""Builds the nine sound cues (WAVE resources 271-279) into a folder.

Each cue is RIFF WAVE, PCM, mono, 8 bits unsigned, with exactly the sample
rate and the number of samples the game's cue table gives. Everything is
synthesised from sine partials, envelopes and seeded noise, so the same run
gives the same bytes.

Usage: make_sounds.py OUTPUT_DIR
"""
import os
import struct
import sys

import numpy as np

# (resource id, file role, sample rate, samples, synthesiser name)
CUES = [
    (271, 'phone', 11025, 25482, 'phone'),
    (272, 'lifeline', 11025, 9216, 'lifeline'),
    (273, 'accept_alt', 11025, 32078, 'accept_alt'),
    (274, 'accept', 11025, 43903, 'accept'),
    (275, 'final', 7000, 13749, 'final'),
    (276, 'wrong', 11025, 53280, 'wrong'),
    (277, 'next_question', 11025, 40320, 'next_question'),
    (278, 'click', 11000, 756, 'click'),
    (279, 'game_end', 11025, 20644, 'game_end'),
]


def note(name):
    """Frequency of a note such as 'A4' or 'C#5' (equal temperament)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    semis = steps[name[0]] + (1 if '#' in name else 0) - (1 if 'b' in name[1:] else 0)
    return 440.0 * 2 ** ((semis + 12 * (int(name[-1]) - 4)) / 12.0)


class Track:
    def __init__(self, rate, count):
        self.rate = rate
        self.t = np.arange(count) / float(rate)
        self.out = np.zeros(count)

    def voice(self, freq, start, length, partials=(1.0,), attack=0.01, decay=None, level=1.0,
              vibrato=0.0, glide=0.0):
        """Adds a note: partials are the amplitudes of harmonics 1, 2, ...;
        decay is the time constant of its exponential fall (None: held);
        glide bends the pitch by that many octaves over the note."""
        t = self.t - start
        on = (t >= 0) & (t < length)
        env = np.clip(t / attack, 0, 1) * np.clip((length - t) / 0.03, 0, 1)
        if decay is not None:
            env = env * np.exp(-np.clip(t, 0, None) / decay)
        f = freq * 2 ** (glide * np.clip(t / length, 0, 1))
        phase = 2 * np.pi * np.cumsum(np.where(on, f, 0)) / self.rate
        phase += vibrato * np.sin(2 * np.pi * 5.5 * t)
        partials_sum = np.zeros_like(t)
        for k, amp in enumerate(partials, start=1):
            if freq * k * 2 ** max(glide, 0) < self.rate / 2.2:
                partials_sum += amp * np.sin(k * phase)
        self.out += np.where(on, partials_sum * env * level, 0)

    def noise(self, start, length, level, decay, seed, lowpass=1):
        rng = np.random.RandomState(seed)
        t = self.t - start
        on = (t >= 0) & (t < length)
        n = rng.uniform(-1, 1, len(t))
        if lowpass > 1:
            n = np.convolve(n, np.ones(lowpass) / lowpass, mode='same')
        self.out += np.where(on, n * level * np.exp(-np.clip(t, 0, None) / decay), 0)

    def pcm(self):
        peak = np.max(np.abs(self.out)) or 1.0
        x = self.out / peak * 0.92
        fade = np.clip((len(x) - 1 - np.arange(len(x))) / (0.01 * self.rate), 0, 1)
        return np.clip(np.rint(128 + 127 * x * fade), 0, 255).astype(np.uint8)


BRASS = (1.0, 0.6, 0.45, 0.3, 0.2, 0.12)
BELL = (1.0, 0.0, 0.35, 0.0, 0.2, 0.0, 0.1)
PAD = (1.0, 0.3, 0.15)


def click(tr):
    tr.voice(1800, 0, 0.02, (1.0, 0.3), attack=0.0005, decay=0.006)
    tr.noise(0, 0.03, 0.5, 0.004, seed=278)


def accept(tr):
    for n in ('C4', 'E4', 'G4', 'C5'):
        tr.voice(note(n), 0.0, 3.9, BRASS, attack=0.02, decay=1.4, level=0.5)
    for i, n in enumerate(('C6', 'E6', 'G6', 'C7')):
        tr.voice(note(n), 0.08 * i, 2.5, BELL, attack=0.003, decay=0.5, level=0.25)
    tr.voice(note('C3'), 0.0, 3.9, PAD, attack=0.3, decay=2.0, level=0.4, vibrato=0.02)


def accept_alt(tr):
    for n in ('D4', 'F#4', 'A4', 'D5'):
        tr.voice(note(n), 0.0, 2.85, BRASS, attack=0.02, decay=1.0, level=0.5)
    for i, n in enumerate(('A5', 'D6', 'F#6', 'A6', 'D7')):
        tr.voice(note(n), 0.06 * i, 1.8, BELL, attack=0.003, decay=0.35, level=0.22)
    tr.voice(note('D3'), 0.0, 2.85, PAD, attack=0.2, decay=1.5, level=0.4)


def wrong(tr):
    for n in ('A3', 'C4', 'Eb4'):
        tr.voice(note(n), 0.0, 4.8, BRASS, attack=0.02, decay=1.8, level=0.4, glide=-0.5)
    tr.voice(note('A2'), 0.0, 4.8, PAD, attack=0.05, decay=2.5, level=0.6, glide=-0.3)
    tr.voice(55.0, 0.2, 4.6, (1.0, 0.5), attack=0.4, decay=2.0, level=0.5, vibrato=0.3)
    tr.noise(0.0, 1.5, 0.15, 0.4, seed=276, lowpass=8)


def next_question(tr):
    for i, n in enumerate(('C4', 'E4', 'G4', 'C5', 'E5', 'G5', 'C6')):
        tr.voice(note(n), 0.12 * i, 0.5, BELL, attack=0.005, decay=0.25, level=0.35)
    for n in ('G3', 'C4', 'E4'):
        tr.voice(note(n), 0.85, 2.8, PAD, attack=0.6, decay=1.8, level=0.3, vibrato=0.03,
                 glide=1.0 / 12)
    for i in range(12):
        tr.voice(note('C2') * 2 ** (i / 24.0), 0.9 + 0.22 * i, 0.18, (1.0, 0.5, 0.3),
                 attack=0.005, decay=0.08, level=0.45)


def lifeline(tr):
    tr.noise(0.0, 0.35, 0.35, 0.12, seed=272, lowpass=4)
    tr.voice(note('E5'), 0.05, 0.3, BELL, attack=0.004, decay=0.12, level=0.45)
    tr.voice(note('B5'), 0.25, 0.58, BELL, attack=0.004, decay=0.2, level=0.45)
    tr.voice(note('E4'), 0.0, 0.8, PAD, attack=0.1, decay=0.4, level=0.3, glide=1.0)


def phone(tr):
    for start in (0.1, 1.2):
        for k in range(int(0.8 * 20)):
            for f in (425.0, 850.0):
                tr.voice(f, start + k / 20.0, 0.035, (1.0, 0.3), attack=0.002,
                         level=0.5 if f < 500 else 0.25)


def final(tr):
    for i, n in enumerate(('G3', 'G3', 'G3', 'C4')):
        tr.voice(note(n), 0.15 * i, 0.14 if i < 3 else 0.3, BRASS[:4], attack=0.01, level=0.6)
    for n in ('C4', 'E4', 'G4', 'C5'):
        tr.voice(note(n), 0.75, 1.2, BRASS[:4], attack=0.02, decay=0.7, level=0.45, vibrato=0.04)
    tr.noise(0.75, 0.8, 0.15, 0.3, seed=275, lowpass=3)


def game_end(tr):
    for i, (n, length) in enumerate((('G4', 0.3), ('E4', 0.3), ('D4', 0.3))):
        tr.voice(note(n), 0.32 * i, length, BRASS[:5], attack=0.01, decay=0.3, level=0.5)
    for n in ('C3', 'G3', 'C4', 'E4'):
        tr.voice(note(n), 0.96, 0.9, BRASS[:5], attack=0.02, decay=0.45, level=0.35)


def write_cue(path, rate, samples):
    """The canonical 44-byte header; an odd-sized data chunk gets the pad
    byte that RIFF asks for (counted in the RIFF size, not in the data size)."""
    data = samples.tobytes()
    pad = b'\x80' if len(data) % 2 else b''
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate, 1, 8)
    body = (b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' +
            struct.pack('<I', len(data)) + data + pad)
    with open(path, 'wb') as out:
        out.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    synths = globals()
    for ident, role, rate, count, synth in CUES:
        track = Track(rate, count)
        synths[synth](track)
        write_cue(os.path.join(sys.argv[1], '%d_%s.wav' % (ident, role)), rate, track.pcm())


if __name__ == '__main__':
    main()
