// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The player's own question sets in the browser: kept by name in IndexedDB
// (database "tessaly-sets", store "sets", one record a set: { name, bytes, file,
// format, questions, saved }), the chosen one's name in localStorage
// ("tessaly:chosen-set"), and the share link's packing (the set as a UTF-8
// question file, raw DEFLATE, base64url without padding). Shared by the game's
// page and the editor.
'use strict';

(function () {
    const databaseName = 'tessaly-sets'; // apart from the records' mirror ("tessaly")
    const storeName = 'sets';
    const chosenKey = 'tessaly:chosen-set';
    const linkKey = 'questions=';

    function openDatabase() {
        return new Promise((resolve, reject) => {
            const request = indexedDB.open(databaseName, 1);
            request.onupgradeneeded = () => request.result.createObjectStore(storeName, { keyPath: 'name' });
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    // Runs fn(store) in one transaction; resolves with its request's result
    // once the transaction has completed (the data is then on the disk).
    function withStore(mode, fn) {
        return openDatabase().then((db) => new Promise((resolve, reject) => {
            const transaction = db.transaction(storeName, mode);
            const request = fn(transaction.objectStore(storeName));
            transaction.oncomplete = () => { db.close(); resolve(request ? request.result : undefined); };
            transaction.onerror = transaction.onabort = () => { db.close(); reject(transaction.error); };
        }));
    }

    function chosen() {
        try {
            return window.localStorage.getItem(chosenKey);
        } catch (e) {
            return null; // storage refused: the built-in questions
        }
    }

    function choose(name) {
        try {
            if (name) window.localStorage.setItem(chosenKey, name);
            else window.localStorage.removeItem(chosenKey);
            return true;
        } catch (e) {
            return false;
        }
    }

    function toBase64Url(bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    }

    function fromBase64Url(text) {
        const base64 = text.replace(/-/g, '+').replace(/_/g, '/');
        const raw = atob(base64 + '==='.slice((base64.length + 3) % 4));
        const bytes = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
        return bytes;
    }

    function through(bytes, stream) {
        const piped = new Blob([bytes]).stream().pipeThrough(stream);
        return new Response(piped).arrayBuffer().then((buffer) => new Uint8Array(buffer));
    }

    window.TessalySets = {
        maxBytes: 8 * 1024 * 1024, // a set larger than this is no question set
        maxLink: 16000,            // characters of a link that messengers and browsers carry
        list: () => withStore('readonly', (store) => store.getAll())
            .then((sets) => sets.sort((a, b) => a.name.localeCompare(b.name, 'ru'))),
        get: (name) => withStore('readonly', (store) => store.get(name)),
        put: (set) => withStore('readwrite', (store) => store.put(set)),
        remove: (name) => withStore('readwrite', (store) => store.delete(name)),
        chosen: chosen,
        choose: choose,
        // The chosen set's bytes, or null for the built-in questions (also when
        // the storage fails or does not answer within a few seconds: the game
        // must start).
        chosenBytes: () => {
            const name = chosen();
            if (!name || !window.indexedDB) return Promise.resolve(null);
            const read = withStore('readonly', (store) => store.get(name))
                .then((set) => (set ? set.bytes : null))
                .catch(() => null);
            return Promise.race([read, new Promise((resolve) => setTimeout(() => resolve(null), 5000))]);
        },
        // A name not yet taken: base, then "base 2", "base 3"...
        freeName: (base) => window.TessalySets.list().then((sets) => {
            const taken = new Set(sets.map((s) => s.name));
            let name = base;
            for (let n = 2; taken.has(name); ++n) name = base + ' ' + n;
            return name;
        }),
        // The link of a UTF-8 question file, from this page's address.
        link: (questionFile) => through(questionFile, new CompressionStream('deflate-raw'))
            .then((packed) => {
                const url = new URL(window.location.href);
                url.search = '';
                url.hash = linkKey + toBase64Url(packed);
                return url.href.replace(/editor\.html(?=#)/, '');
            }),
        // The question file a link's fragment carries, or null when it has none.
        fromLink: (hash) => {
            const text = hash.replace(/^#/, '');
            if (!text.startsWith(linkKey)) return null;
            return through(fromBase64Url(text.slice(linkKey.length)), new DecompressionStream('deflate-raw'));
        },
        // The file's bytes offered for download.
        download: (name, bytes, type) => {
            const url = URL.createObjectURL(new Blob([bytes], { type: type }));
            const a = document.createElement('a');
            a.href = url;
            a.download = name;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(() => URL.revokeObjectURL(url), 1000);
        },
    };
})();
