// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The browser build in Debian's Chromium: the same pixels as the native
// headless runner, a whole game by touch with the records kept across a
// reload and the questions shown stored beside them as the native program
// writes them, offline play after one visit, the audio after the first tap, the
// end of the game and a fatal error shown in the page; on every page no
// console error, no uncaught exception, no request to another origin.
//
//   node web_test.js SITE_DIR NATIVE_BINARY SOURCE_DIR
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, launchBrowser, GamePage, readShot } = require('./harness');
const { questionsOf, questionHash, seenFile } = require('./seen_file');

const [site, native, source] = process.argv.slice(2).map((p) => path.resolve(p));
const testQuestions = fs.readFileSync(path.join(source, 'tests/data/game/all_a.txt'));

// Spots of the picture (logical 320x240 points) and screen states.
const Spot = {
    menuRules: [80, 180], menuNewGame: [240, 180], menuRecords: [240, 210], back: [250, 220],
    newPlayer: [250, 190], nameOk: [250, 200], start: [250, 216], answerA: [85, 197],
    takeMoney: [37, 21], exit: [300, 9], yes: [85, 135], no: [228, 135], deletePlayer: [80, 190],
    cancel: [80, 216],
};
const State = { mainMenu: 3, rules: 4, records: 7, newGame: 8, newPlayer: 11, question: 20, dialog: 50 };
const letterKey = (c) => { const k = c.charCodeAt(0) - 65; return [12 + 23 * (k % 13) + 7, 100 + 30 * Math.floor(k / 13) + 7]; };

// Runs a script through the native headless runner, in a home folder that
// starts with the given settings file (or none); returns its folder (home/,
// program/, shots/).
const nativeRuns = [];
function runNative(name, script, questions, settings = null) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-web-' + name + '-'));
    nativeRuns.push(dir);
    for (const sub of ['home', 'program', 'shots']) fs.mkdirSync(path.join(dir, sub));
    fs.writeFileSync(path.join(dir, 'program/question.txt'), questions);
    if (settings) fs.copyFileSync(settings, path.join(dir, 'home/Tessaly_def.ini'));
    fs.writeFileSync(path.join(dir, 'script.txt'), script.join('\n') + '\n');
    execFileSync(native, ['--home', path.join(dir, 'home'), '--program-dir', path.join(dir, 'program'),
        '--script', path.join(dir, 'script.txt'), '--shots', path.join(dir, 'shots')],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    return dir;
}

function samePicture(actual, shotFile, what) {
    const expected = readShot(shotFile);
    let differ = 0, first = -1;
    for (let i = 0; i < expected.length; ++i)
        if (actual[i] !== expected[i]) { ++differ; if (first < 0) first = i; }
    assert.strictEqual(differ, 0, `${what}: ${differ} pixels differ from the native shot, ` +
        `the first at (${first % 320}, ${Math.floor(first / 320)})`);
}

