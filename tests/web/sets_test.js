// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The player's own question sets in Debian's Chromium: a file with mistakes
// is reported line by line and changes nothing; a good spreadsheet becomes
// the playing set across a reload and with the network off; a share link
// opened in a fresh browser plays the same first question, pixel for pixel,
// as the native runner with that file; the editor writes fifteen questions
// that then play. On every page no console error, no uncaught exception, no
// request to another origin.
//
//   node sets_test.js SITE_DIR NATIVE_BINARY SOURCE_DIR [SCREENSHOT_DIR]
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { GamePage, samePicture, runTests } = require('./harness');

const [site, native, source, screens] = process.argv.slice(2).map((p) => path.resolve(p));
const sets = path.join(source, 'tests/data/sets');
const builtIn = fs.readFileSync(path.join(source, 'tests/data/game/all_a.txt'));

const Spot = { newGame: [240, 180], newPlayer: [250, 190], nameOk: [250, 200], start: [250, 216] };
const State = { mainMenu: 3, newGame: 8, newPlayer: 11, question: 20 };
const letterKey = (c) => { const k = c.charCodeAt(0) - 65; return [12 + 23 * (k % 13) + 7, 100 + 30 * Math.floor(k / 13) + 7]; };
const toQuestion = [Spot.newGame, Spot.newPlayer, letterKey('T'), Spot.nameOk, Spot.start];

// The first question of a set through the native headless runner, as a shot.
const nativeRuns = [];
function nativeFirstQuestion(questions) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-sets-'));
    nativeRuns.push(dir);
    for (const sub of ['home', 'program', 'shots']) fs.mkdirSync(path.join(dir, sub));
    fs.writeFileSync(path.join(dir, 'set'), questions);
    const script = ['frames 160'];
    for (const spot of toQuestion) script.push(`tap ${spot.join(' ')}`, 'frames 20');
    script.push('frames 10', 'shot q1');
    fs.writeFileSync(path.join(dir, 'script.txt'), script.join('\n') + '\n');
    execFileSync(native, ['--home', path.join(dir, 'home'), '--program-dir', path.join(dir, 'program'),
        '--questions', path.join(dir, 'set'), '--script', path.join(dir, 'script.txt'),
        '--shots', path.join(dir, 'shots')],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    return path.join(dir, 'shots/q1.bmp');
}

// The same taps in the page, from the main menu to the first question.
async function playFirstQuestion(game) {
    await game.reach(State.mainMenu, 10);
    const states = [State.newGame, State.newPlayer, State.newPlayer, State.newGame, State.question];
    for (let i = 0; i < toQuestion.length; ++i) {
        await game.click(...toQuestion[i], 0);
        await game.reach(states[i], 18);
    }
    await game.frames(10);
    return game.picture();
}

