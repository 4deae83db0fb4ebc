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
// player made, a game started and its first question shown. Each part is
// timed in the browser frame by frame (by the frame's screen state) and in
// the native runner as the time a script takes with N frames more of that
// screen, less the same script without them, over N (the best of several).
const MenuFrames = 300, RoundFrames = 300, NativeFrames = 3000;
const toMenu = ['frames 160'];
const toRound = [...toMenu, 'tap 240 180', 'frames 20', 'tap 250 190', 'frames 20', 'tap 19 107', 'frames 10',
    'tap 250 200', 'frames 20', 'tap 250 216', 'frames 20'];
const parts = [
    { name: 'intro', states: [0, 1], base: ['frames 1'], extra: 125 },
    { name: 'main menu', states: [3], base: toMenu, extra: NativeFrames },
    { name: 'question', states: [20], base: toRound, extra: NativeFrames },
];

const quantile = (values, q) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (v) => `${v.toFixed(3)} ms`;

function nativeSeconds(script) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-bench-'));
    fs.mkdirSync(path.join(dir, 'home'));
    fs.writeFileSync(path.join(dir, 'question.txt'), questions);
    fs.writeFileSync(path.join(dir, 'script.txt'), script.join('\n') + '\n');
    const started = process.hrtime.bigint();
    execFileSync(native, ['--home', path.join(dir, 'home'), '--program-dir', dir, '--script',
        path.join(dir, 'script.txt')], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    fs.rmSync(dir, { recursive: true, force: true });
    return seconds;
}

// The native frame of a part, in ms: the smallest of several runs each way.
function nativeFrame(part) {
    let withFrames = Infinity, without = Infinity;
    for (let run = 0; run < 7; ++run) {
        without = Math.min(without, nativeSeconds(part.base));
        withFrames = Math.min(withFrames, nativeSeconds([...part.base, `frames ${part.extra}`]));
    }
    return ((withFrames - without) * 1000) / part.extra;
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
    await waitFor([3], MenuFrames);
    for (const [x, y, state] of [[240, 180, 8], [250, 190, 11], [19, 107, 11], [250, 200, 8], [250, 216, 20]]) {
        await game.click(x, y, 0);
        await waitFor([state], (await count([state])) + 10);
    }
    await waitFor([20], RoundFrames);
    const bench = await page.evaluate(() => ({
        frame: Module.tessalyBench.frame, state: Module.tessalyBench.state, put: Module.tessalyBench.put,
        first: Module.tessalyBench.firstFrameAt, isolated: self.crossOriginIsolated,
    }));
    await browser.close();
    server.close();

    console.log(`game frames measured: ${bench.frame.length}, canvas puts: ${bench.put.length}` +
        ` (timer: ${bench.isolated ? 'fine, cross-origin isolated' : 'coarse'})`);
    console.log('part        wasm median   wasm p99   native mean   wasm/native (goal: at most 3x)');
    for (const part of parts) {
        const times = bench.frame.filter((_, i) => part.states.includes(bench.state[i]));
        const median = quantile(times, 0.5), native = nativeFrame(part);
        console.log(`${part.name.padEnd(11)} ${ms(median).padStart(11)} ${ms(quantile(times, 0.99)).padStart(10)}` +
            ` ${ms(native).padStart(13)}   ${(median / native).toFixed(2)}x  (${times.length} frames)`);
    }
    console.log(`all frames: median ${ms(quantile(bench.frame, 0.5))}, 99th percentile ${ms(quantile(bench.frame, 0.99))}`);
    console.log(`canvas put: median ${ms(quantile(bench.put, 0.5))}, 99th percentile ${ms(quantile(bench.put, 0.99))} (goal: at most 0.5 ms)`);
    console.log(`first frame: ${bench.first.toFixed(0)} ms after navigation (goal: within 1000 ms)`);
    const files = downloadSize();
    const total = files.reduce((sum, row) => sum + row[2], 0);
    console.log(`download (gzip -9): ${(total / 1024).toFixed(1)} KB, every file of the site (goal: at most 400 KB)`);
    for (const [name, raw, gz] of files)
        console.log(`    ${name.padEnd(24)} ${String(raw).padStart(8)} B  ${String(gz).padStart(8)} B gzip`);
})();