// The name of the one cache of the site once it holds every file, else null.
async function cachedSite() {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 9 ? names[0] : null;
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

// The rules, the records and a box (over the new-game screen), drawn in the
// browser and by the native runner from the same taps.
test('still screens are the native headless runner\'s pixels', async (browser, server) => {
    const dir = runNative('still', [
        'frames 160', `tap ${Spot.menuRules.join(' ')}`, 'frames 10', 'shot rules',
        `tap ${Spot.back.join(' ')}`, 'frames 30', `tap ${Spot.menuRecords.join(' ')}`, 'frames 10', 'shot records',
        `tap ${Spot.back.join(' ')}`, 'frames 30', `tap ${Spot.menuNewGame.join(' ')}`, 'frames 10',
        `tap ${Spot.newPlayer.join(' ')}`, 'frames 10', `tap ${letterKey('Z').join(' ')}`, 'frames 5',
        `tap ${Spot.nameOk.join(' ')}`, 'frames 10', `tap ${Spot.deletePlayer.join(' ')}`, 'frames 10',
        'shot delete_box',
    ], testQuestions);
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(State.mainMenu, 10);
    await game.click(...Spot.menuRules);
    await game.reach(State.rules, 10);
    samePicture(await game.picture(), path.join(dir, 'shots/rules.bmp'), 'rules');
    await game.click(...Spot.back);
    await game.reach(State.mainMenu, 30);
    await game.click(...Spot.menuRecords);
    await game.reach(State.records, 10);
    samePicture(await game.picture(), path.join(dir, 'shots/records.bmp'), 'records');
    await game.click(...Spot.back);
    await game.reach(State.mainMenu, 30);
    await game.click(...Spot.menuNewGame);
    await game.reach(State.newGame, 5);
    await game.click(...Spot.newPlayer);
    await game.reach(State.newPlayer, 5);
    await game.click(...letterKey('Z'), 5);
    await game.click(...Spot.nameOk);
    await game.reach(State.newGame, 5);
    await game.click(...Spot.deletePlayer);
    await game.reach(State.dialog, 10);
    samePicture(await game.picture(), path.join(dir, 'shots/delete_box.bmp'), 'the delete box');
    await game.click(...Spot.no);
    await game.reach(State.newGame, 5);
    await game.click(...Spot.cancel);
    await game.reach(State.mainMenu, 30);
    // "Да" to the exit question: the game ends as on the desktop, the
    // settings file written, and the page offers a new start.
    await game.click(...Spot.exit);
    await game.reach(State.dialog, 3);
    await game.click(...Spot.yes, 0);
    await game.page.locator('#notice-again').waitFor({ state: 'visible' });
    const stored = await game.page.evaluate(() => localStorage.getItem('tessaly:Tessaly_def.ini'));
    assert.strictEqual(Buffer.from(stored, 'base64').length, 228, 'the settings file at the end');
    await context.close();
    return game.problems;
});

// A whole game by touch on a phone-sized page; the records survive a reload.
test('a game by touch alone, its record kept across a reload', async (browser, server) => {
    const name = 'ANNA';
    const taps = [Spot.menuNewGame, Spot.newPlayer, ...[...name].map(letterKey), Spot.nameOk, Spot.start,
        Spot.answerA];
    const script = ['frames 160'];
    for (const spot of taps) script.push(`tap ${spot.join(' ')}`, 'frames 20');
    script.push(`tap ${Spot.takeMoney.join(' ')}`, 'frames 10', `tap ${Spot.yes.join(' ')}`, 'frames 20',
        'close');
    const dir = runNative('touch', script, testQuestions);
    const records = runNative('records', ['frames 160', `tap ${Spot.menuRecords.join(' ')}`, 'frames 10',
        'shot records'], testQuestions, path.join(dir, 'home/Tessaly_def.ini'));

    const context = await browser.newContext({
        viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3,
    });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(State.mainMenu, 10);
    await game.touch(...Spot.menuNewGame);
    await game.reach(State.newGame);
    await game.touch(...Spot.newPlayer);
    await game.reach(State.newPlayer);
    for (const c of name) await game.touch(...letterKey(c), 3);
    await game.touch(...Spot.nameOk);
    await game.reach(State.newGame);
    await game.touch(...Spot.start);
    await game.reach(State.question, 5);
    await game.touch(...Spot.answerA, 2);
    await game.until(() => game.state === 22, 'the right answer\'s reveal');
    await game.reach(State.question, 5);
    await game.touch(...Spot.takeMoney);
    await game.reach(State.dialog, 3);
    await game.touch(...Spot.yes);
    await game.reach(State.newGame, 5);
    const stored = await game.page.evaluate(() => localStorage.getItem('tessaly:Tessaly_def.ini'));
    assert.ok(stored, 'the settings file is stored at once, before any exit');
    // Byte for byte the native program's file of the same game, but for the
    // last question's index (bytes 220-223), which the random draw picks.
    const web = Buffer.from(stored, 'base64'), desktop = fs.readFileSync(path.join(dir, 'home/Tessaly_def.ini'));
    assert.strictEqual(web.length, 228);
    web.fill(0, 220, 224);
    desktop.fill(0, 220, 224);
    assert.deepStrictEqual(web, desktop, 'the stored settings file is the native program\'s');
    // The questions shown, beside it: ANNA has seen one question of level 1
    // and the one of level 2 that the settings file names, in the browser as
    // in the native program, in the documented layout.
    const levels = questionsOf(testQuestions);
    const seenBy = (settings) => levels[1].map((q) => seenFile(['ANNA'], [{
        1: [questionHash(q)], 2: [questionHash(levels[2][settings.readInt32LE(220)])] }]));
    const webSeen = Buffer.from(await game.page.evaluate(() =>
        localStorage.getItem('tessaly:Tessaly_seen.dat')) || '', 'base64');
    assert.ok(seenBy(Buffer.from(stored, 'base64')).some((f) => f.equals(webSeen)),
        'the stored questions shown');
    const nativeSeen = fs.readFileSync(path.join(dir, 'home/Tessaly_seen.dat'));
    assert.ok(seenBy(fs.readFileSync(path.join(dir, 'home/Tessaly_def.ini'))).some((f) => f.equals(nativeSeen)),
        'the native program\'s questions shown');
    await game.goto();
    await game.reach(State.mainMenu, 10);
    await game.touch(...Spot.menuRecords);
    await game.reach(State.records, 10);
    samePicture(await game.picture(), path.join(records, 'shots/records.bmp'), 'records after the reload');
    await context.close();
    return game.problems;
});

test('after one visit the game loads and starts with the network off', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.poll(cachedSite);
    await context.setOffline(true);
    await game.goto();
    await game.reach(State.mainMenu, 10);
    await game.click(...Spot.menuNewGame);
    await game.reach(State.newGame);
    await game.click(...Spot.newPlayer);
    await game.reach(State.newPlayer);
    await game.click(...letterKey('B'), 3);
    await game.click(...Spot.nameOk);
    await game.reach(State.newGame);
    await game.click(...Spot.start);
    await game.reach(State.question, 5);
    const servedBy = await game.page.evaluate(() => !!navigator.serviceWorker.controller);
    assert.ok(servedBy, 'the page is served by the service worker');
    await context.close();
    // Offline requests fail by design; only the page's own problems count.
    return game.problems.filter((p) => !p.startsWith('request to'));
});

