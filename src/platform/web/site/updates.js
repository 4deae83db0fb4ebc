// New builds and new questions, fetched by the service worker in the
// background. A new build waits until the page takes it: at the next start
// (before the program runs) or at the player's tap, never in a round. A
// changed question file is played from the next start; the page says so.
'use strict';

(function () {
    const sw = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
    let inRound = false, waiting = null, reloading = false;

    // The page starts again on the new build once that is active (it may
    // already be, if the browser activated it on its own meanwhile).
    function take(worker) {
        if (reloading) return;
        reloading = true;
        let gone = false;
        const reload = () => { if (!gone) { gone = true; window.location.reload(); } };
        sw.addEventListener('controllerchange', reload);
        worker.addEventListener('statechange', () => { if (worker.state === 'activated') reload(); });
        if (worker.state === 'activated' || worker.state === 'redundant') reload();
        else worker.postMessage({ type: 'skip-waiting' });
    }

    function offer() {
        const controls = window.tessalyControls;
        if (!controls || !waiting) return;
        if (inRound) controls.say('update', 'Новая версия игры загружена: она откроется после этой игры.');
        else controls.say('update', 'Новая версия игры готова.', [['Обновить', () => take(waiting)]]);
    }

    // A worker that has finished installing beside the running one is the new build.
    function watch(registration) {
        const found = (worker) => {
            if (!worker) return;
            const ready = () => {
                if (worker.state === 'installed' && sw.controller) { waiting = worker; offer(); }
            };
            worker.addEventListener('statechange', ready);
            ready();
        };
        if (registration.waiting) found(registration.waiting);
        registration.addEventListener('updatefound', () => found(registration.installing));
        // A page left open for hours looks again now and then.
        setInterval(() => registration.update().catch(() => {}), 60 * 60 * 1000);
    }

    // The gate before the program starts: a build already waiting is taken now.
    // (The registration's own check of sw.js goes on behind: a server that
    // does not answer holds nothing up.)
    const ready = !sw ? Promise.resolve() : sw.getRegistration().then((registration) => {
        if (registration && registration.waiting && sw.controller) {
            take(registration.waiting);
            return new Promise(() => {}); // the page reloads
        }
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

    window.tessalyUpdates = { ready: ready };
})();
