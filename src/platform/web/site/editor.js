// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The question editor: fifteen levels of questions with four answers and the
// right one, checked as they are typed by the game's own checker (the same
// WebAssembly module, tessaly.js, loaded without starting the game), played at
// once, saved as the game's question file (UTF-8) or as a CSV table.
//
// The set is written for the checker as a CSV table (heading, then one row a
// question, level by level), so that each problem's line and column point
// back at its question and field.
'use strict';

const Sets = window.TessalySets;
const Prizes = ['100', '200', '300', '500', '1 000', '2 000', '4 000', '8 000', '16 000', '32 000',
    '64 000', '125 000', '250 000', '500 000', '1 000 000'];
const Letters = ['A', 'B', 'C', 'D'];

// levels[l - 1]: the questions of level l, each { question, answers: [4], right: 0..4 }.
let levels = [];
let rowOf = []; // CSV line -> { level, index }
let lastReport = null;

const checkerReady = new Promise((resolve) => {
    window.Module = { noInitialRun: true, onRuntimeInitialized: resolve,
        print: (line) => console.log(line), printErr: (line) => console.warn(line) };
});
const $ = (id) => document.getElementById(id);

function blankQuestion() {
    return { question: '', answers: ['', '', '', ''], right: 0 };
}

function emptySet() {
    return Prizes.map(() => [blankQuestion()]);
}

// --- The set as a table ---------------------------------------------------
function cell(text) {
    const flat = text.replace(/\s+/g, ' ').trim();
    return /[;"]/.test(flat) ? '"' + flat.replace(/"/g, '""') + '"' : flat;
}

function table() {
    const lines = ['Уровень;Вопрос;Ответ A;Ответ B;Ответ C;Ответ D;Верный'];
    rowOf = [null, null];
    levels.forEach((questions, l) => questions.forEach((q, i) => {
        const blank = !cell(q.question) && q.answers.every((a) => !cell(a));
        // A card not begun is an empty row, which the reader skips.
        lines.push(blank ? ';;;;;;' : [String(l + 1), cell(q.question), ...q.answers.map(cell),
            q.right ? Letters[q.right - 1] : ''].join(';'));
        rowOf.push({ level: l, index: i });
    }));
    return new TextEncoder().encode(lines.join('\r\n') + '\r\n');
}

// --- Drawing the levels ---------------------------------------------------
function element(tag, attributes, text) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes || {})) e.setAttribute(k, v);
    if (text !== undefined) e.textContent = text;
    return e;
}

function card(l, i) {
    const q = levels[l][i];
    const box = element('div', { class: 'card', 'data-level': l, 'data-index': i });
    const question = element('textarea', { rows: '2', 'aria-label': `Уровень ${l + 1}, вопрос ${i + 1}`,
        placeholder: 'Вопрос', 'data-field': '2' });
    question.value = q.question;
    question.addEventListener('input', () => { q.question = question.value; changed(); });
    box.append(question);
    for (let a = 0; a < 4; ++a) {
        const line = element('label', { class: 'answer' });
        const radio = element('input', { type: 'radio', name: `right-${l}-${i}`,
            'aria-label': `Верный ответ ${Letters[a]}`, 'data-field': '7' });
        radio.checked = q.right === a + 1;
        radio.addEventListener('change', () => { q.right = a + 1; changed(); });
        const answer = element('input', { type: 'text', placeholder: 'Ответ ' + Letters[a],
            'aria-label': `Ответ ${Letters[a]}`, 'data-field': String(3 + a), autocomplete: 'off' });
        answer.value = q.answers[a];
        answer.addEventListener('input', () => { q.answers[a] = answer.value; changed(); });
        line.append(radio, element('span', { class: 'letter' }, Letters[a]), answer);
        box.append(line);
    }
    const tools = element('div', { class: 'tools' });
    const remove = element('button', { type: 'button', class: 'quiet' }, 'Убрать вопрос');
    remove.addEventListener('click', () => {
        levels[l].splice(i, 1);
        drawLevels();
        changed();
    });
    tools.append(remove);
    box.append(element('ul', { class: 'problems' }), tools);
    return box;
}

function drawLevels() {
    const main = $('levels');
    main.replaceChildren(...levels.map((questions, l) => {
        const section = element('section', { class: 'level', id: 'level-' + (l + 1) });
        const heading = element('h2', {}, `Уровень ${l + 1}`);
        heading.append(element('span', {}, Prizes[l] + ' ₽'));
        section.append(heading, ...questions.map((_, i) => card(l, i)));
        const add = element('button', { type: 'button', class: 'quiet' }, '+ вопрос');
        add.addEventListener('click', () => {
            levels[l].push(blankQuestion());
            drawLevels();
            changed();
            const cards = section.parentNode.querySelectorAll(`#level-${l + 1} .card`);
            if (cards.length) cards[cards.length - 1].querySelector('textarea').focus();
        });
        section.append(add);
        return section;
    }));
}

