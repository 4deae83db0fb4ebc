// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The page's side of the program's files, run before the program starts:
// the site's files it reads (the question file, fetched beside the page) and
// the browser's storage for the home folder (localStorage, one entry a file,
// the bytes in base64; written synchronously).
(function () {
    const storagePrefix = 'tessaly:';
    const siteFiles = {};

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

    Module.tessalyFiles = {
        read: function (where, name) {
            if (where === 0) return siteFiles[name] || null;
            try {
                const text = window.localStorage.getItem(storagePrefix + name);
                return text === null ? null : fromBase64(text);
            } catch (e) {
                return null; // storage refused (a private window, a policy): no file
            }
        },
        write: function (name, bytes) {
            try {
                window.localStorage.setItem(storagePrefix + name, toBase64(bytes));
                return true;
            } catch (e) {
                return false; // full or refused: not saved, as on a read-only disk
            }
        },
    };

    // The question file is fetched at once, beside the program's own
    // download; main() waits for it (a run dependency, added before the run
    // starts). A missing file is the game's own business: it says so when a
    // game starts.
    const questionFile = 'question.txt';
    const fetched = fetch(questionFile, { cache: 'no-cache' })
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null);
    Module.preRun = [].concat(Module.preRun || [], function () {
        addRunDependency(questionFile);
        fetched.then((buffer) => {
            if (buffer) siteFiles[questionFile] = new Uint8Array(buffer);
            removeRunDependency(questionFile);
        });
    });
})();
