// Browser test of the page as a pupil with a screen reader meets it: axe-core's WCAG 2.2
// A and AA rules on every screen (title, board, result, name entry, list, the view after
// the end), the game focused at load and kept focused, F1 and F2 kept from the browser,
// and the live regions: what kalvoraSpeak puts there reaches Chromium's accessibility
// tree, unseen, with no timer of its own; and a whole board played by ear, its cards read
// from the live regions after each key (checked against the canvas), its pairs found from
// those readings, then the result, the name typed and the list as they are heard. Prints
// the axe results and how busy the page is at rest with the accessibility tree on;
// "N passed, N failed", non-zero on a failure.
//
//   node tests/web/accessibility_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { canonical, evaluate, kColumns, kRows, pairsOf, readBoard } from './board.mjs';
import { cellSentence, ordinalOf, unread } from './heard.mjs';
import {
  Checks, accessibilityTree, assert, axeRun, grabFrame, kStepMs, liveTexts, load, openBrowser,
  requireFiles, restShares, same, serve, siteFolder, typeText, waitFor, waitHeard, waitScreen,
} from './support.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 240000 });
const { check, figure } = checks;

// Runs in the page before its own scripts: counts the timers and frame callbacks the
// page asks for, so that a test can see that saying something asks for none.
function countWakeUps() {
  window.kalvoraWakeUps = 0;
  window.kalvoraNativeTimeout = setTimeout.bind(window);
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
    const native = window[name];
    if (!native) continue;
    window[name] = function (...args) {
      ++window.kalvoraWakeUps;
      return native.apply(this, args);
    };
  }
}