// A new build (a new sw.js: another cache name, and a changed page) is
// fetched in the background while the old one plays on, offered in the page,
// and there at the next start; the player's records stay.
test('a new build is fetched behind the game, offered, and there at the next start; the records stay', async (browser) => {
    const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
    const files = { '/question.txt': testQuestions };
    const updating = await startServer(site, files);
    const context = await browser.newContext();
    const game = await new GamePage(context, updating.origin).open();
    await game.reach(State.mainMenu, 2);
    const first = await game.poll(cachedSite);
    files['/sw.js'] = Buffer.from(sw.replace(first, 'tessaly-nextbuild'));
    files['/index.html'] = Buffer.from(html.replace('<title>Tessaly</title>', '<title>Tessaly next</title>'));
    await game.goto(); // the old build still plays; the browser finds the new service worker
    const stored = await game.page.evaluate(() => localStorage.getItem('tessaly:Tessaly_def.ini'));
    assert.strictEqual(Buffer.from(stored || '', 'base64').length, 228, 'written as the old page went away');
    // A navigation checks for a new worker; asked again here so that a busy
    // machine does not leave the check for later.
    await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()));
    await game.poll(async () => {
        const names = await caches.keys();
        return names.join() === 'tessaly-nextbuild' && (await (await caches.open(names[0])).keys()).length >= 9;
    }, undefined, 60000); // only the new build is cached
    await game.reach(State.mainMenu, 2);
    assert.strictEqual(await game.page.title(), 'Tessaly', 'the old build plays on');
    await game.page.locator('[data-key="update"] button').waitFor({ state: 'visible' });
    await game.goto();
    await game.reach(State.mainMenu, 2);
    assert.strictEqual(await game.page.title(), 'Tessaly next', 'the new build\'s page at the next start');
    assert.deepStrictEqual(await game.page.evaluate(() => caches.keys()), ['tessaly-nextbuild'], 'only the new build is cached');
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem('tessaly:Tessaly_def.ini')), stored);
    await context.close();
    updating.close();
    return game.problems;
});

test('the first tap starts the audio and a cue plays', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, hasTouch: true });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(State.mainMenu, 5);
    const before = await game.page.evaluate(() => ({
        context: Module.tessalyAudio.context ? Module.tessalyAudio.context.state : 'none',
        cues: Module.tessalyAudio.cues.length,
    }));
    assert.deepStrictEqual(before, { context: 'none', cues: 9 }, 'no audio before the first touch, nine cues');
    await game.touch(...Spot.menuRules);
    await game.reach(State.rules, 5);
    assert.ok(game.sounds.includes(278), 'the click cue was played: ' + game.sounds);
    await game.page.waitForFunction(() => Module.tessalyAudio.context.state === 'running');
    await game.touch(...Spot.back, 5);
    const started = await game.page.evaluate(() => Module.tessalyAudio.started);
    assert.ok(started >= 1, `sources started: ${started}`);
    await context.close();
    return game.problems;
});

