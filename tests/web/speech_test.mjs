// Browser test of the sentences the game hands to the page: a kalvoraSpeak of the
// test's own (set before the page's scripts) writes down every call, and the title,
// a new board, the cursor's moves and an edge must arrive in order, in Hungarian with
// their accents, polite; a wrong pick's sentence assertive. Prints "N passed, N failed"
// and exits non-zero on any failure.
//
//   node tests/web/speech_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Checks, assert, load, openBrowser, serve, siteFolder, waitFor } from './support.mjs';

const site = siteFolder();
const checks = new Checks();
const { check } = checks;

function listening() {
  window.kalvoraSaid = [];
  // The page may define its own kalvoraSpeak later: keep ours, and pass the sentence on.
  let pageOwn = null;
  const ours = (text, assertive) => {
    window.kalvoraSaid.push({ text, assertive });
    if (pageOwn) pageOwn(text, assertive);
  };
  Object.defineProperty(window, 'kalvoraSpeak', {
    configurable: true,
    get: () => ours,
    set: (f) => { pageOwn = f; },
  });
}

const kTitle = 'Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége.';

await checks.run(async () => {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-speech-'));
  const { context, page, errors } = await openBrowser(profile, { initScript: listening });
  const said = () => page.evaluate(() => window.kalvoraSaid);
  const heard = (n, what) => waitFor(page, (k) => window.kalvoraSaid.length >= k, n, what);
  try {
    await load(page, server.url, 10000);
    await check('the title is said when it is shown', async () => {
      await heard(1, 'the title sentence');
      const s = await said();
      assert(s[0].text === kTitle, JSON.stringify(s[0]));
      assert(s[0].assertive === false, 'polite');
    });
    await check('a new board: its size, the task and the first card', async () => {
      await page.keyboard.press('1');
      await heard(2, 'the board sentence');
      const s = (await said())[1];
      assert(/^Új feladat, négy sor és négy oszlop\. Keresd meg azokat a párokat, amelyek egyenlők egymással\. Első sor, első oszlop: [a-zíéáöőüűó ,]+\.$/.test(s.text),
             JSON.stringify(s));
    });
    await check('arrows say the new cell, and the edge', async () => {
      await page.keyboard.press('ArrowRight');
      await heard(3, 'the next cell');
      await page.keyboard.press('ArrowUp');
      await heard(4, 'the edge');
      const s = await said();
      assert(s[2].text.startsWith('Első sor, második oszlop: '), JSON.stringify(s[2]));
      assert(s[3].text === 'A tábla teteje.', JSON.stringify(s[3]));
    });
    await check('picks: selected, then an outcome said assertively', async () => {
      await page.keyboard.press('Enter');
      await heard(5, 'the pick');
      await page.keyboard.press('ArrowLeft');
      await heard(6, 'the move');
      await page.keyboard.press('Enter');
      await heard(7, 'the outcome');
      const s = await said();
      assert(s[4].text === 'Kiválasztva.' && !s[4].assertive, JSON.stringify(s[4]));
      assert((s[6].text === 'Nem pár.' || s[6].text.startsWith('Pár!')) && s[6].assertive,
             JSON.stringify(s[6]));
    });
    await checks.noErrors(errors);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
