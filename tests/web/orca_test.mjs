// The whole page under a real screen reader, as a blind pupil meets it: Debian's Orca in
// Hungarian over Chromium on a virtual X screen (tests/web/orca.mjs), keys pressed as X
// key events, and everything judged by what Orca handed to the speech-dispatcher:
//   - the reading at load: the title sentence once, nothing of the page before it but
//     Orca's own notices about the window, the loading and its mode;
//   - "1" starts a board with no command of Orca's, at load and after F5;
//   - with ?naplo, the class log's button under the game: the same reading at load,
//     "1" asks "Ki játszik?" with no command of Orca's, and Tab and Enter save the file,
//     the keys back with the game after;
//   - a whole board solved from what Orca said, the name typed, and the list after it
//     heard in order, the heading first;
//   - no English from the start to the download.
// When a key is taken by Orca (browse mode), the run says so as a failure, then gives
// Orca's own command for focus mode (Insert+A), as a pupil who knows it would, to go on.
// Prints the transcript and "N passed, N failed"; exits 77 when Orca is not installed.
//
//   node tests/web/orca_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { kColumns, kRows, pairsOf } from './board.mjs';
import { cellSentence, ordinalOf, unread } from './heard.mjs';
import { Desktop } from './orca.mjs';
import { Checks, assert, requireFiles, serve, siteFolder } from './support.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 420000 });
const { check, figure } = checks;

const kTitle = 'Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége.';
const kName = 'Peti';
// Orca's own notices that may come at a page's load: the window (before and after the
// page has named it) or the tab it opened in, the loading, the mode it chose.
const kOrcaNotices = [
  /^(Kalvora 2 - algebrai kifejezések - )?Chromium keret\.$/,
  /^Kalvora 2 - algebrai kifejezések lapfül\.$/,
  /^Betöltés, kis türelmet\.$/,
  /^Kalvora 2 - algebrai kifejezések betöltése befejeződött\.$/,
  /^Fókuszmód bekapcsolva\.?$/,
];
// Words of English that no Hungarian sentence holds.
const kEnglish = /\b(the|this|that|page|press|dialog|translate|focused|currently|loading|untitled|button|frame|heading|level|link|clickable|application|canvas|install|window|not)\b/i;
const kBoardDealt = /^Új feladat, négy sor és négy oszlop\./;

const isNotice = (u) => kOrcaNotices.some((n) => n.test(u));

// The page's own sentences heard among Orca's echoes and notices.
const fromPage = (said) => said.filter((u) => !isNotice(u) && !isKeyEcho(u));
// Orca's echo of a key: a character, a key's name, nothing longer than two words.
function isKeyEcho(u) {
  return !/[.!?:]$/.test(u) && u.split(/\s+/).length <= 2;
}

// Sentences in order, however Orca grouped them into utterances.
const sentences = (said) => said.join(' ').split(/(?<=[.!?])\s+/u).filter(Boolean);

// The checks of a reading at a load: the title once, after nothing of the page.
function checkLoadReading(said, when) {
  figure(`${when}, heard: ${JSON.stringify(said)}`);
  const others = said.filter((u) => u !== kTitle && !isNotice(u) && u !== 'F5');
  const titles = said.filter((u) => u === kTitle).length;
  assert(titles === 1, `${when}: the title sentence heard ${titles} times`);
  assert(others.length === 0, `${when}: heard besides the title and Orca's notices: ${JSON.stringify(others)}`);
  const repeated = said.filter((u, i) => said.indexOf(u) !== i);
  assert(repeated.length === 0, `${when}: heard twice: ${JSON.stringify(repeated)}`);
}

