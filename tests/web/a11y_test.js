// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The page's accessible mirror of the game in Debian's Chromium: a whole game
// played through the accessibility tree alone (buttons found by role and
// name, pressed by Enter, Space or a screen reader's click; what is heard read
// from the live regions; no coordinates, no canvas), the focus kept in the
// mirror and moved with the screens, Enter on a button pressing that button
// only, the mirror invisible and the page zoomable.
//
//   node a11y_test.js SITE_DIR NATIVE_BINARY SOURCE_DIR
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { GamePage, runTests } = require('./harness');

const [, , source] = process.argv.slice(2).map((p) => path.resolve(p));
const testQuestions = fs.readFileSync(path.join(source, 'tests/data/game/all_a.txt'));
const Click = 278; // the click cue

const tests = [];
const test = (name, body) => tests.push({ name, body });

// The mirror as a screen reader meets it.
class Listener {
    constructor(page) {
        this.page = page;
    }
    button(name) {
        return this.page.getByRole('button', { name, exact: true });
    }
    heading() {
        return this.page.getByRole('heading', { level: 1 });
    }
    async hears(region, wanted) {
        const locator = this.page.getByRole(region);
        await locator.filter({ hasText: wanted }).waitFor({ timeout: 20000 });
        return locator.textContent();
    }
    said(wanted) { return this.hears('status', wanted); }
    alerted(wanted) { return this.hears('alert', wanted); }
    async screen(title) {
        await this.page.getByRole('heading', { level: 1, name: title }).waitFor({ timeout: 20000 });
    }
    // The name of what has the focus, checked to be in the mirror.
    async focused() {
        return this.page.evaluate(() => {
            const e = document.activeElement;
            return document.getElementById('a11y').contains(e) ? e.textContent : null;
        });
    }
    async focusStaysIn(step) {
        const name = await this.focused();
        assert.notStrictEqual(name, null, `the focus left the mirror after ${step}`);
        return name;
    }
}

test('a whole game through the accessibility tree alone', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    const ear = new Listener(game.page);
    await ear.screen('Главное меню');
    await ear.button('Новая Игра').waitFor();
    assert.strictEqual(await ear.button('Новая Игра').getAttribute('aria-keyshortcuts'), 'Enter N');
    // Into the mirror with Tab, as a keyboard user comes in.
    await game.page.keyboard.press('Tab');
    await ear.focusStaysIn('Tab');

    await ear.button('Новая Игра').press('Enter');
    await ear.screen('НОВАЯ ИГРА');
    assert.strictEqual(await ear.button('Старт').getAttribute('aria-disabled'), 'true',
        'no player yet: "Старт" is disabled');
    await ear.button('Новый игрок').press('Enter');
    await ear.screen('Новый игрок');
    // Keys by a screen reader's double tap (a click on the element).
    let typed = '';
    for (const letter of 'VERA') {
        await ear.button(letter).dispatchEvent('click');
        typed += letter;
        await ear.said('Имя : ' + typed);
    }
    await ear.button('Ок').press('Enter');
    await ear.screen('НОВАЯ ИГРА');
    assert.strictEqual(await ear.button('VERA').getAttribute('aria-pressed'), 'true', 'VERA chosen');
    await ear.focusStaysIn('a new player');
    assert.strictEqual(await ear.button('Старт').getAttribute('aria-disabled'), null, 'now "Старт" plays');
    await ear.button('Старт').press(' ');

    await ear.screen('Вопрос 1 из 15: 100 руб.');
    assert.match(await ear.said('Question 1.'), /Question 1\.[12] \?/);
    assert.strictEqual(await ear.focused(), 'Вопрос 1 из 15: 100 руб.', 'the focus on the question');
    for (const answer of ['A: Right1', 'B: Wrong1B', 'C: Wrong1C', 'D: Wrong1D'])
        await ear.button(answer).waitFor();

    // "50 X 50": the box, its "Да" focused; back, two answers gone, the
    // focus on the lifeline again.
    await ear.button('50 X 50').press('Enter');
    await ear.screen('Вы действительно хотите использовать подсказку ?');
    await game.page.waitForFunction(() => document.activeElement.textContent === 'Да');
    await game.page.keyboard.press('Enter');
    await ear.screen('Вопрос 1 из 15: 100 руб.');
    await ear.said('убран');
    await ear.button('50 X 50, использована').waitFor();
    assert.strictEqual(await ear.focused(), '50 X 50, использована', 'the focus back on the lifeline');
    const removed = await game.page.getByRole('button', { name: /, убран$/ }).count();
    assert.strictEqual(removed, 2, 'two answers removed');

    await ear.button('Звонок другу').press('Enter');
    await ear.screen('Вы действительно хотите использовать подсказку ?');
    await ear.button('Да').press('Enter');
    const advice = await ear.said('Ваш друг советут вам ответить');
    assert.match(advice, /Звоним\.\.\. Хм\. Ваш друг советут вам ответить : '(Right1|Wrong1[BCD])'/);
    await ear.button('Ok').press('Enter');
    await ear.screen('Вопрос 1 из 15: 100 руб.');

    await ear.button('Мнение зала').press('Enter');
    await ear.screen('Вы действительно хотите использовать подсказку ?');
    await ear.button('Да').press('Enter');
    await ear.screen('Мнение зала');
    const chart = await ear.said('D: ');
    const percents = [...chart.matchAll(/[ABCD]: (\d+)%/g)].map((m) => Number(m[1]));
    assert.strictEqual(percents.length, 4, 'the audience for A to D: ' + chart);
    assert.strictEqual(percents.reduce((a, b) => a + b, 0), 100, 'the percentages add up');
    await ear.button('Ok').press('Enter');
    await ear.screen('Вопрос 1 из 15: 100 руб.');
    await ear.focusStaysIn('the audience');

    const clicks = game.sounds.filter((s) => s === Click).length;
    await ear.button('A: Right1').press('Enter');
    await ear.alerted('Ответ A: Right1. Правильно!');
    await ear.screen('Вопрос 2 из 15: 200 руб.');
    assert.ok(game.sounds.filter((s) => s === Click).length > clicks, 'the click, as for a tap');
    await ear.focusStaysIn('the next question');

    await ear.button('Забрать деньги').press('Enter');
    await ear.screen('Вы действительно хотите забрать деньги ?');
    await ear.button('Да').press('Enter');
    await ear.said('Вы забрали деньги: 100 руб.');
    await ear.screen('НОВАЯ ИГРА');
    await ear.button('Отмена').press('Enter');
    await ear.screen('Главное меню');
    await ear.button('Рекорды').press('Enter');
    await ear.screen('РЕКОРДЫ');
    await game.page.getByText('VERA: Выигрыш 100, Кво.игр 1', { exact: true }).first().waitFor();
    await ear.focusStaysIn('the records');
    await context.close();
    return game.problems;
});

