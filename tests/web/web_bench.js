// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The browser build's speed in headless Chromium, beside the native program
// doing the same work: the intro, the menus and a game round, a few hundred
// game frames. Prints the median and 99th percentile of the game's frame and
// of putting it on the canvas, the download size (gzip), and the time from
// navigation to the first frame. A benchmark, not a test: it checks nothing.
//
//   node web_bench.js SITE_DIR NATIVE_BINARY SOURCE_DIR
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { startServer, launchBrowser, GamePage } = require('./harness');

const [site, native, source] = process.argv.slice(2).map((p) => path.resolve(p));
const questions = fs.readFileSync(path.join(source, 'tests/data/game/all_a.txt'));

// The work: the intro (126 frames), the main menu with its turning logo, a
// player made, a game started and its first question shown, then the
// take-the-money box over it (a translucent box: the blended rows). The
// browser and the native program (tessaly_web_frames, beside the native
// binary) run it, and each part is told apart by its frames' screen state.
const PartFrames = 300;
const parts = [
    { name: 'intro', states: [0, 1] },
    { name: 'main menu', states: [3] },
    { name: 'question', states: [20] },
    { name: 'box', states: [50] },
];
const taps = [[240, 180, 8], [250, 190, 11], [19, 107, 11], [250, 200, 8], [250, 216, 20]];
const nativeScript = ['frames 160', `frames ${PartFrames}`,
    ...taps.map(([x, y]) => `tap ${x} ${y}\nframes 10`), `frames ${PartFrames}`, 'tap 37 21', `frames ${PartFrames}`];

const quantile = (values, q) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (v) => `${v.toFixed(3)} ms`;

// The native frames: [state, milliseconds, burst] each; paced as the page
// paces its frames, or back to back (hot).
function nativeFrames(paced) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-bench-'));
    fs.mkdirSync(path.join(dir, 'home'));
    fs.writeFileSync(path.join(dir, 'question.txt'), questions);
    fs.writeFileSync(path.join(dir, 'script.txt'), nativeScript.join('\n') + '\n');
    const output = execFileSync(path.join(path.dirname(native), 'tessaly_web_frames'),
        [dir, path.join(dir, 'home'), path.join(dir, 'script.txt'), ...(paced ? ['PACED'] : [])], { encoding: 'utf8' });
    fs.rmSync(dir, { recursive: true, force: true });
    return output.trim().split('\n').map((line) => line.split(' ').map(Number)).map(([s, us, burst]) => [s, us / 1000, burst]);
}

function downloadSize() {
    const rows = [];
    const walk = (dir) => {
        for (const name of fs.readdirSync(dir)) {
            const full = path.join(dir, name);
            if (fs.statSync(full).isDirectory()) walk(full);
            else rows.push([path.relative(site, full), fs.statSync(full).size, zlib.gzipSync(fs.readFileSync(full), { level: 9 }).length]);
        }
    };
    walk(site);
    return rows.sort((a, b) => b[2] - a[2]);
}

