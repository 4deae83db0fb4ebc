// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// What an installed game does on a phone: the screen kept on while a round
// is played (a Screen Wake Lock, let go in the menus), and the browser's
// install offer shown in the page once. The program reports its screen
// state ("tessaly-state", from web_main.cpp); this file tells the rest of the
// page when a round begins and ends ("tessaly-round", true or false).
'use strict';

(function () {
    const Question = 20, Right = 22, Wrong = 23, Dialog = 50;
    const roundStates = new Set([Question, Right, Wrong]);
    let inRound = false;

    // --- In a round or not: a box over a round belongs to it ---------------
    window.addEventListener('tessaly-state', (event) => {
        const state = event.detail;
        const now = state === Dialog ? inRound : roundStates.has(state);
        if (now === inRound) return;
        inRound = now;
        window.dispatchEvent(new CustomEvent('tessaly-round', { detail: inRound }));
    });

    // --- The screen kept on in a round ---------------------------------------
    let lock = null, asking = false;
    function hold() {
        if (!navigator.wakeLock || lock || asking || document.hidden) return;
        asking = true;
        navigator.wakeLock.request('screen').then((sentinel) => {
            asking = false;
            lock = sentinel;
            sentinel.addEventListener('release', () => { if (lock === sentinel) lock = null; });
            if (!inRound) letGo(); // the round ended while it was being asked for
        }, () => { asking = false; }); // refused (battery saver, a policy): the screen dims as usual
    }
    function letGo() {
        const sentinel = lock;
        lock = null;
        if (sentinel) sentinel.release().catch(() => {});
    }
    window.addEventListener('tessaly-round', () => (inRound ? hold() : letGo()));
    // A hidden page loses its lock; it is asked for again when the round is back on the screen.
    document.addEventListener('visibilitychange', () => { if (!document.hidden && inRound) hold(); });

    // --- The install offer, once ------------------------------------------------
    const offeredKey = 'tessaly-page:install-offered';
    let prompt = null;
    const offered = () => { try { return localStorage.getItem(offeredKey) !== null; } catch (e) { return true; } };
    function showOffer() {
        const controls = window.tessalyControls;
        if (!prompt || inRound || !controls || offered()) return;
        try { localStorage.setItem(offeredKey, '1'); } catch (e) { /* not kept: offered again next time */ }
        controls.say('install', 'Установите игру: значок на экране, игра без сети и во весь экран.', [
            ['Установить', () => {
                controls.clear('install');
                const event = prompt;
                prompt = null;
                event.prompt();
                Promise.resolve(event.userChoice).catch(() => {});
            }],
            ['Не сейчас', () => { controls.clear('install'); prompt = null; }],
        ]);
    }
    window.addEventListener('beforeinstallprompt', (event) => {
        event.preventDefault(); // the page offers it itself, in the menus
        if (offered()) return;
        prompt = event;
        showOffer();
    });
    window.addEventListener('tessaly-round', showOffer);
    window.addEventListener('appinstalled', () => {
        prompt = null;
        if (window.tessalyControls) window.tessalyControls.clear('install');
    });

    window.tessalyPhone = { inRound: () => inRound, wakeLockHeld: () => lock !== null };
})();
