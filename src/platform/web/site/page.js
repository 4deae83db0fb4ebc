// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The page around the game: the canvas's pointer input, full screen, the
// notices (a fatal error, the game's end), and the
// Module object that the compiled program (tessaly.js) reads at its start.
'use strict';

(function () {
    const canvas = document.getElementById('screen');
    const fullscreenButton = document.getElementById('fullscreen');
    const notice = document.getElementById('notice');
    const params = new URLSearchParams(window.location.search);
    let running = false;

    function showNotice(title, text, again) {
        document.getElementById('notice-title').textContent = title;
        document.getElementById('notice-text').textContent = text;
        document.getElementById('notice-again').hidden = !again;
        notice.hidden = false;
        // Enter and Space now mean "Играть снова", not the control last used.
        if (again) document.getElementById('notice-again').focus();
    }
    document.getElementById('notice-again').addEventListener('click', () => window.location.reload());

    function fail(text, title = 'Ошибка') {
        running = false;
        showNotice(title, text, true);
    }

    // --- Full screen: the page's control and F11 (sent by the program) --------
    const root = document.documentElement;
    const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
    const fullscreenElement = () => document.fullscreenElement || document.webkitFullscreenElement;
    function enterFullscreen() {
        if (!requestFullscreen) return;
        Promise.resolve(requestFullscreen.call(root, { navigationUI: 'hide' }))
            .then(() => {
                // A phone turns the picture sideways where the browser lets a page lock it.
                if (screen.orientation && screen.orientation.lock)
                    return screen.orientation.lock('landscape');
            })
            .catch(() => {});
    }
    function leaveFullscreen() {
        if (!fullscreenElement()) return;
        const exit = document.exitFullscreen || document.webkitExitFullscreen;
        Promise.resolve(exit.call(document)).catch(() => {});
    }
    if (requestFullscreen) {
        fullscreenButton.hidden = false;
        fullscreenButton.addEventListener('click', () =>
            (fullscreenElement() ? leaveFullscreen() : enterFullscreen()));
    }

    window.tessalyPage = {
        showMessage: (title, text) => fail(title + ': ' + text),
        fail: fail,
        ended: () => {
            running = false;
            leaveFullscreen();
            showNotice('Tessaly', 'Игра закрыта.', true);
        },
        toggleFullscreen: () => (fullscreenElement() ? leaveFullscreen() : enterFullscreen()),
        leaveFullscreen: leaveFullscreen,
    };

    // --- The stylus: one pointer at a time, at its point on the picture ------
    const StylusMove = 512, StylusDown = 513, StylusUp = 514;
    let pointerId = null;
    function send(code, event) {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
        const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
        if (running) Module._tessaly_pointer(code, x, y);
    }
    canvas.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        if (pointerId !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
        pointerId = event.pointerId;
        try { canvas.setPointerCapture(pointerId); } catch (e) { /* already gone */ }
        send(StylusDown, event);
    });
    canvas.addEventListener('pointermove', (event) => {
        if (event.pointerId === pointerId) send(StylusMove, event);
    });
    const lift = (event) => {
        if (event.pointerId !== pointerId) return;
        pointerId = null;
        send(StylusUp, event);
    };
    canvas.addEventListener('pointerup', lift);
    // A pointer the browser takes back (a second finger's pinch zoom) taps
    // nothing: it is lifted at (0, 0), where no widget stands.
    canvas.addEventListener('pointercancel', (event) => {
        if (event.pointerId !== pointerId) return;
        pointerId = null;
        if (running) Module._tessaly_pointer(StylusUp, 0, 0);
    });
    for (const name of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
        document.addEventListener(name, (event) => event.preventDefault());

    // The page may be closed at any instant: the settings file is written now.
    window.addEventListener('pagehide', () => { if (running) Module._tessaly_page_hidden(); });

    window.addEventListener('error', (event) => fail(String(event.message || event)));
    window.addEventListener('unhandledrejection', (event) => fail(String(event.reason)));

    // --- The program --------------------------------------------------------
    window.Module = {
        canvas: canvas,
        tessalyTrace: params.has('trace'),
        tessalyBench: params.has('bench') ? { frame: [], state: [], put: [] } : null,
        print: (line) => console.log(line),
        printErr: (line) => console.warn(line),
        onRuntimeInitialized: () => { running = true; },
        onAbort: (what) => fail('Программа остановилась: ' + what),
    };
    // The service worker: updates.js.
})();
