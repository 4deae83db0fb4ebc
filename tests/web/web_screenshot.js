// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The README's picture of the game in a phone's browser held sideways (and,
// for a look, upright): a question on the screen, reached by touch.
//   node web_screenshot.js SITE_DIR OUT.png [PORTRAIT.png]
'use strict';

const path = require('path');
const { startServer, launchBrowser, GamePage } = require('./harness');

const [site, out, portrait] = process.argv.slice(2).map((p) => path.resolve(p));

async function shoot(browser, server, viewport, file) {
    const context = await browser.newContext({ viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const game = await new GamePage(context, server.origin).open();
    await game.reach(3, 10);
    for (const [x, y, state] of [[240, 180, 8], [250, 190, 11], [19, 107, 11], [134, 107, 11], [111, 137, 11],
        [42, 107, 11], [250, 200, 8], [250, 216, 20]])
        await game.touch(x, y, 3).then(() => game.reach(state, 3));
    await game.frames(10);
    await game.page.screenshot({ path: file });
    await context.close();
}

(async () => {
    const server = await startServer(site);
    const browser = await launchBrowser();
    await shoot(browser, server, { width: 844, height: 390 }, out);
    if (portrait) await shoot(browser, server, { width: 390, height: 844 }, portrait);
    await browser.close();
    server.close();
})();
