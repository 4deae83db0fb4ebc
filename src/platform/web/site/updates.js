// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// New builds and new questions, fetched by the service worker in the
// background. A new build becomes active once it is cached; this page keeps
// the build it started with and says a new version is ready: the player takes
// it with a tap (outside a round), or it comes with the next start. A worker
// still waiting at a start (left so by an earlier build) is made active before
// the program runs. A changed question file is played from the next start;
// the page says so.
'use strict';

(function () {
    const sw = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
    let inRound = false, ready = null, reloading = false;

    // The page starts again on the new build once that is active (it may
    // already be, if the browser activated it on its own meanwhile). Resolves
    // false if it has not become active within giveUpMs (the page then goes
    // on with the build it has).
    const giveUpMs = 5000;
    function take(worker) {
        if (reloading) return new Promise(() => {});
        reloading = true;
        return new Promise((resolve) => {
            let gone = false;
            const active = () => worker.state === 'activated' || worker.state === 'redundant';
            const reload = () => { if (!gone) { gone = true; window.location.reload(); } };
            sw.addEventListener('controllerchange', reload);
            worker.addEventListener('statechange', () => { if (active()) reload(); });
            if (active()) return reload();
            worker.postMessage({ type: 'skip-waiting' });
            const started = Date.now();
            const look = setInterval(() => {
                if (active()) reload();
                else if (Date.now() - started < giveUpMs) return;
                else { reloading = false; resolve(false); }
                clearInterval(look);
            }, 100);
            return undefined;
        });
    }

    function offer() {
        const controls = window.tessalyControls;
        if (!controls || !ready) return;
        if (inRound) controls.say('update', 'Новая версия игры загружена: она откроется после этой игры.');
        else controls.say('update', 'Новая версия игры готова.', [['Обновить', () => take(ready)]]);
    }

    // A worker that has finished installing beside the running one is the new
    // build (waiting, or already active: then this page is an old build's).
    function watch(registration) {
        const found = (worker) => {
            if (!worker) return;
            const look = () => {
                if (sw.controller && worker !== sw.controller &&
                    (worker.state === 'installed' || worker.state === 'activated')) {
                    ready = worker;
                    offer();
                }
            };
            worker.addEventListener('statechange', look);
            look();
        };
        if (registration.waiting) found(registration.waiting);
        // A new build made active while this page runs takes the page over
        // (clients.claim): the page is an old build's now.
        const hadController = !!sw.controller;
        sw.addEventListener('controllerchange', () => {
            if (!reloading && hadController && sw.controller) { ready = sw.controller; offer(); }
        });
        registration.addEventListener('updatefound', () => found(registration.installing));
        // A page left open for hours looks again now and then.
        setInterval(() => registration.update().catch(() => {}), 60 * 60 * 1000);
    }

    // The gate before the program starts: a build already waiting is taken now.
    // (The registration's own check of sw.js goes on behind: a server that
    // does not answer holds nothing up.)
    const gate = !sw ? Promise.resolve() : sw.getRegistration().then((registration) => {
        if (registration && registration.waiting && sw.controller)
            return take(registration.waiting).then(() => { watch(registration); }); // else the page reloads
        sw.register('sw.js').then(watch).catch(() => {});
        return undefined;
    }).catch(() => {});

    if (sw) {
        sw.addEventListener('message', (event) => {
            if (event.data && event.data.type === 'tessaly-questions-ready' && window.tessalyControls)
                window.tessalyControls.say('questions', 'Новые вопросы загружены: они будут в следующей игре после перезапуска.',
                    [['Хорошо', () => window.tessalyControls.clear('questions')]]);
        });
    }

    window.addEventListener('tessaly-round', (event) => {
        inRound = event.detail;
        offer();
    });

    window.tessalyUpdates = { ready: gate };
})();
