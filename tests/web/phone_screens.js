// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The page on a phone upright and sideways, a tablet and a desktop, a
// question on the screen (reached by touch or mouse): the pictures of
// docs/screens/ and the install dialog's screenshots of the manifest.
//   node phone_screens.js SITE_DIR DOCS_SCREENS_DIR [MANIFEST_SCREENSHOTS_DIR]
'use strict';

const path = require('path');
const { startServer, launchBrowser, GamePage } = require('./harness');

const [site, docs, manifestDir] = process.argv.slice(2).map((p) => path.resolve(p));
const toQuestion = [[240, 180, 8], [250, 190, 11], [19, 107, 11], [134, 107, 11], [111, 137, 11],
    [42, 107, 11], [250, 200, 8], [250, 216, 20]];

async function shoot(browser, server, { width, height, dpr, touch }, files) {
    const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch && width < 1000 && height < 1000,
    });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(3, 10);
    for (const [x, y, state] of toQuestion) {
        // Taps a double tap's time apart: on a small picture two taps close
        // together would be one double tap.
        await (touch ? game.touch(x, y, 3) : game.click(x, y, 3));
        await game.reach(state, 40);
    }
    await game.frames(10);
    for (const file of files) await game.page.screenshot({ path: file });
    await context.close();
}

(async () => {
    const server = await startServer(site);
    const browser = await launchBrowser();
    const screens = [
        [{ width: 390, height: 844, dpr: 3, touch: true }, 'web_phone_upright.png'],
        [{ width: 844, height: 390, dpr: 3, touch: true }, 'web_phone_sideways.png'],
        [{ width: 1024, height: 768, dpr: 2, touch: true }, 'web_tablet.png'],
        [{ width: 1280, height: 800, dpr: 1, touch: false }, 'web_desktop.png'],
    ];
    for (const [screen, name] of screens) await shoot(browser, server, screen, [path.join(docs, name)]);
    if (manifestDir) {
        await shoot(browser, server, { width: 390, height: 844, dpr: 1, touch: true }, [path.join(manifestDir, 'phone.png')]);
        await shoot(browser, server, { width: 1280, height: 800, dpr: 1, touch: false }, [path.join(manifestDir, 'desktop.png')]);
    }
    await browser.close();
    server.close();
})();
