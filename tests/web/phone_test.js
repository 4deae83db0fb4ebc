// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The browser version as a phone app: the picture's place on a table of
// screen shapes (whole-number scales, the safe area, the hint on an upright
// phone, the page's controls never over the picture), a cached start with
// the question file's request hanging, a first visit's progress and a file
// that cannot be had, a changed question file announced, a new build offered
// but never forced in a round, the screen kept on in a round, the install
// offer once, and the manifest of an installed game. Added to web_test.js's list.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { startServer, GamePage } = require('./harness');

// [CSS width, height, device pixel ratio, touch, what it is]
const screens = [
    [1024, 768, 1, true, '4:3 tablet'], [768, 1024, 1, true, '4:3 tablet upright'],
    [1024, 768, 2, true, '4:3 tablet, dense'], [1280, 800, 1, true, '16:10 tablet'],
    [800, 1280, 1, true, '16:10 tablet upright'], [1280, 800, 2, true, '16:10 tablet, dense'],
    [844, 390, 3, true, 'phone sideways'], [390, 844, 3, true, 'phone upright'],
    [740, 360, 3, true, 'small phone sideways'], [360, 740, 3, true, 'small phone upright'],
    [915, 412, 2.625, true, 'Android phone sideways'], [412, 915, 2.625, true, 'Android phone upright'],
    [1920, 1080, 1, false, 'desktop'], [1366, 768, 1, false, 'laptop'], [1440, 900, 2, false, 'dense laptop'],
    [800, 600, 1, false, 'small window'], [1000, 750, 1.25, false, '4:3 window at 125 %'],
];

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Where everything is: the picture, each shown control and message, the hint.
function measure() {
    const rect = (element) => { const r = element.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
    const shown = (element) => element.offsetParent !== null || getComputedStyle(element).position === 'fixed';
    const controls = [...document.querySelectorAll('#controls-buttons > *, #controls-messages > *')]
        .filter((e) => !e.hidden && getComputedStyle(e).display !== 'none' && shown(e)).map((e) => ({ id: e.id || e.dataset.key, ...rect(e) }));
    const hint = document.getElementById('turn-hint');
    return {
        picture: rect(document.getElementById('screen')), controls,
        hint: hint.hidden ? null : { text: hint.textContent, ...rect(hint) },
        viewport: { width: innerWidth, height: innerHeight },
    };
}

module.exports = function addPhoneTests(test, { site, Spot, State, letterKey, testQuestions, cachedSite }) {
    test('the picture on a table of screens: whole-number scales, the hint upright, no control over it', async (browser, server) => {
        const problems = [];
        for (const [width, height, dpr, touch, what] of screens) {
            const context = await browser.newContext({
                viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch && width < 1000 && height < 1000,
            });
            const game = await new GamePage(context, server.origin).open();
            await game.reach(State.mainMenu, 1);
            // Every kind of thing the controls area holds: the not-saved line
            // and a message with buttons as well as the page's buttons.
            await game.page.evaluate(() => {
                window.tessalyRecords.showProblem('Рекорды не сохраняются: проверочная строка');
                window.tessalyControls.say('test', 'Проверочное сообщение страницы', [['Кнопка', () => {}]]);
            });
            await game.frames(3);
            const at = await game.page.evaluate(measure);
            const p = at.picture;
            const label = `${what} ${width}x${height}@${dpr}`;
            assert.ok(p.x >= 0 && p.y >= 0 && p.x + p.width <= width + 0.01 && p.y + p.height <= height + 0.01, `${label}: the picture is on the screen`);
            assert.ok(Math.abs(p.width * 3 - p.height * 4) < 0.1, `${label}: the picture is 4:3`);
            // (The box's sizes come in 1/64 px steps: device pixels rounded.)
            assert.ok(Math.abs(p.width * dpr - Math.round(p.width * dpr)) < 0.1, `${label}: whole device pixels wide`);
            const perPixel = Math.round(p.width * dpr) / 320, fit = Math.min(width * dpr / 320, height * dpr / 240);
            // Crisp (a whole number of device pixels a picture pixel) unless
            // that gives up more than 15 % of the fit; whole device pixels wide always.
            if (Math.floor(fit) >= 0.85 * fit) assert.strictEqual(perPixel, Math.round(perPixel), `${label}: ${perPixel} device pixels a picture pixel`);
            assert.ok(perPixel >= 0.75 * fit, `${label}: the picture is not needlessly small (${perPixel} of ${fit})`);
            const expected = { '4:3 tablet': 3, 'desktop': 4, 'laptop': 3, 'small phone upright': 3,
                'Android phone upright': 3, 'phone upright': 3.65, 'phone sideways': 4.875, 'small window': 2 }[what];
            if (expected) assert.strictEqual(perPixel, expected, `${label}: the scale`);
            assert.ok(at.controls.length >= 3, `${label}: the buttons, the line and the message are shown: ` + JSON.stringify(at.controls));
            for (const c of at.controls) {
                assert.ok(!overlap(c, p), `${label}: ${c.id} over the picture: ${JSON.stringify(c)} ${JSON.stringify(p)}`);
                assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.width <= width + 0.5 && c.y + c.height <= height + 0.5, `${label}: ${c.id} is on the screen`);
            }
            const upright = height > width;
            assert.strictEqual(!!at.hint, upright && touch, `${label}: the hint to turn the phone`);
            if (at.hint) {
                assert.match(at.hint.text, /Поверните/);
                assert.ok(!overlap(at.hint, p), `${label}: the hint is not over the picture`);
                for (const c of at.controls) assert.ok(!overlap(c, at.hint), `${label}: ${c.id} over the hint`);
            }
            if (upright) assert.ok(p.width >= 0.8 * width, `${label}: upright, the picture uses the width`);
            // A notch's insets: the picture keeps out of them.
            if (what === 'phone sideways') {
                await game.page.addStyleTag({ content: '#safe-area-probe { padding: 0 47px 21px 47px !important; }' });
                await game.page.evaluate(() => window.tessalyControls.layout());
                const inset = await game.page.evaluate(measure);
                assert.ok(inset.picture.x >= 47 && inset.picture.x + inset.picture.width <= width - 47 &&
                    inset.picture.y + inset.picture.height <= height - 21, `${label}: the picture inside the safe area: ` + JSON.stringify(inset.picture));
                for (const c of inset.controls) assert.ok(!overlap(c, inset.picture) && c.x + c.width <= width - 47, `${label}: ${c.id} inside the safe area`);
            }
            // The picture's ✕ is the game's, not the page's.
            if (what === '4:3 tablet') {
                const target = await game.page.evaluate(({ x, y }) => document.elementFromPoint(x, y).id,
                    await game.pagePoint(...Spot.exit));
                assert.strictEqual(target, 'screen', 'a tap on the game\'s ✕ reaches the picture');
            }
            problems.push(...game.problems.map((m) => `${label}: ${m}`));
            await context.close();
        }
        return problems;
    });

    test('with the question file\'s request hanging, a cached game starts at once', async (browser) => {
        const hung = [];
        let hang = false;
        const files = {
            '/question.txt': (request, response) => {
                if (hang) { hung.push(response); return; } // never answered
                response.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' }).end(testQuestions);
            },
        };
        const slow = await startServer(site, files);
        const context = await browser.newContext();
        const game = await new GamePage(context, slow.origin).open();
        await game.reach(State.mainMenu, 2);
        await game.poll(cachedSite);
        hang = true;
        const started = Date.now();
        await game.goto();
        await game.until(() => game.frame >= 1, 'the first frame', 10000);
        const ms = Date.now() - started;
        assert.ok(ms < 2000, `the first frame after ${ms} ms`);
        // The cached questions are played.
        await game.reach(State.mainMenu, 2);
        await game.click(...Spot.menuNewGame);
        await game.reach(State.newGame);
        await game.click(...Spot.newPlayer);
        await game.reach(State.newPlayer);
        await game.click(...letterKey('Q'), 3);
        await game.click(...Spot.nameOk);
        await game.reach(State.newGame);
        await game.click(...Spot.start);
        await game.reach(State.question, 3);
        assert.ok(hung.length >= 1, 'the question file was asked for (in the background)');
        await context.close();
        for (const response of hung) response.destroy();
        slow.close();
        return game.problems;
    });

    test('a changed question file is fetched behind the game and announced for the next start', async (browser) => {
        const files = { '/question.txt': testQuestions };
        const changing = await startServer(site, files);
        const context = await browser.newContext();
        const game = await new GamePage(context, changing.origin).open();
        await game.reach(State.mainMenu, 2);
        const name = await game.poll(cachedSite);
        const changed = Buffer.concat([testQuestions, Buffer.from('\r\n')]);
        files['/question.txt'] = changed;
        await game.goto();
        await game.page.locator('[data-key="questions"]').waitFor({ state: 'visible' });
        const cachedLength = await game.page.evaluate(async (cache) =>
            (await (await (await caches.open(cache)).match('question.txt')).arrayBuffer()).byteLength, name);
        assert.strictEqual(cachedLength, changed.length, 'the new file is in the cache for the next start');
        await game.page.locator('[data-key="questions"] button').click();
        assert.strictEqual(await game.page.locator('[data-key="questions"]').count(), 0, 'the notice goes on a tap');
        await context.close();
        changing.close();
        return game.problems;
    });

    test('a first visit shows its bytes while loading; a file that cannot be had is said', async (browser) => {
        const wasm = fs.readFileSync(path.join(site, 'tessaly.wasm'));
        const files = {
            '/tessaly.wasm': (request, response) => { // about 2 s for the whole program
                response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': wasm.length });
                let at = 0;
                const step = Math.ceil(wasm.length / 20);
                const timer = setInterval(() => {
                    response.write(wasm.subarray(at, at + step));
                    at += step;
                    if (at >= wasm.length) { clearInterval(timer); response.end(); }
                }, 100);
            },
        };
        const slow = await startServer(site, files);
        let context = await browser.newContext();
        let game = await new GamePage(context, slow.origin).open();
        const shown = [];
        for (let i = 0; i < 40 && game.frame === 0; ++i) {
            const text = await game.page.evaluate(() => { const box = document.getElementById('loading'); return box ? box.textContent : null; });
            if (text) shown.push(text);
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        await game.reach(State.mainMenu, 1);
        const kb = shown.map((t) => /Загрузка игры: (\d+) из (\d+) КБ/.exec(t.replace(/\s/g, ' ').replace(/(\d) (\d)/g, '$1$2'))).filter(Boolean);
        assert.ok(kb.length >= 3, 'the bytes were shown as they came: ' + shown.join(' | '));
        assert.ok(Number(kb[kb.length - 1][1]) > Number(kb[0][1]), 'and they grew');
        assert.strictEqual(Number(kb[0][2]), Math.round(wasm.length / 1024), 'out of the whole');
        assert.strictEqual(await game.page.locator('#loading').count(), 0, 'the progress goes when the game starts');
        const problems = [...game.problems];
        await context.close();

        files['/tessaly.wasm'] = (request, response) => response.writeHead(404).end();
        context = await browser.newContext();
        game = await new GamePage(context, slow.origin).open();
        await game.page.locator('#notice').waitFor({ state: 'visible' });
        const text = await game.page.locator('#notice-text').textContent();
        assert.match(text, /tessaly\.wasm/, 'the notice names the file');
        assert.match(text, /404/, 'and says why');
        assert.ok(await game.page.locator('#notice-again').isVisible(), 'and offers another try');
        problems.push(...game.problems.filter((p) => !/404/.test(p))); // the missing file is the point
        await context.close();
        slow.close();
        return problems;
    });

    test('a new build is offered, not forced, in a round; taken at the player\'s tap in the menu', async (browser) => {
        const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
        const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
        const files = { '/question.txt': testQuestions };
        const updating = await startServer(site, files);
        const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
        const game = await new GamePage(context, updating.origin).open();
        await game.reach(State.mainMenu, 2);
        const first = await game.poll(cachedSite);
        await game.click(...Spot.menuNewGame);
        await game.reach(State.newGame);
        await game.click(...Spot.newPlayer);
        await game.reach(State.newPlayer);
        await game.click(...letterKey('U'), 3);
        await game.click(...Spot.nameOk);
        await game.reach(State.newGame);
        await game.click(...Spot.start);
        await game.reach(State.question, 3);
        files['/sw.js'] = Buffer.from(sw.replace(first, 'tessaly-nextbuild'));
        files['/index.html'] = Buffer.from(html.replace('<title>Tessaly</title>', '<title>Tessaly next</title>'));
        await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await game.page.locator('[data-key="update"]').waitFor({ state: 'visible', timeout: 60000 });
        assert.strictEqual(await game.page.locator('[data-key="update"] button').count(), 0, 'no button in a round');
        const frame = game.frame;
        await game.frames(50);
        assert.strictEqual(game.state, State.question, 'the round goes on');
        assert.ok(game.frame >= frame + 50 && await game.page.title() === 'Tessaly', 'on the old build, not reloaded');
        await game.page.keyboard.press('Home');
        await game.reach(State.mainMenu, 3);
        const button = game.page.locator('[data-key="update"] button');
        await button.waitFor({ state: 'visible' });
        game.frame = 0;
        game.state = -1;
        await Promise.all([game.page.waitForNavigation(), button.click()]);
        await game.reach(State.mainMenu, 2);
        assert.strictEqual(await game.page.title(), 'Tessaly next', 'the new build after the tap');
        await context.close();
        updating.close();
        return game.problems;
    });

    test('the screen is kept on in a round and let go in the menus', async (browser, server) => {
        const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
        await context.addInitScript(() => {
            const log = [];
            window.wakeLog = log;
            Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
                request: (type) => {
                    log.push('request ' + type);
                    const sentinel = new EventTarget();
                    sentinel.released = false;
                    sentinel.release = () => {
                        if (!sentinel.released) { sentinel.released = true; log.push('release'); sentinel.dispatchEvent(new Event('release')); }
                        return Promise.resolve();
                    };
                    return Promise.resolve(sentinel);
                },
            } });
        });
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 2);
        const log = () => game.page.evaluate(() => window.wakeLog.slice());
        assert.deepStrictEqual(await log(), [], 'not in the menus');
        await game.touch(...Spot.menuNewGame);
        await game.reach(State.newGame);
        await game.touch(...Spot.newPlayer);
        await game.reach(State.newPlayer);
        await game.touch(...letterKey('W'), 3);
        await game.touch(...Spot.nameOk);
        await game.reach(State.newGame);
        assert.deepStrictEqual(await log(), [], 'not while the players are chosen');
        await game.touch(...Spot.start);
        await game.reach(State.question, 3);
        assert.deepStrictEqual(await log(), ['request screen'], 'held in the round');
        assert.ok(await game.page.evaluate(() => window.tessalyPhone.wakeLockHeld()));
        await game.touch(...Spot.takeMoney);
        await game.reach(State.dialog, 3);
        assert.deepStrictEqual(await log(), ['request screen'], 'still held with a box over the round');
        await game.touch(...Spot.yes);
        await game.reach(State.newGame, 3);
        assert.deepStrictEqual(await log(), ['request screen', 'release'], 'let go when the round is over');
        assert.ok(!(await game.page.evaluate(() => window.tessalyPhone.wakeLockHeld())));
        await context.close();
        return game.problems;
    });

    test('the install offer is shown once, outside a round, and can be turned down', async (browser, server) => {
        const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 2);
        const offer = () => game.page.evaluate(() => {
            const event = new Event('beforeinstallprompt', { cancelable: true });
            window.prompted = 0;
            event.prompt = () => { window.prompted++; return Promise.resolve(); };
            event.userChoice = Promise.resolve({ outcome: 'accepted' });
            window.dispatchEvent(event);
            return event.defaultPrevented;
        });
        assert.ok(await offer(), 'the browser\'s own offer is held back');
        const message = game.page.locator('[data-key="install"]');
        await message.waitFor({ state: 'visible' });
        await message.locator('button', { hasText: 'Установить' }).click();
        assert.strictEqual(await game.page.evaluate(() => window.prompted), 1, 'the tap asks the browser to install');
        assert.strictEqual(await message.count(), 0);
        await game.goto();
        await game.reach(State.mainMenu, 2);
        await offer();
        await game.frames(5);
        assert.strictEqual(await game.page.locator('[data-key="install"]').count(), 0, 'shown once only');
        await context.close();
        return game.problems;
    });

    test('the manifest of an installed game: its id, a maskable icon, screenshots', async (browser, server) => {
        const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
        assert.ok(manifest.id, 'an id');
        assert.strictEqual(manifest.orientation, 'landscape', 'the installed game asks for landscape');
        const pngSize = (file) => { const b = fs.readFileSync(path.join(site, file)); return `${b.readUInt32BE(16)}x${b.readUInt32BE(20)}`; };
        const maskable = manifest.icons.filter((i) => i.purpose.split(' ').includes('maskable'));
        assert.ok(maskable.length >= 1, 'a maskable icon');
        for (const i of manifest.icons) assert.strictEqual(pngSize(i.src), i.sizes, i.src);
        const factors = manifest.screenshots.map((s) => s.form_factor).sort();
        assert.deepStrictEqual(factors, ['narrow', 'wide'], 'a phone and a desktop screenshot');
        for (const s of manifest.screenshots) {
            assert.strictEqual(pngSize(s.src), s.sizes, s.src);
            const [w, h] = s.sizes.split('x').map(Number);
            assert.ok(s.form_factor === 'wide' ? w > h : h > w, `${s.src} fits its form factor`);
        }
        // The page links it and the browser reads it without complaint.
        const context = await browser.newContext();
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 1);
        const session = await context.newCDPSession(game.page);
        const { errors } = await session.send('Page.getAppManifest');
        assert.deepStrictEqual(errors, [], 'the browser finds no fault in the manifest');
        await context.close();
        return game.problems;
    });
};