// Enter on a button of the mirror is that button's: the game does not also
// take it as its Return ("Новая Игра", drawn before "Рекорды", would win).
test('Enter on a button presses that button only', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const game = await new GamePage(context, server.origin).open();
    const ear = new Listener(game.page);
    await ear.button('Рекорды').waitFor({ timeout: 20000 });
    await ear.button('Рекорды').press('Enter');
    await ear.screen('РЕКОРДЫ');
    await game.frames(5);
    assert.strictEqual(game.state, 7, 'the records, not the new game');
    // With the focus outside the mirror, Enter is the game's key as before.
    await game.page.evaluate(() => document.activeElement.blur());
    await game.page.keyboard.press('Enter');
    await ear.screen('Главное меню');
    // The focus is not the mirror's: the new screen's title is said instead.
    await ear.said('Главное меню');
    assert.strictEqual(await ear.focused(), null, 'the focus left where the player put it');
    await context.close();
    return game.problems;
});

// Nothing of the mirror shows: it is one clipped pixel, the canvas is hidden
// from the tree (the mirror stands for it), and two fingers may zoom.
test('the mirror is invisible and the page zoomable', async (browser, server) => {
    const context = await browser.newContext({ viewport: { width: 740, height: 360 }, isMobile: true,
        hasTouch: true, deviceScaleFactor: 2 });
    const game = await new GamePage(context, server.origin).open();
    const ear = new Listener(game.page);
    await ear.button('Рекорды').waitFor({ timeout: 20000 });
    const box = await game.page.locator('#a11y').boundingBox();
    assert.ok(box.width <= 1 && box.height <= 1, 'the mirror takes one pixel at most');
    const seen = await game.page.evaluate(() => {
        const clip = getComputedStyle(document.getElementById('a11y')).clipPath;
        const viewport = document.querySelector('meta[name=viewport]').content;
        return { clip, viewport, touch: getComputedStyle(document.getElementById('screen')).touchAction,
            canvasHidden: document.getElementById('screen').getAttribute('aria-hidden') };
    });
    assert.strictEqual(seen.clip, 'inset(50%)');
    assert.ok(!/user-scalable=no|maximum-scale/.test(seen.viewport), 'zoom allowed: ' + seen.viewport);
    assert.strictEqual(seen.touch, 'pinch-zoom');
    assert.strictEqual(seen.canvasHidden, 'true');
    await context.close();
    return game.problems;
});

runTests(path.resolve(process.argv[2]), { '/question.txt': testQuestions }, tests, 'accessibility tests');
