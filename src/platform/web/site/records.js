// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The players' records in the browser, around the program's own saves:
// - one tab plays (a Web Lock); another says the game is open elsewhere and
//   offers to take it over, and the tab it was taken from saves and stops;
// - the storage is asked to persist, and every file the program writes to
//   localStorage is mirrored in IndexedDB with a generation number; at start
//   the newer valid copy of each file wins;
// - the records go out as files (exactly the desktop's 228-byte
//   Tessaly_def.ini, and Tessaly_seen.dat beside it when there is one) and
//   come in from such files after a confirmation naming their players;
// - a line beside the picture says when the records are not being saved.
'use strict';

(function () {
    const prefix = 'tessaly:', genPrefix = 'tessaly-gen:';
    const TableName = 'Tessaly_def.ini', MemoryName = 'Tessaly_seen.dat';
    const FileNames = [TableName, MemoryName];
    const TableSize = 228, Slots = 8, NameSize = 12;
    const LockName = 'tessaly-game';
    let stopped = false; // the game was taken over or is being replaced: nothing is written
    let lastGen = 0;

    function toBase64(bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    }
    function fromBase64(text) {
        const raw = atob(text);
        const bytes = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
        return bytes;
    }
    function nextGen() {
        lastGen = Math.max(Date.now(), lastGen + 1);
        return lastGen;
    }

    // --- What a valid table is (as the program keeps it, byte for byte) ----
    const readI32 = (b, at) => (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
    // null when valid, else the reason in a few words.
    function tableProblem(b) {
        if (b.length !== TableSize) return `${b.length} байт вместо ${TableSize}`;
        if (b[12] >= Slots) return 'выбран игрок вне таблицы';
        for (let k = 0; k < Slots; ++k) {
            const at = 16 + 20 * k;
            let length = 0;
            while (length < NameSize - 1 && b[at + length] >= 32) ++length;
            if (b[at + length] !== 0) return `имя в строке ${k + 1} испорчено`;
            if (length === 0 && (readI32(b, at + 12) !== 0 || readI32(b, at + 16) !== 0))
                return `в строке ${k + 1} рекорды без игрока`;
        }
        return null;
    }
    const validCopy = (name, bytes) => bytes && (name !== TableName || tableProblem(bytes) === null);
    function players(b) {
        const decoder = new TextDecoder('windows-1251');
        const out = [];
        for (let k = 0; k < Slots; ++k) {
            const at = 16 + 20 * k;
            let end = at;
            while (end < at + NameSize && b[end] !== 0) ++end;
            if (end > at)
                out.push({ name: decoder.decode(b.subarray(at, end)), winnings: readI32(b, at + 12), games: readI32(b, at + 16) });
        }
        return out;
    }

    // --- localStorage, as the program sees it, with generations ---------------
    function readLocal(name) {
        try {
            const text = localStorage.getItem(prefix + name);
            return text === null ? null : { bytes: fromBase64(text), gen: Number(localStorage.getItem(genPrefix + name)) || 0 };
        } catch (e) {
            return null;
        }
    }
    function writeLocal(name, bytes, gen) {
        localStorage.setItem(prefix + name, toBase64(bytes));
        localStorage.setItem(genPrefix + name, String(gen));
    }

    // --- The IndexedDB mirror ------------------------------------------------
    let database = null;
    function openDatabase() {
        return new Promise((resolve) => {
            if (!window.indexedDB) return resolve(null);
            const request = indexedDB.open('tessaly', 1);
            request.onupgradeneeded = () => request.result.createObjectStore('files');
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => resolve(null);
            request.onblocked = () => resolve(null);
        });
    }
    function mirrorGet(name) {
        return new Promise((resolve) => {
            if (!database) return resolve(null);
            try {
                const request = database.transaction('files').objectStore('files').get(name);
                request.onsuccess = () => resolve(request.result || null);
                request.onerror = () => resolve(null);
            } catch (e) {
                resolve(null);
            }
        });
    }
    function mirrorPut(name, bytes, gen) {
        return new Promise((resolve) => {
            if (!database) return resolve(false);
            try {
                const transaction = database.transaction('files', 'readwrite');
                transaction.objectStore('files').put({ bytes: bytes.slice(), gen: gen }, name);
                transaction.oncomplete = () => resolve(true);
                transaction.onerror = transaction.onabort = () => resolve(false);
            } catch (e) {
                resolve(false);
            }
        });
    }

    // At start: of localStorage and the mirror, the newer valid copy of each
    // file is taken, and the other brought up to it.
    async function reconcile() {
        database = await openDatabase();
        for (const name of FileNames) {
            const local = readLocal(name);
            const mirror = await mirrorGet(name);
            const localOk = local && validCopy(name, local.bytes);
            const mirrorOk = mirror && validCopy(name, mirror.bytes);
            if (mirrorOk && (!localOk || mirror.gen > local.gen)) {
                try { writeLocal(name, mirror.bytes, mirror.gen); } catch (e) { /* storage refused */ }
                lastGen = Math.max(lastGen, mirror.gen);
            } else if (localOk && (!mirrorOk || local.gen > mirror.gen)) {
                const gen = local.gen || nextGen();
                lastGen = Math.max(lastGen, gen);
                try { localStorage.setItem(genPrefix + name, String(gen)); } catch (e) { /* refused */ }
                await mirrorPut(name, local.bytes, gen);
            }
        }
    }

    // --- The page's elements --------------------------------------------------
    const style = document.createElement('style');
    style.textContent = `
      #records-line { position: fixed; left: 6px; bottom: 6px; max-width: calc(100vw - 12px); margin: 0;
        padding: 2px 8px; border-radius: 4px; background: rgba(90, 0, 0, 0.85); color: #fdd; font-size: 14px;
        pointer-events: none; }
      #records-button { position: fixed; right: 6px; top: 48px; width: 36px; height: 36px; padding: 0;
        border: 1px solid #444; border-radius: 6px; background: rgba(0, 0, 0, 0.6); color: #aaa; cursor: pointer;
        opacity: 0.6; display: flex; align-items: center; justify-content: center; }
      #records-button:hover { opacity: 1; }
      #records-panel, #records-elsewhere { position: fixed; inset: 0; display: flex; align-items: center;
        justify-content: center; background: rgba(0, 0, 0, 0.85); }
      #records-panel > div, #records-elsewhere > div { max-width: 30em; padding: 1.5em; border: 1px solid #555;
        border-radius: 8px; background: #111; text-align: center; }
      #records-panel button, #records-elsewhere button { font: inherit; padding: 0.5em 1.2em; margin: 0.3em;
        border-radius: 6px; border: 1px solid #888; background: #234; color: #fff; }
      #records-panel p { white-space: pre-wrap; user-select: text; -webkit-user-select: text; }
      [hidden] { display: none !important; }`;
    document.head.appendChild(style);
    const html = (text) => { const t = document.createElement('template'); t.innerHTML = text.trim(); return t.content.firstChild; };
    const line = html('<p id="records-line" role="status" hidden></p>');
    const button = html('<button id="records-button" type="button" title="Рекорды: в файл и из файла" ' +
        'aria-label="Рекорды: в файл и из файла"><svg viewBox="0 0 24 24" width="22" height="22" fill="none" ' +
        'stroke="currentColor" stroke-width="2.5"><path d="M12 3v12M7 10l5 5 5-5M4 17v4h16v-4"/></svg></button>');
    const panel = html(`<div id="records-panel" role="dialog" aria-label="Рекорды" hidden><div>
      <h1 style="margin:0 0 0.5em;font-size:1.2em">Рекорды</h1>
      <p>Игроки и их рекорды — файл Tessaly_def.ini (и Tessaly_seen.dat рядом с ним), как у программы на компьютере.</p>
      <button id="records-export" type="button">Сохранить в файл</button>
      <button id="records-import" type="button">Загрузить из файла</button>
      <input id="records-file" type="file" accept=".ini,.dat" multiple hidden>
      <p id="records-message"></p>
      <button id="records-close" type="button">Закрыть</button></div></div>`);
    const elsewhere = html(`<div id="records-elsewhere" role="alert" hidden><div>
      <h1 id="records-elsewhere-title" style="margin:0 0 0.5em;font-size:1.2em"></h1>
      <p id="records-elsewhere-text"></p>
      <button id="records-take" type="button">Играть здесь</button></div></div>`);
    function attach() {
        for (const element of [line, button, panel, elsewhere]) document.body.appendChild(element);
    }
    if (document.body) attach(); else document.addEventListener('DOMContentLoaded', attach);
    const $ = (id) => panel.querySelector('#' + id) || elsewhere.querySelector('#' + id);
    const message = (text) => { $('records-message').textContent = text; };

    button.addEventListener('click', () => { message(''); panel.hidden = false; });
    $('records-close').addEventListener('click', () => { panel.hidden = true; });

    // --- Export: the files as they are stored --------------------------------
    function download(name, bytes) {
        const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
    }
    $('records-export').addEventListener('click', () => {
        const table = readLocal(TableName);
        if (!table) return message('Рекордов ещё нет: сохранять нечего.');
        download(TableName, table.bytes);
        const memory = readLocal(MemoryName);
        if (memory) download(MemoryName, memory.bytes);
        message(memory ? `Сохранены ${TableName} и ${MemoryName}.` : `Сохранён ${TableName}.`);
    });

    // --- Import: a table (and the memory beside it), after a confirmation ----
    $('records-import').addEventListener('click', () => $('records-file').click());
    $('records-file').addEventListener('change', async (event) => {
        const files = Array.from(event.target.files || []);
        event.target.value = '';
        const tableFile = files.find((f) => f.name === TableName) || files.find((f) => /\.ini$/i.test(f.name)) ||
            files.find((f) => f.size === TableSize);
        const memoryFile = files.find((f) => f.name === MemoryName);
        if (!tableFile) return message(`Нужен файл ${TableName}.`);
        const bytes = new Uint8Array(await tableFile.arrayBuffer());
        const problem = tableProblem(bytes);
        if (problem) return message(`${tableFile.name} не принят: это не таблица рекордов Tessaly (${problem}).`);
        const memory = memoryFile ? new Uint8Array(await memoryFile.arrayBuffer()) : null;
        const list = players(bytes).map((p) => `${p.name}: ${p.winnings} руб., игр: ${p.games}`);
        const question = 'Заменить рекорды на этом устройстве рекордами из файла?\n\n' +
            (list.length ? list.join('\n') : '(в файле нет игроков)');
        if (!window.confirm(question)) return message('Ничего не изменено.');
        // The game saves and stops first, so that nothing it holds is written
        // over the imported records; the page then starts again with them.
        stopGame();
        const gen = nextGen();
        try {
            if (memory) writeLocal(MemoryName, memory, gen);
            writeLocal(TableName, bytes, gen);
        } catch (e) {
            return message('Не удалось записать рекорды: хранилище браузера полно или закрыто.');
        }
        if (memory) await mirrorPut(MemoryName, memory, gen);
        await mirrorPut(TableName, bytes, gen);
        window.location.reload();
    });

    // --- One tab plays --------------------------------------------------------
    const channel = window.BroadcastChannel ? new BroadcastChannel('tessaly') : null;
    function stopGame() {
        if (stopped) return;
        if (window.Module && Module._tessaly_stop && Module.calledRun) Module._tessaly_stop();
        stopped = true;
    }
    function showElsewhere(title, text) {
        $('records-elsewhere-title').textContent = title;
        $('records-elsewhere-text').textContent = text;
        elsewhere.hidden = false;
    }
    // The game was taken over by another tab: saved, stopped, said.
    function taken() {
        stopGame();
        if (channel) channel.postMessage('released');
        showElsewhere('Игра открыта в другой вкладке', line.hidden
            ? 'Здесь игра остановлена, рекорды сохранены.' : 'Здесь игра остановлена.');
    }
    if (channel) channel.onmessage = (event) => { if (event.data === 'taken' && !stopped && holding) taken(); };
    let holding = false;
    let granted = null;
    const ready = new Promise((resolve) => { granted = resolve; });

    function hold(steal) {
        return navigator.locks.request(LockName, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
            if (!lock) return null;
            holding = true;
            granted(steal);
            return new Promise(() => {}); // held for the page's life
        });
    }
    function waitForRelease() {
        // The tab that played says it has saved; a tab that no longer
        // answers (frozen, gone) is not waited for long.
        return new Promise((resolve) => {
            if (!channel) return resolve();
            const timer = setTimeout(resolve, 1500);
            channel.addEventListener('message', (event) => {
                if (event.data === 'released') { clearTimeout(timer); resolve(); }
            });
            channel.postMessage('taken');
        });
    }
    function takeOver() {
        elsewhere.hidden = true;
        hold(true).catch(taken);
    }
    $('records-take').addEventListener('click', () => {
        if (stopped) { // this tab's game was stopped: start afresh, taking it back
            sessionStorage.setItem('tessaly-take', '1');
            window.location.reload();
        } else {
            takeOver();
        }
    });

    async function start() {
        if (navigator.storage && navigator.storage.persist) {
            window.tessalyRecords.persistAsked = true;
            navigator.storage.persisted().then((yes) => yes || navigator.storage.persist()).catch(() => {});
        }
        if (navigator.locks) {
            const steal = sessionStorage.getItem('tessaly-take') === '1';
            sessionStorage.removeItem('tessaly-take');
            hold(steal).then((result) => {
                if (result === null && !holding)
                    showElsewhere('Tessaly уже открыта в другой вкладке', 'Играть можно в одной вкладке: здесь — если взять игру оттуда.');
            }, taken);
            const stole = await ready;
            if (stole) await waitForRelease();
        }
        await reconcile();
    }

    window.tessalyRecords = {
        persistAsked: false,
        // Resolves once this tab may play, with its files in place.
        ready: null,
        // Writes are refused once the game has stopped here.
        stopped: () => stopped,
        // The program wrote a file to localStorage: its generation, and the mirror.
        saved: (name, bytes) => {
            const gen = nextGen();
            try { localStorage.setItem(genPrefix + name, String(gen)); } catch (e) { /* the bytes are in */ }
            mirrorPut(name, bytes, gen);
        },
        showProblem: (text) => {
            line.textContent = text || '';
            line.hidden = !text || stopped;
        },
        tableProblem: tableProblem,
    };
    window.tessalyRecords.ready = start();
})();
