// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The file of the questions shown (Tessaly_seen.dat), written here from its
// documented layout (src/quiz/seen_file.h) rather than by the game, so that
// the browser's stored entry and the native program's file can both be
// checked against it byte for byte.
'use strict';

const Mask = 0xffffffffffffffffn;

function fnv1a(bytes, hash = 0xcbf29ce484222325n) {
    for (const b of bytes) hash = ((hash ^ BigInt(b)) * 0x100000001b3n) & Mask;
    return hash;
}

// The questions of a question file in ASCII, level by level: level[L] is a
// list of [text, a, b, c, d, right] (the file's own tokens).
function questionsOf(file) {
    const tokens = file.toString('latin1').split(/\s+/).filter((t) => t.length > 0);
    const levels = [[]];
    for (let i = 0; i < tokens.length;) {
        if (tokens[i].startsWith('[')) { levels.push([]); ++i; continue; }
        levels[levels.length - 1].push(tokens.slice(i, i + 6));
        i += 6;
    }
    return levels;
}

// The text, a zero, each answer and a zero, then the right number as a byte.
function questionHash(q) {
    let hash = 0xcbf29ce484222325n;
    for (const text of q.slice(0, 5)) hash = fnv1a([...Buffer.from(text, 'latin1'), 0], hash);
    return fnv1a([Number(q[5])], hash);
}

// The whole file: `names` the 8 slots' names, `shown[slot][level]` the
// hashes remembered, oldest first.
function seenFile(names, shown) {
    const parts = [Buffer.from('TSLYSEEN', 'latin1'), Buffer.from([1, 0])];
    for (let slot = 0; slot < 8; ++slot) {
        const name = Buffer.alloc(12);
        name.write(names[slot] || '', 'latin1');
        parts.push(name);
        for (let level = 1; level <= 15; ++level) {
            const hashes = (shown[slot] && shown[slot][level]) || [];
            const block = Buffer.alloc(2 + 8 * hashes.length);
            block.writeUInt16LE(hashes.length, 0);
            hashes.forEach((h, i) => block.writeBigUInt64LE(h, 2 + 8 * i));
            parts.push(block);
        }
    }
    const body = Buffer.concat(parts);
    const sum = Buffer.alloc(8);
    sum.writeBigUInt64LE(fnv1a(body));
    return Buffer.concat([body, sum]);
}

module.exports = { questionsOf, questionHash, seenFile };
