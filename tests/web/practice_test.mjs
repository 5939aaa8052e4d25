// Browser test of practice offered by the page's link: without ?gyakorlas the title is
// the game's own and "3" does nothing; with ?gyakorlas=4 the title shows the fourth
// button, "3" deals a board of kind 4 alone (one pair in its own texts, the others as
// (pa+qb)²) without a clock, a wrong pick keeps both cards marked until the next key,
// F3 shows the hint, a pair goes; numbers that are no kind give one line in the
// browser's console. Prints "N passed, N failed" and exits non-zero on any failure.
//
//   node tests/web/practice_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  Checks, TextReader, assert, colour, grabFrame, load, openBrowser, serve, siteFolder, waitPixels,
  waitScreen,
} from './support.mjs';
import { Cursor, cellRect, clearedPoints, evaluate, pairsOf, readBoard } from './board.mjs';

const site = siteFolder();
const checks = new Checks();
const { check } = checks;

const kSecondLine = 'Gyakorlás: nincs időmérés. F3: súgó, ESC: vége.';
const kHint = 'két tag összegének négyzete: (x+y)² = x² + 2xy + y²';
const reader = new TextReader([...new Set(kSecondLine + kHint + 'Súgók száma:0123456789')].join(''));

// The fourth button's outline, yellow on the title only where practice is offered.
const kFourthButton = [[210, 395, colour.kYellow], [430, 425, colour.kYellow], [211, 396, colour.kBrown]];

// A card's selection frame, one pixel inside its border: yellow while it is marked.
function selectionPoint(card) {
  const { x1, y1 } = cellRect(card.c, card.r);
  return [x1 + 1, y1 + 1];
}

// Grabs the canvas until the test holds; gives that frame.
async function until(page, test, what, timeout = 8000) {
  const end = Date.now() + timeout;
  for (;;) {
    const frame = await grabFrame(page);
    if (test(frame)) return frame;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(20);
  }
}

function marked(frame, card) {
  const [x, y] = selectionPoint(card);
  return frame.index(x, y) === colour.kYellow;
}

// (pa+qb)² for whole p, q >= 1: a², ab and b² only, ab's coefficient 2pq.
function isSquareOfASum(text) {
  const p = evaluate(text);
  const a2 = p.get('2,0'), ab = p.get('1,1'), b2 = p.get('0,2');
  const root = (n) => Math.round(Math.sqrt(n));
  return p.size === 3 && a2 > 0 && b2 > 0 && root(a2) ** 2 === a2 && root(b2) ** 2 === b2 &&
    ab === 2 * root(a2) * root(b2);
}

await checks.run(async () => {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-practice-'));
  const warnings = [];
  const { context, page, errors } = await openBrowser(profile);
  page.on('console', (m) => {
    if (m.type() === 'warning') warnings.push(m.text());
  });
  try {
    await check('without the link: the game\'s own title, and "3" does nothing', async () => {
      await load(page, server.url, 10000);
      const title = await grabFrame(page);
      assert(title.index(210, 395) === colour.kBlack, 'no fourth button');
      await page.keyboard.press('3');
      await page.waitForTimeout(500);
      const after = await grabFrame(page);
      for (let y = 0; y < 480; y += 3)
        for (let x = 0; x < 640; x += 3)
          assert(after.index(x, y) === title.index(x, y), `(${x}, ${y}) changed`);
    });

    let pairs = [];
    await check('?gyakorlas=4: the fourth button, and "3" deals a board without a clock', async () => {
      await page.goto(`${server.url}?gyakorlas=4`);
      await waitScreen(page, 'title', 10000);
      await waitPixels(page, kFourthButton, 'the fourth button');
      await page.keyboard.press('3');
      await waitScreen(page, 'board');
      const frame = await grabFrame(page);
      assert(reader.read(frame, 30, 38, kSecondLine.length, colour.kOrange) === kSecondLine,
             'the second instruction line');
      assert(reader.read(frame, 340, 430, 18, colour.kOrange) === 'Súgók száma:     0', 'the hints, no time');
      const cards = readBoard(frame);
      pairs = pairsOf(cards);
      assert(pairs.length === 8, `${pairs.length} pairs`);
      assert(cards.every((card) => isSquareOfASum(card.text)),
             `cards of another kind: ${cards.map((c) => c.text).join(' | ')}`);
    });

    await check('a wrong pick keeps both cards marked until the next key, which then acts', async () => {
      const cursor = new Cursor(page);
      const [a] = pairs[0];
      const [b, partner] = pairs[1];
      await cursor.pick(a);
      await cursor.pick(b);
      // The wrong answer counted: the low tone is over.
      let frame = await until(page, (f) => reader.read(f, 222, 430, 1, colour.kRed) === '1',
                              'the wrong answer counted');
      assert(marked(frame, a) && marked(frame, b), 'both marked after the tone');
      await page.keyboard.press('F3');
      frame = await until(page, (f) => reader.read(f, 340, 430, 18, colour.kOrange) === 'Súgók száma:     1',
                          'the hint counted');
      assert(!marked(frame, a) && !marked(frame, b), 'the key took both marks off');
      assert(reader.read(frame, 8, 376, kHint.length, colour.kYellow) === kHint,
             'F3: the hint in the feedback area');
      await cursor.pick(partner);
      await cursor.pick(b);
      await waitPixels(page, [...clearedPoints(b.c, b.r), ...clearedPoints(partner.c, partner.r)],
                       'the pair cleared');
    });

    await check('numbers of the link that are no kind: one line in the browser\'s console', async () => {
      warnings.length = 0;
      await page.goto(`${server.url}?gyakorlas=4,99,x`);
      await waitScreen(page, 'title', 10000);
      await waitPixels(page, kFourthButton, 'the fourth button');
      const lines = warnings.filter((w) => w.includes('99'));
      assert(lines.length === 1 && lines[0].endsWith('kimaradtak: 99, x'), JSON.stringify(warnings));
    });

    await checks.noErrors(errors);
  } finally {
    await context.close();
    await server.stop();
  }
});
