// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Where the picture and the page's own controls go, on every screen shape.
// The picture: the largest whole number of device pixels per picture pixel
// that fits the safe area (crisp at any device pixel ratio, the rest a black
// border), unless that gives up more than 15 % of the fit (a phone's 3.66 fit
// would keep 3, a small window's 1.6 fit 1): then the whole fit, still a
// whole number of device pixels wide. The controls area (#controls: the page's
// buttons and short messages; other parts of the page add theirs through
// tessalyControls) goes beside the picture or below it, whichever leaves the
// picture larger, and never over it. An upright phone gets the hint to turn.
'use strict';

(function () {
    const W = 320, H = 240; // the picture
    const pad = 6;          // CSS px between the controls and the screen's edge
    const canvas = document.getElementById('screen');
    const make = (tag, id, text) => {
        const element = document.createElement(tag);
        if (id) element.id = id;
        if (text) element.innerHTML = text;
        return element;
    };
    const probe = make('div', 'safe-area-probe');
    const area = make('div', 'controls');
    const buttons = make('div', 'controls-buttons');
    const messages = make('div', 'controls-messages');
    messages.setAttribute('aria-live', 'polite');
    area.append(buttons, messages);
    const hint = make('p', 'turn-hint', 'Поверните телефон —<br><b>картинка станет больше</b>');
    hint.hidden = true;
    document.body.append(probe, area, hint);
    document.body.classList.add('laid-out');

    // The largest box of the picture in w x h CSS px at the ratio dpr.
    function pictureBox(w, h, dpr) {
        const fit = Math.min(w * dpr / W, h * dpr / H); // device px per picture px
        const whole = Math.floor(fit);
        let deviceWidth;
        if (whole >= 1 && whole >= 0.85 * fit) deviceWidth = whole * W;
        else deviceWidth = Math.max(4, Math.floor(fit * W / 4) * 4); // whole device px, still 4:3
        return { width: deviceWidth / dpr, height: deviceWidth * 3 / 4 / dpr, perPixel: deviceWidth / W };
    }

    function insets() {
        const style = getComputedStyle(probe);
        const px = (name) => parseFloat(style[name]) || 0;
        return { top: px('paddingTop'), right: px('paddingRight'), bottom: px('paddingBottom'), left: px('paddingLeft') };
    }

    const snap = (value, dpr) => Math.round(value * dpr) / dpr;
    const place = (element, left, top, width, height) => {
        element.style.left = left + 'px';
        element.style.top = top + 'px';
        if (width !== undefined) element.style.width = width + 'px';
        if (height !== undefined) element.style.height = height + 'px';
    };
    const upright = () => window.innerHeight > window.innerWidth;
    const touchScreen = () => navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;

    let current = null;
    function layout() {
        const dpr = window.devicePixelRatio || 1;
        const inset = insets();
        const x0 = inset.left, y0 = inset.top;
        const w = Math.max(0, window.innerWidth - inset.left - inset.right);
        const h = Math.max(0, window.innerHeight - inset.top - inset.bottom);
        const someControls = [...buttons.children, ...messages.children].some((c) => !c.hidden);

        // The strip each way: measured with the area laid out that way.
        area.style.width = area.style.height = '';
        area.className = 'side';
        const sideWidth = someControls ? area.offsetWidth + 2 * pad : 0;
        area.className = 'bottom';
        area.style.width = (w - 2 * pad) + 'px';
        const bottomHeight = someControls ? area.offsetHeight + 2 * pad : 0;
        const side = pictureBox(w - sideWidth, h, dpr);
        const below = pictureBox(w, h - bottomHeight, dpr);
        const useSide = side.width > below.width || (side.width === below.width && !upright());
        const box = useSide ? side : below;

        // The picture centred on the screen where the strip fits beside it,
        // else centred in what the strip leaves.
        let left = (w - box.width) / 2, top = (h - box.height) / 2;
        if (useSide && left < sideWidth) left = (w - sideWidth - box.width) / 2;
        if (!useSide && top < bottomHeight) top = (h - bottomHeight - box.height) / 2;
        left = snap(x0 + Math.max(0, left), dpr);
        top = snap(y0 + Math.max(0, top), dpr);
        place(canvas, left, top, box.width, box.height);

        if (useSide) {
            area.className = 'side';
            area.style.width = '';
            area.style.left = '';
            area.style.right = (window.innerWidth - x0 - w + pad) + 'px';
            area.style.top = (y0 + pad) + 'px';
            area.style.bottom = '';
        } else {
            area.style.left = (x0 + pad) + 'px';
            area.style.right = '';
            area.style.top = '';
            area.style.bottom = (window.innerHeight - y0 - h + pad) + 'px';
        }

        // The hint: an upright touch screen, in the larger gap above or below
        // the picture (below: above the controls).
        hint.hidden = !(upright() && touchScreen());
        if (!hint.hidden) {
            hint.style.maxWidth = (w - 2 * pad) + 'px';
            const hintHeight = hint.offsetHeight, hintWidth = hint.offsetWidth;
            const above = top - y0 - 2 * pad;
            const under = y0 + h - (useSide ? 0 : bottomHeight) - (top + box.height) - 2 * pad;
            if (Math.max(above, under) < hintHeight) {
                hint.hidden = true;
            } else {
                const hintTop = under >= above ? top + box.height + pad + (under - hintHeight) / 2
                    : y0 + pad + (above - hintHeight) / 2;
                place(hint, x0 + (w - hintWidth) / 2, hintTop);
            }
        }
        current = {
            picture: { left: left, top: top, width: box.width, height: box.height },
            devicePixelsPerPixel: box.perPixel, controls: useSide ? 'side' : 'bottom', hint: !hint.hidden,
        };
    }

    let pending = false;
    function relayout() {
        if (pending) return;
        pending = true;
        requestAnimationFrame(() => { pending = false; layout(); });
    }
    window.addEventListener('resize', relayout);
    window.addEventListener('orientationchange', relayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);
    new MutationObserver(relayout).observe(area, {
        subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'],
    });

    // The page's controls, moved into the area.
    const adopt = (element, into) => { if (element) into.appendChild(element); };
    adopt(document.getElementById('records-line'), messages);
    adopt(document.getElementById('fullscreen'), buttons);
    adopt(document.getElementById('records-button'), buttons);
    adopt(document.getElementById('sets-button'), buttons);
    layout();

    window.tessalyControls = {
        // A button of the page (shown beside the others).
        addButton: (element) => { buttons.insertBefore(element, buttons.firstChild); relayout(); },
        // A short message with its actions ([label, handler] pairs); the same
        // key replaces the message before it. Returns its element.
        say: (key, text, actions = []) => {
            let box = messages.querySelector(`[data-key="${key}"]`);
            if (!box) {
                box = make('div');
                box.className = 'page-message';
                box.dataset.key = key;
                messages.appendChild(box);
            }
            box.textContent = text;
            if (actions.length) {
                const row = make('div');
                for (const [label, handler] of actions) {
                    const button = make('button');
                    button.type = 'button';
                    button.textContent = label;
                    button.addEventListener('click', handler);
                    row.appendChild(button);
                }
                box.appendChild(row);
            }
            relayout();
            return box;
        },
        clear: (key) => {
            const box = messages.querySelector(`[data-key="${key}"]`);
            if (box) box.remove();
        },
        layout: () => { layout(); return current; },
        pictureBox: pictureBox,
    };
})();