(async () => {
    const server = await startServer(site, { '/question.txt': questions }, true);
    const browser = await launchBrowser();
    const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
    const game = await new GamePage(context, server.origin).open('?bench');
    const page = game.page;
    const count = (states) => page.evaluate((wanted) =>
        Module.tessalyBench.state.filter((s) => wanted.includes(s)).length, states);
    const waitFor = (states, n) => page.waitForFunction(([wanted, target]) =>
        Module.tessalyBench.state.filter((s) => wanted.includes(s)).length >= target, [states, n], { timeout: 120000 });
    await waitFor([3], PartFrames);
    for (const [x, y, state] of taps) {
        await game.click(x, y, 0);
        await waitFor([state], (await count([state])) + 10);
    }
    await waitFor([20], PartFrames);
    await game.click(37, 21, 0);
    await waitFor([50], PartFrames);
    const bench = await page.evaluate(() => ({
        frame: Module.tessalyBench.frame, state: Module.tessalyBench.state, put: Module.tessalyBench.put,
        burst: Module.tessalyBench.burst,
        first: Module.tessalyBench.firstFrameAt, isolated: self.crossOriginIsolated,
    }));
    // The first frame of a cached start on a phone-class processor
    // (Chromium's CPU throttling, 4x), best of three.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await game.poll(async () => (await caches.keys()).length === 1);
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const throttled = [];
    for (let i = 0; i < 3; ++i) {
        await page.goto(server.origin + '/?bench');
        await page.waitForFunction(() => Module.tessalyBench && Module.tessalyBench.firstFrameAt !== undefined, null, { timeout: 60000 });
        throttled.push(await page.evaluate(() => ({
            first: Module.tessalyBench.firstFrameAt, cached: !!navigator.serviceWorker.controller })));
    }
    await browser.close();
    server.close();

    console.log(`game frames measured: ${bench.frame.length}, canvas puts: ${bench.put.length}` +
        ` (timer: ${bench.isolated ? 'fine, cross-origin isolated' : 'coarse'})`);
    const paced = nativeFrames(true), hot = nativeFrames(false);
    const wasmOf = (part, hotOnes) => bench.frame.filter((_, i) => part.states.includes(bench.state[i]) &&
        (hotOnes ? bench.burst[i] >= 1 : bench.burst[i] === 0));
    const nativeOf = (frames, part, hotOnes) => frames.filter(([state, , burst]) => part.states.includes(state) &&
        (hotOnes ? burst >= 1 : burst === 0)).map(([, t]) => t);
    const cell = (times) => (times.length ? ms(quantile(times, 0.5)) : '—').padStart(10);
    const ratio = (a, b) => (a.length && b.length ? (quantile(a, 0.5) / quantile(b, 0.5)).toFixed(2) + 'x' : '—').padStart(7);
    console.log('Medians. paced: the first game frame of an animation frame (after the idle time), in the page and');
    console.log('natively paced the same way; hot: a game frame right after another (goal: wasm at most 1.5x native)');
    console.log('part          wasm paced  native paced  ratio    wasm hot  native hot  ratio   (frames: paced wasm/native, hot wasm/native)');
    for (const part of parts) {
        const wp = wasmOf(part, false), np = nativeOf(paced, part, false), wh = wasmOf(part, true), nh = nativeOf(hot, part, true);
        console.log(`${part.name.padEnd(11)} ${cell(wp)} ${cell(np).padStart(13)} ${ratio(wp, np)} ${cell(wh)} ${cell(nh).padStart(11)} ${ratio(wh, nh)}` +
            `   (${wp.length}/${np.length}, ${wh.length}/${nh.length})`);
    }
    const allNative = hot.map(([, t]) => t);
    console.log(`native frames back to back: median ${ms(quantile(allNative, 0.5))}, 99th percentile ${ms(quantile(allNative, 0.99))}`);
    console.log(`all wasm frames: median ${ms(quantile(bench.frame, 0.5))}, 99th percentile ${ms(quantile(bench.frame, 0.99))}`);
    console.log(`canvas put: median ${ms(quantile(bench.put, 0.5))}, 99th percentile ${ms(quantile(bench.put, 0.99))} (goal: under 0.1 ms)`);
    console.log(`first frame: ${bench.first.toFixed(0)} ms after navigation, first visit`);
    console.log(`first frame, cached, CPU throttled 4x: ${throttled.map((t) => t.first.toFixed(0) + ' ms' + (t.cached ? '' : ' (not cached)')).join(', ')} (goal: within 1000 ms)`);
    const files = downloadSize();
    const total = files.reduce((sum, row) => sum + row[2], 0);
    const cachedList = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const precached = files.filter(([name]) => name === 'sw.js' || cachedList.includes(`'${name}'`));
    const player = precached.reduce((sum, row) => sum + row[2], 0);
    console.log(`download (gzip -9): ${(player / 1024).toFixed(1)} KB what a player's browser fetches (the page and sw.js with ` +
        `every file it caches; goal: at most 400 KB), ${(total / 1024).toFixed(1)} KB every file of the site ` +
        '(with the maskable icon and the screenshots an installation fetches)');
    for (const [name, raw, gz] of files)
        console.log(`    ${name.padEnd(24)} ${String(raw).padStart(8)} B  ${String(gz).padStart(8)} B gzip`);
})();
