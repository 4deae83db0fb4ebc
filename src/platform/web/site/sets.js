// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The player's own question sets on the game's page: the button under the
// full screen one opens a panel with the sets kept in the browser (the built-in
// questions first), a file chooser, the editor and each set's share link.
// A file chosen or dropped on the page is checked at once by the game's own
// checker; a set that plays becomes the chosen one and the game starts again
// on it. A page opened from a share link (#questions=...) offers its set.
'use strict';

(function () {
    const Sets = window.TessalySets;
    const reportKey = 'tessaly:set-report'; // sessionStorage: the report shown after a restart

    // The game plays the chosen set: main() waits for its bytes (web_pre.js).
    Module.tessalyOwnQuestions = Sets.chosenBytes();
    const checkerReady = new Promise((resolve) => {
        const before = Module.onRuntimeInitialized;
        Module.onRuntimeInitialized = () => {
            if (before) before();
            resolve();
        };
    });
    const check = (bytes) => checkerReady.then(() => Module.tessalyCheck(bytes));

    // --- The panel ------------------------------------------------------------
    const button = element('button', { id: 'sets-button', type: 'button', title: 'Свои вопросы',
        'aria-label': 'Свои вопросы', 'aria-haspopup': 'dialog' }, '?');
    const fileInput = element('input', { id: 'sets-file', type: 'file', hidden: '',
        accept: '.txt,.csv,.tsv,text/plain,text/csv,text/tab-separated-values' });
    const panel = element('div', { id: 'sets', role: 'dialog', 'aria-modal': 'true',
        'aria-labelledby': 'sets-title', hidden: '' });
    panel.innerHTML = '<div class="panel">' +
        '<h1><span id="sets-title">Свои вопросы</span>' +
        '<button id="sets-close" type="button" class="quiet" aria-label="Закрыть">×</button></h1>' +
        '<div id="sets-report" aria-live="polite"></div>' +
        '<ul id="sets-list"></ul>' +
        '<h2>Новый набор</h2>' +
        '<button id="sets-open" type="button">Открыть файл…</button>' +
        '<a id="sets-editor" class="button" href="editor.html">Редактор</a>' +
        '<p class="hint">Файл вопросов игры (.txt) или таблица, сохранённая как CSV или TSV: ' +
        'уровень, вопрос, ответы A–D, верный ответ. Файл можно и перетащить на страницу. ' +
        'Наборы хранятся только в этом браузере.</p></div>';
    document.body.append(button, fileInput, panel);
    const $ = (id) => document.getElementById(id);

    function element(tag, attributes, text) {
        const e = document.createElement(tag);
        for (const [k, v] of Object.entries(attributes || {})) e.setAttribute(k, v);
        if (text !== undefined) e.textContent = text;
        return e;
    }

    function openPanel() {
        panel.hidden = false;
        refreshList();
        $('sets-close').focus();
    }
    function closePanel() {
        panel.hidden = true;
        button.focus();
    }
    button.addEventListener('click', openPanel);
    $('sets-close').addEventListener('click', closePanel);
    $('sets-open').addEventListener('click', () => fileInput.click());
    panel.addEventListener('click', (event) => { if (event.target === panel) closePanel(); });
    // The panel's keys are its own, not the game's.
    panel.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') closePanel();
    });
    panel.addEventListener('keyup', (event) => event.stopPropagation());

    function restart() {
        window.location.reload();
    }

    function row(name, detail, playing, actions) {
        const li = element('li', { class: 'set' + (playing ? ' playing' : '') });
        const label = element('span', { class: 'name' }, name);
        if (detail) label.append(element('span', { class: 'hint' }, ' — ' + detail));
        li.append(label);
        for (const [text, fn, quiet] of actions) {
            const b = element('button', { type: 'button', class: quiet ? 'quiet' : '' }, text);
            b.addEventListener('click', fn);
            li.append(b);
        }
        return li;
    }

    async function refreshList() {
        const list = $('sets-list');
        const chosen = Sets.chosen();
        let sets = [];
        try {
            sets = await Sets.list();
        } catch (e) {
            list.replaceChildren(element('li', { class: 'hint' }, 'Хранилище браузера недоступно: ' + e));
            return;
        }
        const known = sets.some((s) => s.name === chosen);
        const rows = [row('Встроенные вопросы', '', !known, known
            ? [['Играть', () => { Sets.choose(null); restart(); }]] : [])];
        for (const set of sets) {
            const playing = set.name === chosen;
            const actions = [];
            if (!playing) actions.push(['Играть', () => { Sets.choose(set.name); restart(); }]);
            actions.push(['Изменить', () => {
                window.location.href = 'editor.html?set=' + encodeURIComponent(set.name);
            }, true]);
            actions.push(['Ссылка', () => share(set), true]);
            actions.push(['Удалить', async () => {
                if (!window.confirm('Удалить набор «' + set.name + '»?')) return;
                await Sets.remove(set.name);
                if (playing) {
                    Sets.choose(null);
                    restart();
                } else {
                    refreshList();
                }
            }, true]);
            rows.push(row(set.name, set.questions + ' вопр.', playing, actions));
        }
        list.replaceChildren(...rows);
    }

    // --- Reports ------------------------------------------------------------
    // A report as the page shows it: its title, the errors, then the warnings,
    // each with its line.
    function showReport(title, report, extra) {
        const box = element('div', { class: 'report ' + (report.plays ? 'good' : 'bad') });
        box.append(element('strong', {}, title));
        const total = report.levels ? report.levels.reduce((a, b) => a + b, 0) : 0;
        box.append(element('p', {}, report.plays
            ? `Набор играет: ${total} вопр. в 15 уровнях.`
            : 'Набор не играет — исправьте ошибки. Игра осталась на прежнем наборе.'));
        for (const [kind, items, heading] of [['error', report.errors, 'Ошибки'],
            ['warning', report.warnings, 'Предупреждения (набор играет, но…)']]) {
            if (!items || items.length === 0) continue;
            box.append(element('div', {}, heading + ':'));
            const ul = element('ul');
            for (const p of items) {
                const place = p.line ? `строка ${p.line}${p.column ? ', столбец ' + p.column : ''}: ` : '';
                ul.append(element('li', { class: kind }, place + p.text));
            }
            box.append(ul);
        }
        if (extra) box.append(extra);
        $('sets-report').replaceChildren(box);
    }

    function baseName(fileName) {
        return (fileName.replace(/\.[^.]*$/, '').trim() || 'Мой набор').slice(0, 60);
    }

    // Keeps a set that plays, chooses it and starts the game again on it.
    async function keepAndPlay(name, bytes, file, report) {
        const total = report.levels.reduce((a, b) => a + b, 0);
        await Sets.put({ name: name, bytes: bytes, file: file, format: report.format,
            questions: total, saved: Date.now() });
        Sets.choose(name);
        try {
            window.sessionStorage.setItem(reportKey, JSON.stringify({ title: '«' + name + '» выбран', report: report }));
        } catch (e) { /* only the report after the restart is lost */ }
        restart();
    }

    async function openFile(file) {
        openPanel();
        if (file.size > Sets.maxBytes) {
            showReport(file.name, { plays: false, errors: [{ line: 0, text: 'файл больше 8 МБ: это не набор вопросов' }] });
            return;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        const report = await check(bytes);
        showReport(file.name, report);
        if (report.plays) await keepAndPlay(baseName(file.name), bytes, file.name, report);
    }

    fileInput.addEventListener('change', () => {
        if (fileInput.files.length > 0) openFile(fileInput.files[0]).catch(fail);
        fileInput.value = '';
    });

    function fail(error) {
        showReport('Не получилось', { plays: false, errors: [{ line: 0, text: String(error) }] });
    }

    // --- Dropping a file on the page ------------------------------------------
    const hasFile = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
    document.addEventListener('dragover', (event) => {
        if (!hasFile(event)) return;
        event.preventDefault();
        document.documentElement.classList.add('dropping');
    });
    document.addEventListener('dragleave', () => document.documentElement.classList.remove('dropping'));
    document.addEventListener('drop', (event) => {
        document.documentElement.classList.remove('dropping');
        if (!hasFile(event)) return;
        event.preventDefault();
        if (event.dataTransfer.files.length > 0) openFile(event.dataTransfer.files[0]).catch(fail);
    });

    // --- Share links ----------------------------------------------------------
    async function share(set) {
        await checkerReady;
        const file = Module.tessalyQuestionFile(set.bytes);
        const link = await Sets.link(file);
        const extra = element('div');
        if (link.length > Sets.maxLink) {
            extra.append(element('p', {}, `Набор слишком велик для ссылки (${link.length} знаков, ` +
                `можно до ${Sets.maxLink}). Отправьте его файлом:`));
            const save = element('button', { type: 'button' }, 'Сохранить файл');
            save.addEventListener('click', () => Sets.download(set.name + '.txt', file, 'text/plain'));
            extra.append(save);
        } else {
            const field = element('input', { type: 'text', readonly: '', value: link, 'aria-label': 'Ссылка на набор' });
            const copy = element('button', { type: 'button' }, 'Копировать');
            copy.addEventListener('click', () => {
                field.select();
                (navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject())
                    .then(() => { copy.textContent = 'Скопировано'; })
                    .catch(() => document.execCommand('copy'));
            });
            extra.append(element('p', {}, 'Ссылка несёт весь набор; открывший её играет его сразу, ' +
                'без сервера: часть после # не уходит на сервер.'), field, copy);
            if (navigator.share) {
                const send = element('button', { type: 'button', class: 'quiet' }, 'Отправить…');
                send.addEventListener('click', () => navigator.share({ title: set.name, url: link }).catch(() => {}));
                extra.append(send);
            }
        }
        showReport('Ссылка на «' + set.name + '»', { plays: true, levels: [set.questions] }, extra);
    }

    // A page opened from a link: its set is checked and offered, one tap to play.
    async function offerLinkedSet() {
        const unpacked = Sets.fromLink(window.location.hash);
        if (!unpacked) return;
        let bytes;
        try {
            bytes = await unpacked;
        } catch (e) {
            openPanel();
            showReport('Ссылка на набор', { plays: false, errors: [{ line: 0, text: 'ссылка повреждена: ' + e.message }] });
            return;
        }
        history.replaceState(null, '', window.location.pathname + window.location.search);
        const report = await check(bytes);
        openPanel();
        const extra = element('div');
        if (report.plays) {
            const play = element('button', { id: 'sets-play-link', type: 'button' }, 'Играть этот набор');
            play.addEventListener('click', async () => {
                const name = await Sets.freeName('Набор по ссылке');
                await keepAndPlay(name, bytes, '', report);
            });
            extra.append(play);
        }
        showReport('Набор по ссылке', report, extra);
        const play = $('sets-play-link');
        if (play) play.focus();
    }

    // After a restart on a new set: its report, once.
    try {
        const last = window.sessionStorage.getItem(reportKey);
        if (last) {
            window.sessionStorage.removeItem(reportKey);
            const { title, report } = JSON.parse(last);
            openPanel();
            showReport(title, report);
        }
    } catch (e) { /* no session storage: no report */ }
    offerLinkedSet().catch(fail);
})();