// --- Checking as one types ------------------------------------------------
let pending = null;
function changed() {
    clearTimeout(pending);
    pending = setTimeout(checkNow, 120);
}

async function checkNow() {
    await checkerReady;
    const report = Module.tessalyCheck(table());
    lastReport = report;
    for (const c of document.querySelectorAll('.card')) {
        c.querySelector('ul.problems').replaceChildren();
        for (const f of c.querySelectorAll('.bad, .odd')) f.classList.remove('bad', 'odd');
    }
    const general = [];
    for (const [kind, items] of [['error', report.errors], ['warning', report.warnings]]) {
        for (const p of items) {
            const at = rowOf[p.line];
            const box = at && document.querySelector(`.card[data-level="${at.level}"][data-index="${at.index}"]`);
            if (!box) {
                general.push(p.text);
                continue;
            }
            // The table's columns mean nothing here: the field is marked instead.
            const text = p.text.replace(/ \((столбец|столбцы)[^)]*\)/, '');
            box.querySelector('ul.problems').append(element('li', { class: kind }, text));
            const field = p.column && box.querySelector(`[data-field="${p.column}"]`);
            if (field) field.classList.add(kind === 'error' ? 'bad' : 'odd');
            if (!p.column && /^ответ ([ABCD])/.test(p.text)) {
                const a = Letters.indexOf(p.text[6]);
                box.querySelector(`[data-field="${3 + a}"]`).classList.add('odd');
            } else if (!p.column && p.text.startsWith('вопрос')) {
                box.querySelector('textarea').classList.add('odd');
            }
        }
    }
    report.levels.forEach((count, l) => $('level-' + (l + 1)).classList.toggle('empty', count === 0));
    const summary = $('summary');
    const total = report.levels.reduce((a, b) => a + b, 0);
    summary.className = report.plays ? 'good' : 'bad';
    summary.textContent = (report.plays ? `Набор играет: ${total} вопр.` : 'Набор пока не играет.') +
        ` Ошибок: ${report.errors.length}, предупреждений: ${report.warnings.length}.` +
        (general.length ? ' ' + general.map((t) => t[0].toUpperCase() + t.slice(1)).join('. ') + '.' : '');
    $('play').disabled = !report.plays;
    $('save-txt').disabled = !report.plays;
}

// --- Loading, saving, playing -----------------------------------------------
function fromReport(report) {
    const out = Prizes.map(() => []);
    for (const q of report.questions)
        if (q.level >= 1 && q.level <= 15)
            out[q.level - 1].push({ question: q.question, answers: q.answers.slice(), right: q.right });
    return out.map((questions) => (questions.length ? questions : [blankQuestion()]));
}

function fileName(extension) {
    return ($('set-name').value.trim() || 'Мой набор') + extension;
}

async function load() {
    const params = new URLSearchParams(window.location.search);
    const name = params.get('set') || (params.has('new') ? null : Sets.chosen());
    levels = emptySet();
    if (name) {
        const set = await Sets.get(name).catch(() => null);
        if (set) {
            await checkerReady;
            levels = fromReport(Module.tessalyCheck(set.bytes));
            $('set-name').value = set.name;
        }
    }
    drawLevels();
    await checkNow();
}

$('play').addEventListener('click', async () => {
    await checkNow();
    if (!lastReport.plays) return;
    const name = $('set-name').value.trim() || 'Мой набор';
    const bytes = Module.tessalyQuestionFile(table());
    await Sets.put({ name: name, bytes: bytes, file: '', format: 'questions',
        questions: lastReport.levels.reduce((a, b) => a + b, 0), saved: Date.now() });
    Sets.choose(name);
    window.location.href = './';
});
$('save-txt').addEventListener('click', () =>
    Sets.download(fileName('.txt'), Module.tessalyQuestionFile(table()), 'text/plain;charset=utf-8'));
$('save-csv').addEventListener('click', () => {
    const bom = new Uint8Array([0xEF, 0xBB, 0xBF]); // spreadsheets then read it as UTF-8
    const body = table();
    const bytes = new Uint8Array(bom.length + body.length);
    bytes.set(bom);
    bytes.set(body, bom.length);
    Sets.download(fileName('.csv'), bytes, 'text/csv;charset=utf-8');
});
$('new-set').addEventListener('click', () => {
    if (!window.confirm('Начать новый набор? Несохранённое пропадёт.')) return;
    levels = emptySet();
    $('set-name').value = 'Мой набор';
    drawLevels();
    changed();
});

if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch(() => {});
load().catch((error) => { $('summary').textContent = 'Ошибка: ' + error; });
