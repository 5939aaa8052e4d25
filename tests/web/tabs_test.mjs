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
  Checks, TextReader, assert, colour, grabFrame, load, openBrowser, serve, siteFolder, typeText,
  waitFor, waitPixels, waitScreen,
} from './support.mjs';
import { cursorPoint, pairsOf, readBoard } from './board.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 120000 });
const { check } = checks;

const kPlaces = 10;
const rowY = (place) => 150 + 25 * place;
const rowColour = (place) => (place % 2 ? colour.kGreen : colour.kRed);
const nameReader = new TextReader(
  'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÁÉÍÓÖŐÚÜŰáéíóöőúüű0123456789 .-');

async function hallNames(page) {
  const frame = await grabFrame(page);
  const names = [];
  for (let place = 1; place <= kPlaces; ++place)
    names.push(nameReader.readField(frame, 149, rowY(place), 20, rowColour(place)) ?? '?');
  return names;
}

// Plays the board on the page pair by pair, as the cards read, to the result panel.
async function solveBoard(page) {
  await page.bringToFront();
  await page.keyboard.press('1');
  await waitScreen(page, 'board');
  await waitPixels(page, [cursorPoint(0, 0)], 'the cursor on the first card');
  const pairs = pairsOf(readBoard(await grabFrame(page)));
  let c = 0, r = 0;
  const press = (key) => page.keyboard.press(key);
  for (const pair of pairs) {
    for (const card of pair) {
      while (c < card.c) { await press('ArrowRight'); ++c; }
      while (c > card.c) { await press('ArrowLeft'); --c; }
      while (r < card.r) { await press('ArrowDown'); ++r; }
      while (r > card.r) { await press('ArrowUp'); --r; }
      await press('Enter');
    }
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
      const names = await hallNames(second);
      assert(names.includes('Anna') && names.includes('Béla'), `the list reads ${JSON.stringify(names)}`);
    });

    await check('after a reload of the first tab the list shows both names', async () => {
      await load(first, server.url);
      await first.keyboard.press('2');
      await waitScreen(first, 'list');
      const names = await hallNames(first);
      assert(names.includes('Anna') && names.includes('Béla'), `the list reads ${JSON.stringify(names)}`);
      assert(names.filter((n) => n === 'ismeretlen').length === 8, `the list reads ${JSON.stringify(names)}`);
    });

    await check('no errors in the console', async () => {
      assert(errors.length === 0, errors.join('\n'));
    });
  } finally {
    await browser.context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