// The page's animation frames replaced by a steady clock of the given rate:
// the intro (126 game frames of 10 ms) lasts 1.26 s of that clock at any
// rate, and after a long pause (a hidden tab) the game runs a few frames, not
// the whole pause.
test('the game keeps its own pace at 60, 120 and 144 Hz and does not race after a pause', async (browser, server) => {
    const problems = [];
    for (const rate of [60, 120, 144]) {
        const context = await browser.newContext();
        await context.addInitScript((hz) => {
            const pace = { time: 0, calls: 0, jump: 0, firstCall: {}, framesInCall: [] };
            window.pace = pace;
            window.requestAnimationFrame = (callback) => setTimeout(() => {
                pace.time += 1000 / hz + pace.jump;
                pace.jump = 0;
                pace.calls++;
                pace.framesInCall[pace.calls] = 0;
                callback(pace.time);
            }, 0);
            const log = console.log.bind(console);
            console.log = (line) => {
                const m = /^frame \d+ state (\d+)$/.exec(line);
                if (m) {
                    if (!(m[1] in pace.firstCall)) pace.firstCall[m[1]] = pace.calls;
                    pace.framesInCall[pace.calls]++;
                }
                log(line);
            };
        }, rate);
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 5);
        const introMs = await game.page.evaluate((hz) => (pace.firstCall[2] - pace.firstCall[0]) * 1000 / hz, rate);
        assert.ok(Math.abs(introMs - 1260) <= 2 * 1000 / rate + 10, `${rate} Hz: the intro took ${introMs} ms`);
        const call = await game.page.evaluate(() => { pace.jump = 5000; return pace.calls + 1; });
        await game.frames(10);
        const ran = await game.page.evaluate((n) => pace.framesInCall[n], call);
        assert.ok(ran >= 1 && ran <= 4, `${rate} Hz: ${ran} game frames after a 5 s pause`);
        problems.push(...game.problems);
        await context.close();
    }
    return problems;
});

test('a fatal error shows in the page', async (browser, server) => {
    const broken = await startServer(site, { '/tessaly.wasm': Buffer.from('not a program') });
    const context = await browser.newContext();
    const game = await new GamePage(context, broken.origin).open();
    await game.page.locator('#notice').waitFor({ state: 'visible' });
    const text = await game.page.locator('#notice-text').textContent();
    assert.ok(text.length > 0, 'the notice says what went wrong');
    await context.close();
    broken.close();
    // The broken program is reported on the console and as an uncaught abort
    // too: that is the point here.
    return game.problems.filter((p) => !p.startsWith('console error') && !p.startsWith('uncaught: Aborted('));
});

// The keys of the README that the browser lacked: Home, Delete, F1, the
// keypad's digits and Enter; after the game's end Enter plays again (the
// full-screen control, last used, keeps no hold on it).
test('every key of the README, the keypad too, and Enter after the end', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    await game.page.focus('#fullscreen');
    await game.reach(State.mainMenu, 10);
    const press = async (key, state, settle = 3) => {
        await game.page.keyboard.press(key);
        await game.reach(state, settle);
    };
    await press('F1', State.rules);
    await press('NumpadEnter', State.mainMenu, 10);
    await press('Enter', State.newGame);
    await press('KeyN', State.newPlayer);
    await press('KeyZ', State.newPlayer);
    await press('NumpadEnter', State.newGame);
    await press('Delete', State.dialog);
    await press('Escape', State.newGame);
    await press('NumpadEnter', State.question);
    await press('Numpad1', 22);
    await game.reach(State.question, 3); // the right answer's reveal is over
    await press('Home', State.mainMenu, 10);
    await press('Escape', State.dialog);
    await game.page.keyboard.press('Enter'); // "Да"
    await game.page.locator('#notice-again').waitFor({ state: 'visible' });
    game.frame = 0;
    game.state = -1;
    await Promise.all([game.page.waitForNavigation(), game.page.keyboard.press('Enter')]);
    await game.reach(0, 1); // the intro of a new start
    assert.strictEqual(await game.page.evaluate(() => document.fullscreenElement), null, 'no full screen');
    const stored = await game.page.evaluate(() => localStorage.getItem('tessaly:Tessaly_def.ini'));
    const table = Buffer.from(stored, 'base64');
    assert.strictEqual(table.toString('latin1', 16, 17), 'Z', 'the player made by keys');
    assert.strictEqual(table.readInt32LE(16 + 16), 0, 'the game left by Home is not recorded');
    await context.close();
    return game.problems;
});
require('./records_test')(test, { native, runNative, Spot, State, letterKey, testQuestions });
require('./phone_test')(test, { site, Spot, State, letterKey, testQuestions, cachedSite });

(async () => {
    const server = await startServer(site, { '/question.txt': testQuestions });
    const browser = await launchBrowser();
    let failed = 0;
    // TESSALY_WEB_TESTS=pattern runs only the tests whose names match it.
    const only = process.env.TESSALY_WEB_TESTS ? new RegExp(process.env.TESSALY_WEB_TESTS) : null;
    for (const { name, body } of tests.filter((t) => !only || only.test(t.name))) {
        const started = Date.now();
        try {
            const problems = await body(browser, server);
            assert.deepStrictEqual(problems, [], 'problems on the page');
            console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
            ++failed;
            console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').join('\n     ')}`);
        }
    }
    await browser.close();
    server.close();
    if (failed === 0) for (const dir of nativeRuns) fs.rmSync(dir, { recursive: true, force: true });
    console.log(failed === 0 ? `all ${tests.length} browser tests passed` : `${failed} of ${tests.length} failed`);
    process.exit(failed === 0 ? 0 : 1);
})();
