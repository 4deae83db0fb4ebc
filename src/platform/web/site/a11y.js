// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The game's screen in HTML for assistive technology: the program hands over
// what each screen says (its title, texts, widgets and events; see
// web_describe.cpp) and this mirror shows it outside the picture, visually
// hidden: a heading, the texts, a <button> per widget, and two live regions
// (polite for what changed, assertive for the result of an answer). A button
// pressed (Enter, Space, a screen reader's double tap) presses its widget in
// the game as the widget's key would. Nothing here draws on the picture.
'use strict';

(function () {
    const Hidden = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;' +
        'overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;';
    // SayState and SayGroup of platform/description.h.
    const State = { Live: 0, Disabled: 1, Used: 2, Removed: 3, On: 4, Off: 5, Selected: 6 };
    const StateWord = ['', 'недоступно', 'использована', 'убран', '', '', ''];
    const GroupName = ['', 'Подсказки', 'Управление'];

    const root = document.createElement('div');
    root.id = 'a11y';
    root.lang = 'ru';
    root.style.cssText = Hidden;
    const heading = document.createElement('h1');
    heading.tabIndex = -1;
    const texts = document.createElement('div');
    const groups = GroupName.map((name) => {
        const g = document.createElement('div');
        if (name) {
            g.setAttribute('role', 'group');
            g.setAttribute('aria-label', name);
        }
        return g;
    });
    const said = document.createElement('div');
    said.id = 'a11y-said';
    said.setAttribute('role', 'status');
    said.setAttribute('aria-live', 'polite');
    const alerted = document.createElement('div');
    alerted.id = 'a11y-alert';
    alerted.setAttribute('role', 'alert');
    alerted.setAttribute('aria-live', 'assertive');
    root.append(heading, texts, ...groups, said, alerted);

    let serial = 0;
    let buttons = new Map(); // key (name and its count) -> <button>
    let lastTitle = null;
    let lastBox = false;
    let focusBeforeBox = null; // the name of the button focused when a box opened
    let shownNames = new Set(); // the widgets' names of the last description
    let namesUnderBox = new Set(); // and of the screen under the box shown

    function parse(text) {
        const rows = text.split('\n').filter((r) => r.length > 0);
        const [head, ...rest] = rows;
        const [s, fresh] = head.split('\t');
        const lines = rest.map((row) => {
            const f = row.split('\t');
            return {
                kind: f[0], state: Number(f[1]), group: Number(f[2]), widget: Number(f[3]),
                fresh: f[4] === '1', keys: f[5], text: f.slice(6).join('\t'),
            };
        });
        return { serial: Number(s), newScreen: fresh === '1', lines };
    }

    const isWidget = (l) => l.kind === 'button' || l.kind === 'key';
    const spoken = (l) => (StateWord[l.state] ? `${l.text}, ${StateWord[l.state]}` : l.text);
    const focusInside = () => root.contains(document.activeElement);
    // A button's name without its state: what stays when its state changes.
    const baseName = (b) => b.dataset.name;

    function press(button) {
        if (!window.Module || !Module._tessaly_press) return;
        Module._tessaly_press(serial, Number(button.dataset.line));
    }

    function makeButton() {
        const b = document.createElement('button');
        b.type = 'button';
        b.addEventListener('click', () => press(b));
        // Enter and Space are this button's, not also the game's keys.
        for (const type of ['keydown', 'keyup']) {
            b.addEventListener(type, (event) => {
                if (event.key === 'Enter' || event.key === ' ') event.stopPropagation();
            });
        }
        return b;
    }

    function showButtons(lines) {
        const next = new Map();
        const counts = new Map();
        const wanted = groups.map(() => []);
        for (const l of lines) {
            const n = (counts.get(l.text) || 0) + 1;
            counts.set(l.text, n);
            const key = `${l.text}\u0000${n}`;
            const b = buttons.get(key) || makeButton();
            next.set(key, b);
            b.dataset.name = l.text;
            b.dataset.line = String(l.widget);
            const toggled = l.state === State.On || l.state === State.Selected;
            const toggle = toggled || l.state === State.Off;
            // A state the button's own attributes tell (pressed, disabled) is
            // not said again in its name; "использована" and "убран" are.
            b.textContent = toggle || l.state === State.Disabled ? l.text : spoken(l);
            if (toggle) b.setAttribute('aria-pressed', toggled ? 'true' : 'false');
            else b.removeAttribute('aria-pressed');
            const dead = l.state === State.Disabled || l.state === State.Used ||
                l.state === State.Removed || l.widget < 0;
            // The game's own keys for it, which a screen reader can tell.
            if (l.keys) b.setAttribute('aria-keyshortcuts', l.keys);
            else b.removeAttribute('aria-keyshortcuts');
            if (dead) b.setAttribute('aria-disabled', 'true');
            else b.removeAttribute('aria-disabled');
            wanted[groups[l.group] ? l.group : 0].push(b);
        }
        // Moved only when the order changed: a button kept in place keeps the
        // focus, and a screen reader does not read it again.
        groups.forEach((g, i) => {
            g.hidden = wanted[i].length === 0; // no empty group in the tree
            const now = [...g.children];
            if (now.length !== wanted[i].length || now.some((b, k) => b !== wanted[i][k]))
                g.replaceChildren(...wanted[i]);
        });
        buttons = next;
    }

    function showTexts(lines) {
        texts.replaceChildren(...lines.map((l) => {
            const p = document.createElement('p');
            p.textContent = l.text;
            return p;
        }));
    }

    // What a region says stays a while, then goes: read through later, the
    // page holds each text once, where the screen holds it.
    const SaidFor = 10000; // ms
    function announce(region, lines) {
        if (lines.length === 0) return;
        region.replaceChildren(...lines.map((text) => {
            const p = document.createElement('p');
            p.textContent = text;
            return p;
        }));
        clearTimeout(region.tessalyClear);
        region.tessalyClear = setTimeout(() => region.replaceChildren(), SaidFor);
    }

    function firstLive(group) {
        return [...group.querySelectorAll('button')].find((b) => !b.hasAttribute('aria-disabled'));
    }

    function describe(text) {
        const d = parse(text);
        serial = d.serial;
        const title = d.lines.find((l) => l.kind === 'screen' || l.kind === 'box') || null;
        const box = title !== null && title.kind === 'box';
        const titleText = title ? title.text : '';
        const newTitle = d.newScreen || titleText !== lastTitle || box !== lastBox;
        const hadFocus = focusInside();
        const focused = hadFocus && document.activeElement.tagName === 'BUTTON'
            ? baseName(document.activeElement) : null;
        if (box && !lastBox) focusBeforeBox = focused;

        heading.textContent = titleText;
        showTexts(d.lines.filter((l) => l.kind === 'text'));
        showButtons(d.lines.filter(isWidget));

        // What is new is said: the result of an answer at once, the rest in
        // turn. A new screen's title is read where the focus lands, or, while
        // the focus is elsewhere, with the rest.
        announce(alerted, d.lines.filter((l) => l.fresh && l.kind === 'alert').map((l) => l.text));
        // A widget is said when its state changed, not as it appears: the
        // player finds the buttons by moving through them.
        const before = lastBox && !box ? namesUnderBox : shownNames;
        if (box && !lastBox) namesUnderBox = shownNames;
        announce(said, d.lines.filter((l) => l.fresh && (l.kind === 'event' || l.kind === 'text' ||
            l.kind === 'box' || (l.kind === 'screen' && newTitle && !hadFocus) ||
            (!d.newScreen && isWidget(l) && before.has(l.text)))).map(spoken));
        shownNames = new Set(d.lines.filter(isWidget).map((l) => l.text));

        // The focus follows the player only while it is in the mirror: a
        // sighted player's keys stay the game's.
        if (hadFocus) {
            let target = null;
            if (box && newTitle) {
                target = firstLive(groups[0]);
            } else if (lastBox && !box && !d.newScreen && focusBeforeBox !== null) {
                target = [...buttons.values()].find((b) => baseName(b) === focusBeforeBox) || null;
            } else if (!newTitle && focused !== null) {
                target = [...buttons.values()].find((b) => baseName(b) === focused) || null;
            }
            if (target === null && (newTitle || !root.contains(document.activeElement)))
                target = heading;
            if (target !== null && target !== document.activeElement) target.focus();
            else if (!root.contains(document.activeElement)) heading.focus();
        }
        lastTitle = titleText;
        lastBox = box;
    }

    document.body.prepend(root);
    window.tessalyA11y = { describe };
})();