const storedSets = () => new Promise((resolve) => {
    const request = indexedDB.open('tessaly-sets', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('sets', { keyPath: 'name' });
    request.onsuccess = () => {
        const all = request.result.transaction('sets').objectStore('sets').getAllKeys();
        all.onsuccess = () => resolve(all.result);
    };
});

// A page of the game already open (a link, the editor's "Играть"), its trace followed from now.
function follow(context, origin, page) {
    const game = new GamePage(context, origin);
    game.page = page;
    page.on('console', (message) => game.onConsole(message));
    page.on('pageerror', (error) => game.problems.push('uncaught: ' + error.message));
    return game;
}

async function openSetsPanel(game) {
    await game.page.click('#sets-button');
    await game.page.locator('#sets').waitFor({ state: 'visible' });
}

// A set that plays, chosen through the file input: the page starts again on
// it and shows its report.
async function chooseFile(game, file) {
    await openSetsPanel(game);
    const reloaded = game.page.waitForNavigation();
    await game.page.setInputFiles('#sets-file', file);
    await reloaded;
    game.frame = 0;
    game.state = -1;
    await game.page.locator('#sets-report .report.good').waitFor();
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('a file with two mistakes shows both with their lines and changes nothing', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(State.mainMenu, 2);
    await openSetsPanel(game);
    await game.page.setInputFiles('#sets-file', path.join(sets, 'two_mistakes.csv'));
    const report = game.page.locator('#sets-report .report.bad');
    await report.waitFor();
    const errors = await report.locator('li.error').allTextContents();
    assert.strictEqual(errors.length, 2, 'two errors: ' + errors.join(' | '));
    assert.match(errors[0], /^строка 4, столбец 3: в строке 3 ответа из четырёх: нет ответа D/);
    assert.match(errors[1], /^строка 6, столбец 7: верный ответ «5»/);
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem('tessaly:chosen-set')), null);
    assert.deepStrictEqual(await game.page.evaluate(storedSets), [], 'nothing kept');
    assert.strictEqual(game.frame > 0 && game.state, State.mainMenu, 'the game plays on as it was');
    if (screens) await game.page.screenshot({ path: path.join(screens, 'sets_report.png') });
    // A file dropped on the page is read the same way.
    await game.page.click('#sets-close');
    const dropped = fs.readFileSync(path.join(sets, 'two_mistakes.csv')).toString('base64');
    await game.page.evaluate((base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], 'dropped.csv', { type: 'text/csv' }));
        document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
    }, dropped);
    await game.page.locator('#sets-report .report.bad', { hasText: 'dropped.csv' }).waitFor();
    assert.strictEqual(await game.page.locator('#sets-report li.error').count(), 2);
    // A set too large for a link (the whole shipped bank) is offered as a file.
    const bank = fs.readFileSync(path.join(source, 'resources/question.txt')).toString('base64');
    await game.page.evaluate((base64) => TessalySets.put({ name: 'Весь банк', file: '', format: 'questions',
        questions: 1700, saved: 0, bytes: Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)) }), bank);
    await game.page.click('#sets-close');
    await game.page.click('#sets-button');
    await game.page.locator('#sets-list li', { hasText: 'Весь банк' }).locator('button', { hasText: 'Ссылка' }).click();
    await game.page.locator('#sets-report', { hasText: 'слишком велик для ссылки' }).waitFor();
    const download = game.page.waitForEvent('download');
    await game.page.locator('#sets-report button', { hasText: 'Сохранить файл' }).click();
    assert.strictEqual((await download).suggestedFilename(), 'Весь банк.txt');
    await context.close();
    return game.problems;
});

test('a good CSV becomes the playing set, across a reload and with the network off', async (browser, server) => {
    const expected = nativeFirstQuestion(fs.readFileSync(path.join(sets, 'one_a_level.csv')));
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(State.mainMenu, 2);
    await chooseFile(game, path.join(sets, 'one_a_level.csv'));
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem('tessaly:chosen-set')), 'one_a_level');
    await game.page.click('#sets-close');
    samePicture(await playFirstQuestion(game), expected, 'the first question after choosing the set');
    // Cached by the service worker: offline the chosen set still plays.
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.poll(async () => (await caches.keys()).length === 1 &&
        (await (await caches.open((await caches.keys())[0])).keys()).length >= 14);
    await context.setOffline(true);
    await game.goto();
    samePicture(await playFirstQuestion(game), expected, 'the first question offline after a reload');
    // The editor too opens offline, on the chosen set, checked.
    await game.page.goto(server.origin + '/editor.html');
    await game.page.locator('#summary.good').waitFor();
    assert.strictEqual(await game.page.locator('#set-name').inputValue(), 'one_a_level');
    assert.strictEqual(await game.page.locator('.card').count(), 15);
    await context.close();
    return game.problems.filter((p) => !p.startsWith('request to'));
});

