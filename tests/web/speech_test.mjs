// Browser test of the sentences the game hands to the page: the page's kalvoraSpeak,
// wrapped by the test, writes down every call, and the list, the title, a new board,
// the cursor's moves and an edge must arrive in order, in Hungarian with their
// accents, polite; a pick's outcome assertive. Prints "N passed, N failed"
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

// Wraps the page's own kalvoraSpeak, which the game looks up at each sentence: every
// call is written down and passed on.
function listen() {
  window.kalvoraSaid = [];
  const pageOwn = window.kalvoraSpeak;
  window.kalvoraSpeak = (text, assertive, queued) => {
    window.kalvoraSaid.push({ text, assertive, queued });
    if (typeof pageOwn === 'function') pageOwn(text, assertive, queued);
  };
}

const kTitle = 'Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége.';

await checks.run(async () => {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-speech-'));
  const { context, page, errors } = await openBrowser(profile);
  const said = () => page.evaluate(() => window.kalvoraSaid);
  const heard = (n, what) => waitFor(page, (k) => window.kalvoraSaid.length >= k, n, what);
  try {
    await load(page, server.url, 10000);
    await page.evaluate(listen);
    await check('the list, then the title again when a key closes it', async () => {
      await page.keyboard.press('2');
      await heard(11, 'the list');
      await page.keyboard.press('x');
      await heard(12, 'the title sentence');
      const s = await said();
      assert(s[0].text === 'Legjobbak névsora.', JSON.stringify(s[0]));
      assert(s[1].text === 'Első hely: ismeretlen, 0 százalék, 999 másodperc.', JSON.stringify(s[1]));
      assert(s[11].text === kTitle, JSON.stringify(s[11]));
      assert(s.every((u) => u.assertive === false), 'polite');
      await page.evaluate(() => { window.kalvoraSaid.length = 0; });
    });
    await check('a new board: its size, the task and the first card', async () => {
      await page.keyboard.press('1');
      await heard(1, 'the board sentence');
      const s = (await said())[0];
      assert(/^Új feladat, négy sor és négy oszlop\. Keresd meg azokat a párokat, amelyek egyenlők egymással\. Első sor, első oszlop: [a-zíéáöőüűó ,]+\.$/.test(s.text),
             JSON.stringify(s));
    });
    await check('arrows say the new cell, and the edge', async () => {
      await page.keyboard.press('ArrowRight');
      await heard(2, 'the next cell');
      await page.keyboard.press('ArrowUp');
      await heard(3, 'the edge');
      const s = await said();
      assert(s[1].text.startsWith('Első sor, második oszlop: '), JSON.stringify(s[1]));
      assert(s[2].text === 'A tábla teteje.', JSON.stringify(s[2]));
    });
    await check('picks: selected, then an outcome said assertively', async () => {
      await page.keyboard.press('Enter');
      await heard(4, 'the pick');
      await page.keyboard.press('ArrowLeft');
      await heard(5, 'the move');
      await page.keyboard.press('Enter');
      await heard(6, 'the outcome');
      const s = await said();
      assert(s[3].text === 'Kiválasztva.' && !s[3].assertive, JSON.stringify(s[3]));
      assert((s[5].text === 'Nem pár.' || s[5].text.startsWith('Pár!')) && s[5].assertive,
             JSON.stringify(s[5]));
    });
    await checks.noErrors(errors);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
