// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The players' records in the browser: one tab plays and another takes it
// over, the IndexedDB mirror brings back a lost localStorage, the records go
// out to the desktop program and come back byte for byte, a file that is not
// a table is refused with its reason, and a failing save is said beside the
// picture. Added to web_test.js's list.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { GamePage } = require('./harness');

const speaker = [250, 9];
const storedTable = (page) => page.evaluate(() => localStorage.getItem('tessaly:Tessaly_def.ini'));
const bytesOf = (base64) => Buffer.from(base64, 'base64');

module.exports = function addRecordsTests(test, { native, runNative, Spot, State, letterKey, testQuestions }) {
    test('two pages of one site: one plays, the other takes the game over', async (browser, server) => {
        const context = await browser.newContext();
        const first = await new GamePage(context, server.origin).open();
        await first.reach(State.mainMenu, 5);
        await first.click(...speaker, 5); // a save: the sound off
        const second = await new GamePage(context, server.origin).open();
        await second.page.locator('#records-elsewhere').waitFor({ state: 'visible' });
        assert.match(await second.page.locator('#records-elsewhere-title').textContent(), /другой вкладке/);
        await first.frames(30); // the first goes on; the second runs no frame
        assert.strictEqual(second.frame, 0, 'the second page ran frames while the first played');

        await second.page.locator('#records-take').click();
        await first.page.locator('#records-elsewhere').waitFor({ state: 'visible' });
        assert.match(await first.page.locator('#records-elsewhere-text').textContent(), /сохранены/);
        await second.reach(State.mainMenu, 5);
        const stoppedAt = first.frame;
        await second.frames(30);
        assert.strictEqual(first.frame, stoppedAt, 'the first page still runs frames');
        assert.strictEqual(bytesOf(await storedTable(second.page))[0], 0, 'the first page\'s save is seen');

        // And back: the first page takes it again, the second stops.
        await second.click(...speaker, 5); // sound on, saved by the second
        first.frame = 0;
        first.state = -1;
        await first.page.bringToFront(); // a tab in the background gets few animation frames
        await first.page.locator('#records-take').click();
        await first.reach(State.mainMenu, 5);
        await second.page.locator('#records-elsewhere').waitFor({ state: 'visible' });
        assert.strictEqual(bytesOf(await storedTable(first.page))[0], 1);
        await context.close();
        return [...first.problems, ...second.problems];
    });

    test('the IndexedDB mirror brings the records back; the storage is asked to persist', async (browser, server) => {
        const context = await browser.newContext();
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 5);
        assert.strictEqual(await game.page.evaluate(() => window.tessalyRecords.persistAsked), true);
        await game.click(...speaker, 5);
        const saved = await storedTable(game.page);
        // The mirror holds it once its write is through.
        const mirrored = () => new Promise((resolve) => {
            const open = indexedDB.open('tessaly', 1);
            open.onsuccess = () => {
                const get = open.result.transaction('files').objectStore('files').get('Tessaly_def.ini');
                get.onsuccess = () => { resolve(get.result ? btoa(String.fromCharCode(...get.result.bytes)) : null); open.result.close(); };
            };
        });
        for (let i = 0; i < 50 && (await game.page.evaluate(mirrored)) !== saved; ++i)
            await new Promise((resolve) => setTimeout(resolve, 100));
        assert.strictEqual(await game.page.evaluate(mirrored), saved, 'the mirror holds the table');
        for (const loss of [() => localStorage.clear(),
            () => localStorage.setItem('tessaly:Tessaly_def.ini', btoa('x'.repeat(100)))]) {
            await game.page.evaluate(loss); // cleared by the browser, or torn
            await game.goto();
            await game.reach(State.mainMenu, 5);
            assert.strictEqual(await storedTable(game.page), saved, 'the records came back from IndexedDB');
        }
        await context.close();
        return game.problems;
    });

    test('records go to the desktop program and come back, byte for byte', async (browser, server) => {
        // A desktop table: ANNA with a game, made by the native runner.
        const script = ['frames 160', `tap ${Spot.menuNewGame.join(' ')}`, 'frames 20', `tap ${Spot.newPlayer.join(' ')}`,
            'frames 20'];
        for (const c of 'ANNA') script.push(`tap ${letterKey(c).join(' ')}`, 'frames 5');
        script.push(`tap ${Spot.nameOk.join(' ')}`, 'frames 20', 'close');
        const desktop = path.join(runNative('export', script, testQuestions), 'home');
        const desktopTable = fs.readFileSync(path.join(desktop, 'Tessaly_def.ini'));
        const memory = Buffer.from([1, 2, 3, 0, 255, 7]); // opaque to this page
        fs.writeFileSync(path.join(desktop, 'Tessaly_seen.dat'), memory);

        const context = await browser.newContext({ acceptDownloads: true });
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 5);
        // Import into the page: the confirmation names the players.
        let asked = '';
        game.page.on('dialog', (dialog) => { asked = dialog.message(); dialog.accept(); });
        await game.page.locator('#records-button').click();
        const loaded = game.page.waitForEvent('load');
        await game.page.locator('#records-file').setInputFiles([path.join(desktop, 'Tessaly_def.ini'),
            path.join(desktop, 'Tessaly_seen.dat')]);
        await loaded;
        assert.match(asked, /ANNA: 0 руб\., игр: 0/);
        game.frame = 0;
        game.state = -1;
        await game.reach(State.mainMenu, 5);
        assert.deepStrictEqual(bytesOf(await storedTable(game.page)), desktopTable);
        await game.click(...speaker, 5); // a change made in the browser

        // Export from the page: the two files, as the page holds them.
        const downloads = [];
        game.page.on('download', (d) => downloads.push(d));
        await game.page.locator('#records-button').click();
        await game.page.locator('#records-export').click();
        await game.until(() => downloads.length === 2, 'two downloads', 10000).catch(() => {});
        await new Promise((resolve) => setTimeout(resolve, 500));
        assert.strictEqual(downloads.length, 2);
        const out = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-web-exported-'));
        for (const d of downloads) await d.saveAs(path.join(out, d.suggestedFilename()));
        const exported = fs.readFileSync(path.join(out, 'Tessaly_def.ini'));
        assert.strictEqual(exported.length, 228);
        assert.deepStrictEqual(exported, bytesOf(await storedTable(game.page)));
        assert.strictEqual(exported[0], 0);
        assert.deepStrictEqual(fs.readFileSync(path.join(out, 'Tessaly_seen.dat')), memory);

        // The desktop program takes them: its files are the page's, byte for byte.
        const home = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-web-imported-'));
        const told = execFileSync(native, ['--home', home, '--import-records', path.join(out, 'Tessaly_def.ini')]).toString();
        assert.match(told, /ANNA/);
        assert.deepStrictEqual(fs.readFileSync(path.join(home, 'Tessaly_def.ini')), exported);
        assert.deepStrictEqual(fs.readFileSync(path.join(home, 'Tessaly_seen.dat')), memory);
        fs.rmSync(out, { recursive: true, force: true });
        fs.rmSync(home, { recursive: true, force: true });
        await context.close();
        return game.problems;
    });

    test('a file that is not a table is refused; a failing save is said beside the picture', async (browser, server) => {
        const context = await browser.newContext();
        await context.addInitScript(() => {
            const setItem = Storage.prototype.setItem;
            Storage.prototype.setItem = function (key, value) {
                if (window.failSaves && key.startsWith('tessaly:')) throw new DOMException('full', 'QuotaExceededError');
                return setItem.call(this, key, value);
            };
        });
        const game = await new GamePage(context, server.origin).open();
        await game.reach(State.mainMenu, 5);
        const before = await storedTable(game.page);
        const bad = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tessaly-web-bad-')), 'Tessaly_def.ini');
        fs.writeFileSync(bad, Buffer.alloc(100));
        await game.page.locator('#records-button').click();
        await game.page.locator('#records-file').setInputFiles(bad);
        await game.poll(() => document.getElementById('records-message').textContent.includes('не принят'));
        assert.match(await game.page.locator('#records-message').textContent(), /100 байт вместо 228/);
        assert.strictEqual(await storedTable(game.page), before);
        await game.page.locator('#records-close').click();

        await game.page.evaluate(() => { window.failSaves = true; });
        await game.click(...speaker, 5);
        await game.page.locator('#records-line').waitFor({ state: 'visible' });
        assert.strictEqual(await game.page.locator('#records-line').textContent(), 'Рекорды не сохраняются (диск полон)');
        await game.page.evaluate(() => { window.failSaves = false; });
        await game.click(...speaker, 5); // saved again: the line goes
        await game.page.locator('#records-line').waitFor({ state: 'hidden' });
        await context.close();
        return game.problems;
    });
};