test('a share link opened in a fresh browser plays the native runner\'s first question', async (browser, server) => {
    const file = fs.readFileSync(path.join(sets, 'one_a_level.txt'));
    const expected = nativeFirstQuestion(file);
    const teacher = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const first = await new GamePage(teacher, server.origin).open();
    await first.reach(State.mainMenu, 2);
    await chooseFile(first, path.join(sets, 'one_a_level.txt'));
    await first.page.locator('#sets-list button', { hasText: 'Ссылка' }).click();
    const link = await first.page.locator('#sets-report input').inputValue();
    assert.ok(link.startsWith(server.origin + '/#questions='), link);
    assert.match(link.split('#questions=')[1], /^[A-Za-z0-9_-]+$/, 'base64url without padding');
    await teacher.close();

    const pupil = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = follow(pupil, server.origin, await pupil.newPage());
    await game.page.goto(link.replace('/#', '/?trace#'));
    await game.page.locator('#sets-play-link').waitFor();
    const reloadedPupil = game.page.waitForNavigation();
    await game.page.click('#sets-play-link');
    await reloadedPupil;
    game.frame = 0; game.state = -1;
    assert.strictEqual(await game.page.evaluate(() => localStorage.getItem('tessaly:chosen-set')), 'Набор по ссылке');
    await game.page.locator('#sets-report .report.good').waitFor();
    await game.page.click('#sets-close');
    samePicture(await playFirstQuestion(game), expected, 'the link\'s first question');
    await pupil.close();
    return first.problems.concat(game.problems);
});

test('the editor writes fifteen questions that then play', async (browser, server) => {
    const questions = [];
    for (let l = 1; l <= 15; ++l)
        questions.push({ q: `Вопрос уровня ${l}: сколько будет ${l} + ${l}?`, a: [`${2 * l}`, `${2 * l + 1}`, `${l}`, 'Ноль'], right: 1 + (l % 4) });
    let file = '';
    questions.forEach((x, i) => {
        const answers = x.a.slice();
        const right = answers.splice(0, 1)[0];
        answers.splice(x.right - 1, 0, right);
        x.a = answers;
        file += `[${i + 1}]\n` + [x.q, ...answers].map((t) => t.replace(/ /g, '_')).join(' ') + ` ${x.right}\n`;
    });
    const expected = nativeFirstQuestion(Buffer.from(file));
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true,
        hasTouch: true, deviceScaleFactor: 2 });
    const game = follow(context, server.origin, await context.newPage());
    const page = game.page;
    await page.goto(server.origin + '/editor.html?new');
    await page.locator('#summary.bad').waitFor();
    for (let l = 0; l < 15; ++l) {
        const card = page.locator(`#level-${l + 1} .card`).first();
        await card.locator('textarea').fill(questions[l].q);
        for (let a = 0; a < 4; ++a) await card.locator('input[type=text]').nth(a).fill(questions[l].a[a]);
        if (l === 0) {
            await page.waitForFunction(() => {
                const told = [...document.querySelectorAll('#level-1 .card li')].map((li) => li.textContent);
                return told.length === 1 && /нет верного ответа/.test(told[0]);
            });
            if (screens) await page.screenshot({ path: path.join(screens, 'editor_phone.png') });
        }
        await card.locator('input[type=radio]').nth(questions[l].right - 1).check();
    }
    await page.locator('#set-name').fill('Сложение');
    await page.locator('#summary.good').waitFor();
    assert.match(await page.locator('#summary').textContent(), /Набор играет: 15 вопр\. Ошибок: 0/);
    await page.click('#play');
    await page.waitForURL(server.origin + '/');
    // Kept as the game's question file in UTF-8, the one the native runner plays.
    const kept = await page.evaluate(() => TessalySets.get('Сложение').then((s) => new TextDecoder().decode(s.bytes)));
    assert.strictEqual(kept, file);
    assert.strictEqual(await page.evaluate(() => TessalySets.chosen()), 'Сложение');
    await game.goto(); // the same page with its trace
    samePicture(await playFirstQuestion(game), expected, 'the editor\'s first question');
    await context.close();
    return game.problems;
});

runTests(site, { '/question.txt': builtIn }, tests, 'question-set tests', (passed) => {
    if (passed) for (const dir of nativeRuns) fs.rmSync(dir, { recursive: true, force: true });
});
