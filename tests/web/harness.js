// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// What the browser tests and the benchmark share: a static server of the
// built site on 127.0.0.1 (with files the test puts in place of the site's),
// Debian's Chromium through playwright-core, and a page wrapper that follows
// the program's trace ("frame N state S", "sound ID") and checks that the
// page logs no error, throws nothing and asks no other origin.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
    '.css': 'text/css',
};

// Serves `root`; `overrides` maps a path ("/question.txt") to the bytes served
// instead, or to a function (request, response) that answers it itself. isolated: the headers that make the page cross-origin isolated,
// which gives it a finer performance.now() (the benchmark's).
function startServer(root, overrides = {}, isolated = false) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = name === '/' ? '/index.html' : name;
        let body = overrides[file];
        if (typeof body === 'function') { // the test answers (or does not) itself
            body(request, response);
            return;
        }
        if (body === undefined) {
            const full = path.join(root, path.normalize(file));
            if (!full.startsWith(path.resolve(root)) || !fs.existsSync(full) || fs.statSync(full).isDirectory()) {
                response.writeHead(404).end();
                return;
            }
            body = fs.readFileSync(full);
        }
        response.writeHead(200, {
            'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-cache',
            ...(isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } : {}),
        });
        response.end(body);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
        server.origin = `http://127.0.0.1:${server.address().port}`;
        resolve(server);
    }));
}

function launchBrowser() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
}

// A page of the game with its trace followed. problems: what went wrong on it.
class GamePage {
    constructor(context, origin) {
        this.context = context;
        this.origin = origin;
        this.problems = [];
        this.frame = 0;
        this.state = -1;
        this.sounds = [];
        this.waiters = [];
        context.on('request', (request) => {
            const url = request.url();
            if (!url.startsWith(origin + '/') && !url.startsWith('data:') && !url.startsWith('blob:'))
                this.problems.push('request to another origin: ' + url);
        });
    }

    async open(query = '?trace') {
        this.page = await this.context.newPage();
        this.page.on('console', (message) => this.onConsole(message));
        if (process.env.TESSALY_WEB_DEBUG) this.page.on('console', (m) => { if (!/^frame/.test(m.text())) console.log('  page:', m.text()); });
        this.page.on('pageerror', (error) => this.problems.push('uncaught: ' + error.message));
        await this.goto(query);
        return this;
    }

    async goto(query = '?trace') {
        this.frame = 0;
        this.state = -1;
        this.sounds = [];
        await this.page.goto(this.origin + '/' + query);
    }

    onConsole(message) {
        if (message.type() === 'error') this.problems.push('console error: ' + message.text());
        const text = message.text();
        let m = /^frame (\d+) state (-?\d+)$/.exec(text);
        if (m) {
            this.frame = Number(m[1]);
            this.state = Number(m[2]);
        } else if ((m = /^sound (\d+)$/.exec(text))) {
            this.sounds.push(Number(m[1]));
        }
        this.waiters = this.waiters.filter((w) => !w.check());
    }

    // Resolves once check() holds (checked at each trace line).
    until(check, what, timeout = 20000) {
        if (check()) return Promise.resolve();
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what} ` +
                `(frame ${this.frame}, state ${this.state})`)), timeout);
            this.waiters.push({ check: () => (check() ? (clearTimeout(timer), resolve(), true) : false) });
        });
    }

    frames(n) {
        const target = this.frame + n;
        return this.until(() => this.frame >= target, `frame ${target}`);
    }

    // Waits for the state, then `settle` frames of it.
    async reach(state, settle = 2) {
        await this.until(() => this.state === state, `state ${state}`);
        await this.frames(settle);
    }

    // Resolves once fn (run in the page, may be async) returns a truthy value.
    async poll(fn, arg, timeout = 20000) {
        const until = Date.now() + timeout;
        for (;;) {
            const value = await this.page.evaluate(fn, arg);
            if (value) return value;
            if (Date.now() > until) throw new Error('timed out polling the page: ' + fn);
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    }

    // The page point of a picture point (the canvas's scaled box).
    async pagePoint(x, y) {
        const box = await this.page.locator('#screen').boundingBox();
        return { x: box.x + (x + 0.5) * box.width / 320, y: box.y + (y + 0.5) * box.height / 240 };
    }

    async click(x, y, settle = 2) {
        const p = await this.pagePoint(x, y);
        await this.page.mouse.click(p.x, p.y);
        await this.frames(settle);
    }

    async touch(x, y, settle = 2) {
        const p = await this.pagePoint(x, y);
        await this.page.touchscreen.tap(p.x, p.y);
        await this.frames(settle);
    }

    // The canvas as 16-bit pixels (the top bits of each channel).
    async picture() {
        const base64 = await this.page.evaluate(() => {
            const canvas = document.getElementById('screen');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const out = new Uint8Array(data.length / 2);
            for (let i = 0, o = 0; i < data.length; i += 4, o += 2) {
                const p = ((data[i] >> 3) << 11) | ((data[i + 1] >> 2) << 5) | (data[i + 2] >> 3);
                out[o] = p & 255;
                out[o + 1] = p >> 8;
            }
            let text = '';
            for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
            return btoa(text);
        });
        return new Uint16Array(new Uint8Array(Buffer.from(base64, 'base64')).buffer);
    }
}

// A 16-bit bitmap of the headless runner as top-down 320x240 pixels.
function readShot(file) {
    const bytes = fs.readFileSync(file);
    const offset = bytes.readUInt32LE(10), width = bytes.readInt32LE(18), height = bytes.readInt32LE(22);
    const out = new Uint16Array(width * height);
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
            out[y * width + x] = bytes.readUInt16LE(offset + ((height - 1 - y) * width + x) * 2);
    return out;
}

// Fails unless the 16-bit picture is the native runner's shot, pixel for pixel.
function samePicture(actual, shotFile, what) {
    const expected = readShot(shotFile);
    let differ = 0, first = -1;
    for (let i = 0; i < expected.length; ++i)
        if (actual[i] !== expected[i]) { ++differ; if (first < 0) first = i; }
    require('assert').strictEqual(differ, 0, `${what}: ${differ} pixels differ from the native shot, ` +
        `the first at (${first % 320}, ${Math.floor(first / 320)})`);
}

// Runs each { name, body(browser, server) } in turn against one server of
// the site; a body returns its page's problems, which must be none. Exits
// the process: 0 when all passed. done(passed) runs before the exit.
async function runTests(site, overrides, tests, what, done = () => {}) {
    const server = await startServer(site, overrides);
    const browser = await launchBrowser();
    let failed = 0;
    for (const { name, body } of tests) {
        const started = Date.now();
        try {
            const problems = await body(browser, server);
            require('assert').deepStrictEqual(problems, [], 'problems on the page');
            console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
            ++failed;
            console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').join('\n     ')}`);
        }
    }
    await browser.close();
    server.close();
    done(failed === 0);
    console.log(failed === 0 ? `all ${tests.length} ${what} passed` : `${failed} of ${tests.length} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

module.exports = { startServer, launchBrowser, GamePage, readShot, samePicture, runTests };