await checks.run(async () => {
  requireFiles(site, ['index.html']);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-orca-'));
  let desk;
  try {
    desk = await Desktop.start(folder);
  } catch (e) {
    if (!(e instanceof Desktop.Missing)) throw e;
    console.log(`skipped: ${e.message}`);
    process.exit(77);
  }
  const server = await serve(site);
  const started = performance.now();
  try {
    // "1" on the title: the new board, or, when Orca took the key, the failure and Orca's
    // command for focus mode, then "1" again.
    const startBoard = async (when) => {
      const board = (said) => fromPage(said).find((u) => kBoardDealt.test(u));
      let dealt;
      await check(`${when}: "1" starts a board with no command of Orca's`, async () => {
        try {
          dealt = (await desk.press('1', board, { timeout: 6000 })).answer;
        } catch (e) {
          throw new Error(`the key did not reach the game; heard ${JSON.stringify(e.said ?? e.message)}`);
        }
      });
      if (!dealt) {
        await desk.press('Insert+a', null, { quietMs: 1000 });
        dealt = (await desk.press('1', board)).answer;
      }
      return dealt;
    };

    const opened = desk.said().length;
    await desk.openBrowser(server.url);
    await check('the reading at load: the title sentence once, nothing of the page before it', async () => {
      await desk.afterKey(opened, 'the load', (said) => said.includes(kTitle), 30000, 0);
      // The whole reading: until Orca has been quiet for a while.
      checkLoadReading(await desk.settle(2500, 60000, opened), 'at load');
    });

    await check('on the title, F1 repeats the title sentence and F2 says it too', async () => {
      for (const key of ['F1', 'F2']) {
        const { said } = await desk.press(key, (s) => fromPage(s).includes(kTitle), { timeout: 4000 });
        assert(fromPage(said).filter((u) => u === kTitle).length === 1, `${key} is heard as ${JSON.stringify(said)}`);
      }
    });

    const first = await startBoard('at load');

    // ---- A board by ear: the cards walked and read, the pairs worked out from the
    // readings, picked, and the outcomes heard. -------------------------------------------
    let at = { c: 0, r: 0 };
    const cards = [];
    const hearCell = (want) => (said) => {
      for (const u of fromPage(said)) {
        const cell = cellSentence(u);
        if (cell && cell.c === want.c && cell.r === want.r) return cell;
      }
      return undefined;
    };
    const step = async (key, dc, dr) => {
      const want = { c: at.c + dc, r: at.r + dr };
      const { answer } = await desk.press(key, hearCell(want));
      at = want;
      return answer;
    };
    const moveTo = async (c, r) => {
      while (at.c < c) await step('Right', 1, 0);
      while (at.c > c) await step('Left', -1, 0);
      while (at.r < r) await step('Down', 0, 1);
      while (at.r > r) await step('Up', 0, -1);
    };
    const pick = async (card, want) => {
      await moveTo(card.c, card.r);
      return (await desk.press('Return', (said) => fromPage(said).find((u) => want.test(u)))).answer;
    };

    await check('a board solved from what Orca said: sixteen cards read, eight pairs found by ear', async () => {
      const dealt = cellSentence(first ?? '');
      assert(dealt && dealt.c === 0 && dealt.r === 0, `the board is heard as ${JSON.stringify(first)}`);
      cards.push({ c: 0, r: 0, reading: dealt.reading });
      for (let r = 0; r < kRows; ++r) {
        if (r > 0) cards.push({ c: at.c, r, reading: (await step('Down', 0, 1)).reading });
        const dc = r % 2 ? -1 : 1;
        for (let k = 1; k < kColumns; ++k) {
          const cell = await step(dc > 0 ? 'Right' : 'Left', dc, 0);
          cards.push({ c: cell.c, r: cell.r, reading: cell.reading });
        }
      }
      for (const card of cards) card.text = unread(card.reading);
      figure(`cards heard: ${cards.map((x) => `"${x.reading}"`).join(', ')}`);
      const pairs = pairsOf(cards);
      for (const [i, [a, b]] of pairs.entries()) {
        await pick(a, /^Kiválasztva\.$/);
        const left = i === 7 ? 'Megvan mind a nyolc pár.' : `Még ${7 - i} pár van hátra.`;
        await pick(b, new RegExp(`^Pár! ${left}`));
      }
      await desk.settle(1500);
      const result = desk.utterances().findLast((u) => u.startsWith('Gratulálok!'));
      assert(result && /az első helyre/.test(result), `the result is heard as ${JSON.stringify(result)}`);
    });

    await check('the name typed, then the list heard in order: the name, the heading, the ten places', async () => {
      // Each letter as the game says it; Orca's own echo of a small letter is the same.
      for (const ch of kName) {
        const upper = ch !== ch.toLowerCase();
        const echo = upper ? `nagy ${ch}` : ch;
        await desk.type(ch, (said) => said.filter((u) => u === echo).length >= (upper ? 1 : 2));
      }
      const { said } = await desk.press('Return', (s) => sentences(fromPage(s)).some((u) => u.startsWith('Tizedik hely')),
                                        { quietMs: 1500 });
      const heard = sentences(fromPage(said));
      figure(`after the name, heard: ${JSON.stringify(said)}`);
      const want = [`A neved: ${kName}.`, 'Legjobbak névsora.'];
      assert(heard[0] === want[0] && heard[1] === want[1], `heard first ${JSON.stringify(heard.slice(0, 2))}`);
      const places = heard.slice(2).map((u) => u.match(/^(\p{L}+) hely: (.*), (\d+) százalék, (\d+) másodperc\.$/u));
      assert(places.length === 10 && places.every(Boolean), `the places heard: ${JSON.stringify(heard.slice(2))}`);
      const order = places.map((m) => ordinalOf(m[1]));
      assert(order.every((n, i) => n === i + 1), `the places heard in the order ${order.join(', ')}`);
      assert(places[0][2] === kName, `place 1 heard as "${places[0][0]}"`);
    });

    await check('after F5 on the title: the reading again, the title sentence once', async () => {
      await desk.press('x', (said) => said.includes(kTitle));
      const from = desk.said().length;
      await desk.press('F5', (said) => said.includes(kTitle), { quietMs: 2500, timeout: 30000 });
      checkLoadReading(desk.utterances().slice(from), 'after F5');
    });
    await startBoard('after F5');

    // The page with the class log's button under the game, in a tab of its own.
    await check('with ?naplo: the same reading at load; "1" asks "Ki játszik?" with no command of Orca\'s', async () => {
      const from = desk.said().length;
      await desk.openBrowser(`${server.url}?naplo`);
      await desk.afterKey(from, 'the load with ?naplo', (said) => said.includes(kTitle), 30000, 0);
      checkLoadReading(await desk.settle(2500, 60000, from), 'with ?naplo');
      const asked = (said) => fromPage(said).some((u) => u.startsWith('Ki játszik?'));
      try {
        await desk.press('1', asked, { timeout: 6000 });
      } catch (e) {
        throw new Error(`the key did not reach the game; heard ${JSON.stringify(e.said ?? e.message)}`);
      }
    });

    await check('no English from the load to the download: every sentence asked for in Hungarian, none in English', async () => {
      const said = desk.said();
      const foreign = said.filter(([lang, text]) => lang !== 'hu' || kEnglish.test(text));
      assert(foreign.length === 0, `heard: ${JSON.stringify(foreign)}`);
    });
    // Last, as Chromium's own notice of a download comes in its own UI's language
    // (English here: its Hungarian is chromium-l10n's), which is not the page's.
    await check('with ?naplo: Tab and Enter save the file with no command of Orca\'s; the keys go back to the game', async () => {
      await desk.press('Escape', (said) => fromPage(said).includes(kTitle));
      // Orca 43 says nothing of a button the focus comes to from the application: the
      // keys' help tells of it.
      const { said } = await desk.press('Tab', null, { quietMs: 1500 });
      figure(`Tab with ?naplo, heard: ${JSON.stringify(said)}`);
      const downloads = path.join(folder, 'home', 'Downloads');
      const saved = () => (fs.existsSync(downloads) ? fs.readdirSync(downloads) : []).filter((f) => /^eredmenyek-.*\.csv$/.test(f));
      const { said: afterEnter } = await desk.press('Return', () => saved().length > 0, { timeout: 8000, quietMs: 1500 });
      figure(`Enter on the button, heard: ${JSON.stringify(afterEnter)}; saved: ${saved()}`);
      const text = fs.readFileSync(path.join(downloads, saved()[0]), 'utf8');
      assert(text.startsWith('\ufeffidőpont;név;'), `the saved file begins ${JSON.stringify(text.slice(0, 20))}`);
      try {
        await desk.press('1', (s) => fromPage(s).some((u) => u.startsWith('Ki játszik?')), { timeout: 6000 });
      } catch (e) {
        throw new Error(`after the download the key did not reach the game; heard ${JSON.stringify(e.said ?? e.message)}`);
      }
    });
    figure(`the run took ${((performance.now() - started) / 1000).toFixed(0)} s from the browser's start, ` +
           `${process.uptime().toFixed(0)} s in all`);
  } finally {
    const transcript = path.join(folder, 'said.txt');
    if (desk) fs.writeFileSync(transcript, desk.utterances().join('\n') + '\n');
    await desk?.stop();
    await server.stop();
    if (checks.failed === 0) fs.rmSync(folder, { recursive: true, force: true });
    else console.log(`     kept for a look: ${folder} (said.txt, orca-debug.txt)`);
  }
});
