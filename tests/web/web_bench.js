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

// The work, as (frames to run, then a tap at a picture point); the same list
// drives the browser and the native runner.
const work = [
    [170, [240, 180]], [20, [250, 190]], [10, [19, 107]], [10, [250, 200]], [20, [250, 216]],
    [40, [85, 197]], [60, [37, 77]], [20, [85, 135]], [100, null],
];
const totalFrames = work.reduce((sum, [n]) => sum + n + 2, 0);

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

// The native frame: the whole script's time less that of a script of one
// frame (start-up and shutdown), over the frames; the best of five runs.
function nativeFrame() {
    const script = [];
    for (const [n, spot] of work) {
        script.push(`frames ${n}`);
        if (spot) script.push(`tap ${spot[0]} ${spot[1]}`);
    }
    let best = Infinity;
    for (let run = 0; run < 5; ++run)
        best = Math.min(best, nativeSeconds(script) - nativeSeconds(['frames 1']));
    return (best * 1000) / totalFrames;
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
    const server = await startServer(site, { '/question.txt': questions });
    const browser = await launchBrowser();
    const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
    const game = await new GamePage(context, server.origin).open('?bench');
    const page = game.page;
    const frames = () => page.evaluate(() => Module.tessalyBench.frame.length);
    const waitFrames = (n) => page.waitForFunction((target) => Module.tessalyBench.frame.length >= target, n, { timeout: 60000 });
    let target = 0;
    for (const [n, spot] of work) {
        target += n;
        await waitFrames(target);
        if (spot) {
            await game.click(spot[0], spot[1], 0);
            target = (await frames()) + 2;
            await waitFrames(target);
        }
    }
    const bench = await page.evaluate(() => ({
        frame: Module.tessalyBench.frame, put: Module.tessalyBench.put, first: Module.tessalyBench.firstFrameAt,
        navigation: performance.getEntriesByType('navigation')[0].toJSON(),
    }));
    await browser.close();
    server.close();

    const nativeMs = nativeFrame();
    const files = downloadSize();
    const total = files.reduce((sum, row) => sum + row[2], 0);
    const program = files.filter(([name]) => /^(index\.html|page\.js|tessaly\.(js|wasm))$/.test(name))
        .reduce((sum, row) => sum + row[2], 0);
    const frameMedian = quantile(bench.frame, 0.5);
    console.log(`game frames measured: ${bench.frame.length} (canvas puts: ${bench.put.length})`);
    console.log(`wasm game frame:   median ${ms(frameMedian)}, 99th percentile ${ms(quantile(bench.frame, 0.99))}`);
    console.log(`native game frame: mean ${ms(nativeMs)} (same work, ${totalFrames} frames, best of 5)`);
    console.log(`wasm / native:     ${(frameMedian / nativeMs).toFixed(2)}x (goal: at most 3x)`);
    console.log(`canvas put:        median ${ms(quantile(bench.put, 0.5))}, 99th percentile ${ms(quantile(bench.put, 0.99))} (goal: at most 0.5 ms)`);
    console.log(`first frame:       ${bench.first.toFixed(0)} ms after navigation (goal: within 1000 ms)`);
    console.log(`download (gzip -9): ${(total / 1024).toFixed(1)} KB in all, ${(program / 1024).toFixed(1)} KB page + program (goal: at most 400 KB)`);
    for (const [name, raw, gz] of files)
        console.log(`    ${name.padEnd(24)} ${String(raw).padStart(8)} B  ${String(gz).padStart(8)} B gzip`);
})();
