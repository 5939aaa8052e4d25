// Two tabs of the page on one IndexedDB, as two players on one browser profile: both
// solve a board and reach the name entry before either has saved, then each enters a
// name. The second save merges into what the first stored, and after a reload the
// list shows both names. Prints "N passed, N failed" and exits non-zero on a failure.
//
//   node tests/web/tabs_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  Checks, assert, hallNames, load, openBrowser, serve, siteFolder, typeText, waitFor, waitScreen,
} from './support.mjs';
import { Cursor, cursorOn, readPairs } from './board.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 120000 });
const { check } = checks;

// Plays the board on the page pair by pair, as the cards read, to the result panel.
async function solveBoard(page) {
  await page.bringToFront();
  await page.keyboard.press('1');
  await waitScreen(page, 'board');
  await cursorOn(page, 0, 0);
  const cursor = new Cursor(page);
  for (const pair of await readPairs(page)) {
    for (const card of pair) await cursor.pick(card);
    // The pair's tone must end before the next pick counts.
    await waitFor(page, () => KalvoraPage.toneHz === 0, null, 'the end of the tone');
  }
  await waitScreen(page, 'result');
}

await checks.run(async () => {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-tabs-'));
  const errors = [];
  const browser = await openBrowser(profile, { errors });
  const first = browser.page;
  const second = await browser.context.newPage();
  try {
    await check('two tabs of one profile each solve a board to the name entry', async () => {
      await load(first, server.url);
      await load(second, server.url);
      await solveBoard(first);
      await solveBoard(second);
    });

    await check('each tab enters its name; the second tab\'s list shows both', async () => {
      await first.bringToFront();
      await typeText(browser.cdp, 'Anna');
      await first.keyboard.press('Enter');
      await waitScreen(first, 'list');
      const cdp2 = await browser.context.newCDPSession(second);
      await second.bringToFront();
      await typeText(cdp2, 'Béla');
      await second.keyboard.press('Enter');
      await waitScreen(second, 'list');
      const { names } = await hallNames(second);
      assert(names.includes('Anna') && names.includes('Béla'), `the list reads ${JSON.stringify(names)}`);
    });

    await check('after a reload of the first tab the list shows both names', async () => {
      await load(first, server.url);
      await first.keyboard.press('2');
      await waitScreen(first, 'list');
      const { names } = await hallNames(first);
      assert(names.includes('Anna') && names.includes('Béla'), `the list reads ${JSON.stringify(names)}`);
      assert(names.filter((n) => n === 'ismeretlen').length === 8, `the list reads ${JSON.stringify(names)}`);
    });

    await checks.noErrors(errors);
  } finally {
    await browser.context.close().catch(() => {});
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
