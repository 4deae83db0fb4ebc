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
                return false; // storage refused (a private window, a policy): unreadable
            }
        },
        write: function (name, bytes) {
            const records = window.tessalyRecords;
            if (records && records.stopped()) return false; // the game goes on elsewhere
            try {
                window.localStorage.setItem(storagePrefix + name, toBase64(bytes));
                if (records) records.saved(name, bytes); // its generation and the IndexedDB mirror
                return true;
            } catch (e) {
                return false; // full or refused: not saved, as on a read-only disk
            }
        },
    };

    // The question file is fetched at once, beside the program's own
    // download; main() waits for it (a run dependency, added before the run
    // starts). A missing file is the game's own business: it says so when a
    // game starts. The player's own set (Module.tessalyOwnQuestions, set by
    // the page) is played instead when one is chosen.
    const questionFile = 'question.txt';
    const fetched = (Module.tessalyOwnQuestions || Promise.resolve(null))
        .then((own) => own || fetch(questionFile, { cache: 'no-cache' })
            .then((response) => (response.ok ? response.arrayBuffer() : null)))
        .catch(() => null);
    Module.preRun = [].concat(Module.preRun || [], function () {
        addRunDependency(questionFile);
        fetched.then((buffer) => {
            if (buffer) siteFiles[questionFile] = new Uint8Array(buffer);
            removeRunDependency(questionFile);
        });
        // This tab plays once it holds the game (one tab at a time) and its
        // records are in place (records.js).
        // A new build already fetched is taken before the game starts (updates.js).
        if (window.tessalyUpdates) {
            addRunDependency('update');
            window.tessalyUpdates.ready.then(() => removeRunDependency('update'));
        }
        if (window.tessalyRecords) {
            addRunDependency('records');
            window.tessalyRecords.ready.then(() => removeRunDependency('records'));
        }
    });

    // The question checker (web_questions.cpp) for the page and the editor:
    // the report of a file's bytes, and the set as a UTF-8 question file.
    function callWithBytes(fn, bytes) {
        const at = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, at);
        const text = UTF8ToString(fn(at, bytes.length));
        _free(at);
        return text;
    }
    Module.tessalyCheck = (bytes) => JSON.parse(callWithBytes(_tessaly_check_questions, bytes));
    Module.tessalyQuestionFile = (bytes) => new TextEncoder().encode(callWithBytes(_tessaly_question_file, bytes));
})();