// axe's WCAG rules on the page as it is: no violation.
async function noViolations(cdp, screen) {
  const { violations, passes, incomplete } = await axeRun(cdp);
  figure(`axe on the ${screen}: ${violations.length} violations, ${passes.length} rules passed` +
         `${incomplete.length ? `; for a person to judge: ${incomplete.map((r) => `${r.id} (${r.nodes.map((n) => n.split(':')[0]).join(', ')})`).join(', ')}` : ''}`);
  assert(violations.length === 0,
         violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.join('; ')}`).join('\n'));
}

const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

await checks.run(async () => {
  requireFiles(site, ['index.html']);
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-access-'));
  const errors = [];
  const { context, page, cdp } = await openBrowser(profile, { errors, initScript: countWakeUps });
  const press = (key) => page.keyboard.press(key);
  try {
    await load(page, server.url);

    await check('at load the focus is on the game: an application with a Hungarian name and role description; the title heard', async () => {
      assert(await focusedId(page) === 'screen', `focus on "${await focusedId(page)}"`);
      const { nodes, property } = await accessibilityTree(cdp);
      const game = nodes.filter((n) => n.role?.value === 'application');
      assert(game.length === 1, `${game.length} applications in the accessibility tree`);
      const [app] = game;
      assert(app.name?.value === 'Kalvora 2, algebrai kifejezések párosítása', `name "${app.name?.value}"`);
      // This Chromium's DevTools hand out the role description's UTF-8 bytes as Latin-1
      // characters (the name and description come right): read it either way.
      const described = String(property(app, 'roledescription'));
      assert([described, Buffer.from(described, 'latin1').toString('utf8')].includes('algebrai játék'),
             `role description "${described}"`);
      assert(property(app, 'focused') === true, 'the application is not focused in the tree');
      assert(/F1: hol áll a kurzor/.test(app.description?.value ?? ''), `description "${app.description?.value}"`);
      const lang = await page.evaluate(() => document.documentElement.lang);
      assert(lang === 'hu', `lang "${lang}"`);
      const title = 'Kalvora 2, algebrai kifejezések. Egyes: Start. Kettes: Legjobbak névsora. Esc: Vége.';
      await waitHeard(cdp, (t) => same(t.polite, [title]), 'the title heard');
    });

    await check('the title screen: no WCAG 2.2 A/AA violation', () => noViolations(cdp, 'title'));

    await check('F1 and F2 reach the game and not the browser: no help page opens', async () => {
      await page.evaluate(() => {
        window.kalvoraFKeys = [];
        window.addEventListener('keydown', (e) => window.kalvoraFKeys.push([e.key, e.defaultPrevented]));
      });
      // The same key on a page of no game opens the browser's help in a new tab.
      const other = await context.newPage();
      const f1 = { key: 'F1', code: 'F1', windowsVirtualKeyCode: 112, nativeVirtualKeyCode: 112 };
      const f2 = { key: 'F2', code: 'F2', windowsVirtualKeyCode: 113, nativeVirtualKeyCode: 113 };
      const rawKey = async (session, key) => {
        await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
      };
      const otherCdp = await context.newCDPSession(other);
      const help = context.waitForEvent('page', { timeout: kStepMs });
      await rawKey(otherCdp, f1);
      await (await help).close();
      await other.close();
      const opened = [];
      const watch = (p) => opened.push(p);
      context.on('page', watch);
      await page.bringToFront();
      await rawKey(cdp, f1);
      await rawKey(cdp, f2);
      await new Promise((r) => setTimeout(r, 1500));
      context.off('page', watch);
      const seen = await page.evaluate(() => window.kalvoraFKeys);
      assert(same(seen.map(([k, p]) => `${k}:${p}`), ['F1:true', 'F2:true']), `keydowns ${JSON.stringify(seen)}`);
      assert(opened.length === 0, `pages opened: ${opened.map((p) => p.url()).join(' ')}`);
      assert(await focusedId(page) === 'screen', `focus on "${await focusedId(page)}"`);
    });

    await check('what kalvoraSpeak says is in the live regions of the accessibility tree, in order; sentences said together one line', async () => {
      const polite = 'Első sor, második oszlop: a mínusz b, az egész négyzeten.';
      const rows = Array.from({ length: 40 }, (_, i) => `Sor ${i + 1}.`);
      const cases = [
        // [what is said, in runs of the program (each a list of [text, assertive, queued]),
        //  the polite lines, the assertive lines (each line its sentences)]
        [[[[polite, false]]], [[polite]], []],
        [[[['Pár! Még hét pár van hátra.', true]]], [[polite]], [['Pár! Még hét pár van hátra.']]],
        // A sentence that cuts off the one before takes its place, a queued one said with
        // it joins its line, and a queued one said later stays beside it as a line of its own.
        [[[['Nem pár.', true], ['Harmadik sor, első oszlop: üres.', false], ['Kiválasztva.', false, true]]],
         [['Harmadik sor, első oszlop: üres.', 'Kiválasztva.']], [['Nem pár.']]],
        [[[['A tábla alja.', false, true]]],
         [['Harmadik sor, első oszlop: üres.', 'Kiválasztva.'], ['A tábla alja.']], [['Nem pár.']]],
        // The same sentences once more: said again, not taken for the old ones.
        [[[['Kiválasztva.', false], ['Nem pár.', true]]], [['Kiválasztva.']], [['Nem pár.']]],
        [[[['Kiválasztva.', false]]], [['Kiválasztva.']], [['Nem pár.']]],
        [[[['ő, ű, Ő, Ű', false], ['Első hely: Hős, 89 százalék, 2 másodperc.', false, true]]],
         [['ő, ű, Ő, Ű', 'Első hely: Hős, 89 százalék, 2 másodperc.']], [['Nem pár.']]],
        // Many sentences said together: one line, in their order.
        [[rows.map((row) => [row, false, true])], [['ő, ű, Ő, Ű', 'Első hely: Hős, 89 százalék, 2 másodperc.'], rows],
         [['Nem pár.']]],
        // Lines queued without end, each said on its own: the region keeps the last ones.
        [rows.map((row) => [[row, false, true]]), rows.slice(-32).map((row) => [row]), [['Nem pár.']]],
      ];
      const regions = () => page.evaluate(() => [document.getElementById('said').innerHTML,
                                                  document.getElementById('alert').innerHTML]);
      for (const [runs, wantPolite, wantAssertive] of cases) {
        const before = await regions();
        await page.evaluate(async (runs) => {
          for (const run of runs) {
            run.forEach(([text, assertive, queued]) => kalvoraSpeak(text, assertive, queued));
            await new Promise((r) => window.kalvoraNativeTimeout(r, 0));
          }
        }, runs);
        const after = await regions();
        const { lines } = await liveTexts(cdp);
        const what = `after ${JSON.stringify(runs).slice(0, 200)}`;
        const sameLines = (a, b) => a.length === b.length && a.every((line, i) => same(line, b[i]));
        assert(sameLines(lines.polite, wantPolite), `${what}: polite lines ${JSON.stringify(lines.polite)}`);
        assert(sameLines(lines.assertive, wantAssertive), `${what}: assertive lines ${JSON.stringify(lines.assertive)}`);
        // Each region said something in this go has changed, or a reader says nothing.
        const said = runs.flat();
        if (said.some(([, a]) => !a)) assert(after[0] !== before[0], `${what}: the polite region did not change`);
        if (said.some(([, a]) => a)) assert(after[1] !== before[1], `${what}: the assertive region did not change`);
      }
    });

    await check('saying something changes nothing a sighted player sees and asks for no timer or frame', async () => {
      const shot = async () => (await cdp.send('Page.captureScreenshot', { format: 'png' })).data;
      const before = await shot();
      const asked = await page.evaluate(async () => {
        const start = window.kalvoraWakeUps;
        for (let i = 0; i < 20; ++i) kalvoraSpeak(`Mondat ${i % 3}.`, i % 2 === 1, i % 3 === 0);
        await new Promise((r) => window.kalvoraNativeTimeout(r, 200));
        return window.kalvoraWakeUps - start;
      });
      assert(asked === 0, `${asked} timers or frame callbacks asked for`);
      assert(await shot() === before, 'the page looks different');
      const boxes = await page.evaluate(() => ['said', 'alert'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return r.width * r.height;
      }));
      assert(boxes.every((area) => area <= 1), `live region areas ${boxes}`);
    });

    await check('at rest with the accessibility tree on (as under a screen reader), after sentences: figures', async () => {
      await cdp.send('Accessibility.enable');
      await cdp.send('Performance.enable');
      const quiet = await restShares(cdp, profile, 5000);
      await page.evaluate(() => { for (let i = 0; i < 5; ++i) kalvoraSpeak(`Mondat ${i}.`, i === 4); });
      const after = await restShares(cdp, profile, 5000);
      for (const [what, r] of [['title, nothing said', quiet], ['title, after five sentences', after]])
        figure(`${what}, accessibility on: page main thread busy ${r.main.toFixed(2)} %, renderer ${r.renderer.toFixed(2)} % of a core`);
    });

    // ---- A whole board by ear: the cards, the picks and their outcomes taken from the
    // live regions of the accessibility tree alone, after every key. ----------------------

    // Presses a key and waits until the region says something anew; gives its lines.
    const hear = async (key, kind) => {
      const before = (await liveTexts(cdp)).stamp[kind];
      await press(key);
      return (await waitHeard(cdp, (t) => t.stamp[kind] !== before, `the ${kind} region after ${key}`))[kind];
    };
    // The cursor as the pupil hears it: each arrow must say the cell it comes to.
    let at = { c: 0, r: 0 };
    const step = async (key, dc, dr) => {
      const lines = await hear(key, 'polite');
      const cell = cellSentence(lines[lines.length - 1]);
      const want = { c: at.c + dc, r: at.r + dr };
      assert(cell && cell.c === want.c && cell.r === want.r,
             `${key} from (${at.c},${at.r}) is heard as ${JSON.stringify(lines)}`);
      at = want;
      return cell;
    };
    const moveTo = async (c, r) => {
      while (at.c < c) await step('ArrowRight', 1, 0);
      while (at.c > c) await step('ArrowLeft', -1, 0);
      while (at.r < r) await step('ArrowDown', 0, 1);
      while (at.r > r) await step('ArrowUp', 0, -1);
    };
    // Picks a card: "Kiválasztva." for the first of two, the outcome (assertive) for the second.
    const pick = async (card, second) => {
      await moveTo(card.c, card.r);
      const lines = await hear('Enter', second ? 'assertive' : 'polite');
      return lines[lines.length - 1];
    };

    let cards;
    await check('the board: no violation; a click beside the picture gives the focus back to the game', async () => {
      await press('1');
      const heard = await waitHeard(cdp, (t) => t.polite.some((l) => l.startsWith('Új feladat')), 'the new board');
      await waitScreen(page, 'board');
      const dealt = heard.polite.find((l) => l.startsWith('Új feladat'));
      assert(dealt.startsWith('Új feladat, négy sor és négy oszlop.'), `heard "${dealt}"`);
      const first = cellSentence(dealt);
      assert(first && first.c === 0 && first.r === 0, `the new board's card: "${dealt}"`);
      cards = [{ c: 0, r: 0, reading: first.reading }];
      await noViolations(cdp, 'board');
      const box = await page.locator('#screen').boundingBox();
      assert(box.x >= 20, `no room beside the picture: ${JSON.stringify(box)}`);
      // Without the page's help the click leaves the focus on the body.
      await page.mouse.click(box.x / 2, box.y + box.height / 2);
      assert(await focusedId(page) === 'screen', `focus on "${await focusedId(page)}"`);
    });

    await check('by ear: the edges, then all sixteen cards walked and read back as the expressions shown', async () => {
      for (const [key, edge] of [['ArrowLeft', 'A tábla bal széle.'], ['ArrowUp', 'A tábla teteje.']]) {
        const lines = await hear(key, 'polite');
        assert(same(lines, [edge]), `${key} at the corner is heard as ${JSON.stringify(lines)}`);
      }
      // Along the rows, back and forth.
      for (let r = 0; r < kRows; ++r) {
        if (r > 0) cards.push({ c: at.c, r, reading: (await step('ArrowDown', 0, 1)).reading });
        const dc = r % 2 ? -1 : 1;
        for (let k = 1; k < kColumns; ++k) {
          const cell = await step(dc > 0 ? 'ArrowRight' : 'ArrowLeft', dc, 0);
          cards.push({ c: cell.c, r: cell.r, reading: cell.reading });
        }
      }
      for (const card of cards) card.text = unread(card.reading);
      figure(`cards heard: ${cards.map((x) => `"${x.reading}"`).join(', ')}`);
      // What the pupil hears is what the canvas shows.
      const shown = readBoard(await grabFrame(page));
      const wrong = cards.filter((card) => {
        const text = shown.find((x) => x.c === card.c && x.r === card.r).text;
        return canonical(evaluate(text)) !== canonical(evaluate(card.text));
      });
      assert(cards.length === 16 && wrong.length === 0,
             `heard otherwise than shown: ${wrong.map((x) => `(${x.c},${x.r}) "${x.reading}"`).join('; ')}`);
    });

    await check('by ear: a wrong pick, F1 and F2 (twice), then the eight pairs found from the readings alone', async () => {
      const pairs = pairsOf(cards);
      assert(pairs.length === 8, `${pairs.length} pairs`);
      assert(await pick(pairs[0][0], false) === 'Kiválasztva.', 'the first pick is not heard');
      const outcome = await pick(pairs[1][0], true);
      assert(outcome === 'Nem pár.', `a wrong pick is heard as "${outcome}"`);
      const again = await hear('F1', 'polite');
      const cell = cellSentence(again[again.length - 1]);
      assert(cell && cell.c === at.c && cell.r === at.r, `F1 at (${at.c},${at.r}) is heard as ${JSON.stringify(again)}`);
      const panel = /^Jó válaszok száma: 0, rossz válaszok száma: 1, eredményesség: 0 százalék, idő: \d+ másodperc\.$/;
      for (let i = 0; i < 2; ++i) {
        const lines = await hear('F2', 'polite');
        assert(lines.length === 1 && panel.test(lines[0]), `F2 is heard as ${JSON.stringify(lines)}`);
      }
      for (const [i, [a, b]] of pairs.entries()) {
        assert(await pick(a, false) === 'Kiválasztva.', `"${a.reading}" is not heard selected`);
        const said = await pick(b, true);
        const want = i === 7 ? 'Pár! Megvan mind a nyolc pár.' : `Pár! Még ${7 - i} pár van hátra.`;
        assert(said === want, `the pair "${a.reading}" = "${b.reading}" is heard as "${said}"`);
      }
      const heard = await waitHeard(cdp, (t) => t.polite.some((l) => l.startsWith('Gratulálok!')), 'the result');
      const result = heard.polite.find((l) => l.startsWith('Gratulálok!'));
      assert(/Jó válaszok száma: 8, rossz válaszok száma: 1, eredményesség: 89 százalék/.test(result) &&
             /az első helyre/.test(result), `the result is heard as "${result}"`);
      await waitScreen(page, 'result');
    });

    await check('the result: no violation', () => noViolations(cdp, 'result'));

    await check('the name entry on a touch screen: its field and buttons labelled, the focus stays in the field, each key heard', async () => {
      await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      const tap = async (x, y) => {
        const point = { x, y, id: 1, radiusX: 2, radiusY: 2, force: 1 };
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      };
      await tap(5, 5);  // beside the picture: the bar comes up
      await waitFor(page, () => getComputedStyle(document.getElementById('name')).display !== 'none' &&
                               document.getElementById('name').offsetWidth > 0, null, 'the name field');
      const field = await page.locator('#name').boundingBox();
      await tap(field.x + field.width / 2, field.y + field.height / 2);
      await waitFor(page, () => document.activeElement === document.getElementById('name'), null, 'the field focused');
      // Typed into the field as a system keyboard does: each change is heard.
      const typed = async (act, what, want) => {
        const before = (await liveTexts(cdp)).stamp.polite;
        await act();
        const { polite } = await waitHeard(cdp, (t) => t.stamp.polite !== before, `the echo of ${what}`);
        assert(same(polite, [want]), `${what} is heard as ${JSON.stringify(polite)}`);
      };
      for (const [ch, want] of [['H', 'nagy H'], ['ő', 'ő'], ['x', 'x']]) await typed(() => typeText(cdp, ch), `"${ch}"`, want);
      await typed(() => press('Backspace'), 'Backspace', 'x törölve.');
      await typed(() => typeText(cdp, 's'), '"s"', 's');
      assert(await focusedId(page) === 'name', `focus on "${await focusedId(page)}" while the name is typed`);
      const labels = await page.evaluate(() => ['name', 'erase', 'ok', 'giveup'].map((id) => {
        const e = document.getElementById(id);
        return [id, e.getAttribute('aria-label') || e.textContent.trim()];
      }));
      assert(labels.every(([, l]) => l), `unlabelled: ${JSON.stringify(labels)}`);
      await noViolations(cdp, 'name entry (touch bar shown)');
    });

    await check('the list: no violation; the focus is back on the game once the name is in; the name and the ten rows heard', async () => {
      const before = (await liveTexts(cdp)).stamp.polite;
      await press('Enter');
      await waitScreen(page, 'list');
      assert(await focusedId(page) === 'screen', `focus on "${await focusedId(page)}"`);
      // The name, then the list in order, all heard together.
      const { polite, lines } = await waitHeard(cdp, (t) => t.stamp.polite !== before && t.polite.length >= 12, 'the list');
      const row = /^(\p{L}+) hely: (.*), (\d+) százalék, (\d+) másodperc\.$/u;
      assert(polite[0] === 'A neved: Hős.' && polite[1] === 'Legjobbak névsora.', `heard ${JSON.stringify(polite.slice(0, 2))}`);
      // The list is said in one go: one line, which a reader reads in its order.
      const list = lines.polite[lines.polite.length - 1];
      assert(list.length === 11 && list[0] === 'Legjobbak névsora.', `the list's lines: ${JSON.stringify(lines.polite)}`);
      const rows = polite.slice(2).map((l) => l.match(row));
      assert(rows.length === 10 && rows.every(Boolean), `the rows heard: ${JSON.stringify(polite.slice(2))}`);
      assert(rows[0][1] === 'Első' && rows[0][2] === 'Hős' && rows[0][3] === '89', `place 1 heard as "${rows[0][0]}"`);
      assert(rows.slice(1).every((m, i) => ordinalOf(m[1]) === i + 2 && m[2] === 'ismeretlen' && m[3] === '0' && m[4] === '999'),
             `places 2 to 10 heard as ${JSON.stringify(polite.slice(3))}`);
      await noViolations(cdp, 'list');
    });

    await check('the view after the end: no violation, the focus on its restart button', async () => {
      await press('Escape');
      await waitScreen(page, 'title');
      await press('Escape');
      await waitFor(page, () => KalvoraPage.ended, null, 'the end of the program');
      assert(await focusedId(page) === 'restart', `focus on "${await focusedId(page)}"`);
      await noViolations(cdp, 'view after the end');
    });

    await checks.noErrors(errors);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
