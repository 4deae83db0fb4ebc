// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The program's download: its bytes shown while a first visit loads it (a
// cached start is too quick for that and shows nothing), and a clear message
// when a file of the game cannot be had. Sets Module.instantiateWasm, which
// the compiled program (tessaly.js) calls to get its WebAssembly instance.
'use strict';

(function () {
    const programFile = 'tessaly.wasm';
    const quietMs = 300; // a start quicker than this shows no progress
    let box = null, started = false, shown = 0, total = 0;

    const kilobytes = (bytes) => Math.round(bytes / 1024).toLocaleString('ru-RU');
    function render() {
        if (started || !box) return;
        const text = total > 0 ? `Загрузка игры: ${kilobytes(shown)} из ${kilobytes(total)} КБ`
            : `Загрузка игры: ${kilobytes(shown)} КБ`;
        box.firstChild.textContent = text;
        box.querySelector('#loading-bar div').style.width = total > 0 ? Math.min(100, 100 * shown / total) + '%' : '0';
    }
    const timer = setTimeout(() => {
        if (started) return;
        box = document.createElement('div');
        box.id = 'loading';
        box.setAttribute('role', 'status');
        box.innerHTML = '<div></div><div id="loading-bar"><div></div></div>';
        document.body.appendChild(box);
        render();
    }, quietMs);
    function done() {
        started = true;
        clearTimeout(timer);
        if (box) box.remove();
    }

    function cannotHave(name, why) {
        done();
        const page = window.tessalyPage;
        const text = `Не удалось загрузить файл игры ${name}: ${why}.\n` +
            'Проверьте подключение к сети и нажмите «Играть снова».';
        if (page && page.fail) page.fail(text, 'Игра не загрузилась');
    }

    // A script of the game that does not arrive (a load error does not bubble:
    // it is seen in the capture phase).
    window.addEventListener('error', (event) => {
        const target = event.target;
        if (target && target.tagName === 'SCRIPT')
            cannotHave(target.getAttribute('src'), navigator.onLine === false ? 'нет сети' : 'сервер не ответил');
    }, true);

    // The body read chunk by chunk, its bytes counted.
    async function readCounted(response) {
        const length = Number(response.headers.get('Content-Length'));
        total = response.headers.get('Content-Encoding') || !(length > 0) ? 0 : length;
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        const reader = response.body.getReader();
        const chunks = [];
        for (;;) {
            const { done: end, value } = await reader.read();
            if (end) break;
            chunks.push(value);
            shown += value.length;
            render();
        }
        const bytes = new Uint8Array(shown);
        let at = 0;
        for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
        return bytes.buffer;
    }

    Module.instantiateWasm = (imports, receive) => {
        const cached = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
        fetch(programFile, { credentials: 'same-origin' })
            .catch(() => { throw { file: navigator.onLine === false ? 'нет сети' : 'сервер не ответил' }; })
            .then((response) => {
                if (!response.ok) throw { file: `сервер ответил «${response.status} ${response.statusText}»` };
                // From the cache: compiled while read, and the browser keeps the compiled code.
                if (cached && WebAssembly.instantiateStreaming) {
                    return WebAssembly.instantiateStreaming(response, imports)
                        .catch(() => fetch(programFile, { credentials: 'same-origin' })
                            .then((again) => again.arrayBuffer())
                            .then((bytes) => WebAssembly.instantiate(bytes, imports)));
                }
                return readCounted(response).then((bytes) => WebAssembly.instantiate(bytes, imports));
            })
            .then((result) => {
                done();
                receive(result.instance, result.module);
            }, (error) => {
                if (error && error.file) cannotHave(programFile, error.file);
                else {
                    done();
                    if (Module.onAbort) Module.onAbort(String(error));
                }
            });
        return {}; // the instance comes later, through receive
    };
})();
