// Browser test of the web build: checks what the built site exports, serves it on
// 127.0.0.1, plays the game in headless Chromium with real key events and reads what
// the player would see from the canvas: screens by their colours, card texts and
// hall-of-fame names with the game's own font. Prints "N passed, N failed" and exits
// non-zero on any failure.
//
//   node tests/web/web_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  Checks, assert, colour, grabFrame, hallNames, kNameX, kPlaces, load, openBrowser, palette,
  requireFiles, rowY, same, screenPicture, serve, siteFolder, taskSeconds, typeText, waitFor,
  waitPixels, waitScreen,
} from './support.mjs';
import { Cursor, clearedPoints, cursorOn, cursorPoint, pairsOf, readBoard, textBand } from './board.mjs';

const site = siteFolder();
const checks = new Checks();
const { check, figure } = checks;

const kName = 'Hős Péter';
const kDefaultName = 'ismeretlen';

// ---- What the built site exports. ----------------------------------------------------

// The functions emscripten's runtime itself exports from the module: start-up, the
// allocator, errno, the table calls and Asyncify's unwinding.
const kRuntimeFunction = /^(_main|_malloc|_free|___errno_location|___wasm_call_ctors|___stdio_exit|_fflush|stackSave|stackRestore|stackAlloc|_emscripten_stack_\w+|dynCall_\w+|_asyncify_\w+)$/;
// Runtime helpers that would let the page read the program's memory as values or text.
const kMemoryReaders = ['ccall', 'cwrap', 'getValue', 'UTF8ToString', 'UTF8ArrayToString', 'AsciiToString',
                        'UTF16ToString', 'UTF32ToString'];

// The .wasm's function exports, each with the name index.js binds it to.
function siteExports(site) {
  const wasm = new WebAssembly.Module(fs.readFileSync(path.join(site, 'index.wasm')));
  const js = fs.readFileSync(path.join(site, 'index.js'), 'utf8');
  const nameOf = new Map();
  // Minified export names may hold "$".
  for (const [, name, exported] of js.matchAll(/Module\["(\w+)"\]\s*=\s*Module\["asm"\]\["([\w$]+)"\]/g))
    nameOf.set(exported, name);
  const functions = WebAssembly.Module.exports(wasm).filter((e) => e.kind === 'function')
    .map((e) => ({ exported: e.name, name: nameOf.get(e.name) }));
  const memoryReaders = kMemoryReaders.filter((name) =>
    new RegExp(`Module\\[["']${name}["']\\]\\s*=`).test(js));
  return { functions, memoryReaders };
}

// ---- The board. ---------------------------------------------------------------------

async function showsCursor(page, c, r) {
  const [x, y] = cursorPoint(c, r);
  return same((await grabFrame(page, x, y, 1, 1)).rgb(x, y), palette[colour.kWhite]);
}

// ---- The run. -----------------------------------------------------------------------

await checks.run(async () => {
  requireFiles(site, ['index.html', 'index.js', 'index.wasm', 'index.data']);

  let total = 0;
  for (const f of ['index.wasm', 'index.js', 'index.data', 'index.html']) {
    const data = fs.readFileSync(path.join(site, f));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    if (f !== 'index.html') total += gz;
    figure(`${f}: ${data.length} bytes, ${gz} gzipped`);
  }
  figure(`.wasm + .js + .data gzipped: ${total} bytes`);

  await check('the served .wasm exports only the runtime\'s functions, the .js no reader of memory', async () => {
    const { functions, memoryReaders } = siteExports(site);
    figure(`functions the .wasm exports: ${functions.map((f) => f.name ?? f.exported).join(' ')}`);
    const unnamed = functions.filter((f) => f.name === undefined).map((f) => f.exported);
    const foreign = functions.filter((f) => f.name !== undefined && !kRuntimeFunction.test(f.name)).map((f) => f.name);
    assert(unnamed.length === 0, `.wasm exports that index.js does not name: ${unnamed.join(' ')}`);
    assert(foreign.length === 0, `.wasm exports beyond the runtime: ${foreign.join(' ')}`);
    assert(memoryReaders.length === 0, `index.js exports ${memoryReaders.join(' ')}`);
  });

  const server = await serve(site);
  const url = server.url;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-web-'));
  const errors = [];
  let browser = await openBrowser(profile, { errors });
  let { page, cdp } = browser;
  const press = (key) => page.keyboard.press(key);

  try {
    await check('title screen: page title, yellow button outlines, button fill', async () => {
      const firstFrame = await load(page, url);
      figure(`navigation to first title frame (empty storage): ${firstFrame.toFixed(0)} ms`);
      assert(await page.title() === 'Kalvora 2 - algebrai kifejezések', `page title "${await page.title()}"`);
      const frame = await grabFrame(page);
      for (const y of [215, 245, 275, 305, 335, 365])
        assert(frame.count(210, y, 430, y, colour.kYellow) === 221, `row ${y} of a button outline is not all yellow`);
      assert(frame.index(320, 230) === colour.kBrown, 'button fill is not brown');
    });

    await check('"2" shows the ten default entries in alternating colours', async () => {
      await press('2');
      await waitScreen(page, 'list');
      const { frame, names } = await hallNames(page);
      await press('Space');  // back to the title before judging, so one fault fails one check
      await waitScreen(page, 'title');
      for (let place = 1; place <= kPlaces; ++place) {
        const y = rowY(place);
        const other = place % 2 ? colour.kRed : colour.kGreen;
        assert(names[place - 1] === kDefaultName, `place ${place} reads "${names[place - 1]}"`);
        assert(frame.count(kNameX, y, 240, y + 15, other) === 0, `name of place ${place} in the other colour`);
      }
    });

    const cursor = new Cursor(page);
    let cards, pairs;
    await check('"1" deals sixteen cards showing eight pairs of equal expressions, cursor on the first', async () => {
      await press('1');
      await waitScreen(page, 'board');
      await cursorOn(page, 0, 0);
      cards = readBoard(await grabFrame(page));
      figure(`cards dealt: ${cards.map((x) => `"${x.text}"`).join(' ')}`);
      pairs = pairsOf(cards);
      assert(pairs.length === 8, `${pairs.length} pairs`);
    });

    await check('the page stays responsive while the play loop waits', async () => {
      let slowest = 0;
      for (let i = 0; i < 20; ++i) {
        const start = performance.now();
        await page.evaluate(() => KalvoraPage.frames);
        slowest = Math.max(slowest, performance.now() - start);
        await new Promise((r) => setTimeout(r, 25));
      }
      figure(`slowest page round trip while the play loop waits: ${slowest.toFixed(1)} ms`);
      assert(slowest < 100, `a round trip took ${slowest.toFixed(1)} ms`);

      await cdp.send('Performance.enable');
      const before = await taskSeconds(cdp);
      const start = performance.now();
      await new Promise((r) => setTimeout(r, 3000));
      const share = (await taskSeconds(cdp) - before) / ((performance.now() - start) / 1000);
      figure(`page main-thread busy while the play loop waits: ${(share * 100).toFixed(2)} %`);
    });

    await check('a key pressed during a tone is not lost', async () => {
      // A wrong pair: its low tone lasts 300 ms, and an arrow pressed meanwhile must
      // still move the cursor afterwards.
      const [first] = pairs[0];
      const [wrong] = pairs[1];
      await cursor.pick(first);
      await cursor.pick(wrong);
      assert(await page.evaluate(() => KalvoraPage.toneHz) === 150, 'no low tone after a wrong pair');
      const dc = wrong.c < 3 ? 1 : -1;
      await press(dc > 0 ? 'ArrowRight' : 'ArrowLeft');
      assert(await page.evaluate(() => KalvoraPage.toneHz) === 150, 'the tone ended before the arrow arrived');
      cursor.c += dc;
      await waitFor(page, () => KalvoraPage.toneHz === 0, null, 'the end of the tone');
      await cursorOn(page, cursor.c, cursor.r);
      assert(!(await showsCursor(page, wrong.c, wrong.r)), 'the cursor is still on the picked card');
    });

    await check('a whole exercise played with keys, pair by pair as the cards read, to a solved board', async () => {
      for (const [i, [a, b]] of pairs.entries()) {
        await cursor.pick(a);
        await cursor.pick(b);
        const what = `the pair "${a.text}" = "${b.text}" at (${a.c},${a.r}) and (${b.c},${b.r}) to clear`;
        if (i === pairs.length - 1) break;  // the last pair ends the board
        await waitPixels(page, [...clearedPoints(a.c, a.r), ...clearedPoints(b.c, b.r)], what);
        const frame = await grabFrame(page);
        for (const card of [a, b]) {
          const band = textBand(card.c, card.r);
          assert(frame.count(band.x1, band.y1, band.x2, band.y2, colour.kPaleYellow) === 0,
                 `the text of "${card.text}" is still shown`);
        }
      }
      await waitScreen(page, 'result');
    });

    await check('a name typed with "ő" and "é" enters the table; Backspace edits, Alt+Enter does not end it', async () => {
      await typeText(cdp, 'x');
      await press('Backspace');
      await press('Alt+Enter');  // full screen, never the game's Enter
      await typeText(cdp, kName);
      await press('Enter');
      await waitScreen(page, 'list');
      const { names } = await hallNames(page);
      assert(names[0] === kName, `place 1 reads "${names[0]}"`);
      assert(names.slice(1).every((n) => n === kDefaultName), `places 2 to 10 read ${JSON.stringify(names.slice(1))}`);
    });

    const listWithName = await screenPicture(page);
    await press('Escape');
    await waitScreen(page, 'title');

    // From the title: the list shows the name first and looks as it did when the name
    // went in; then back to the title.
    const listAsStored = async (after) => {
      await press('2');
      await waitScreen(page, 'list');
      const { names } = await hallNames(page);
      assert(names[0] === kName, `place 1 reads "${names[0]}"`);
      assert(await screenPicture(page) === listWithName, `the list looks different after the ${after}`);
      await press('Enter');
      await waitScreen(page, 'title');
    };

    await check('after a page reload the list still shows the name', async () => {
      const firstFrame = await load(page, url);
      figure(`navigation to first title frame (reload, stored table): ${firstFrame.toFixed(0)} ms`);
      await listAsStored('reload');
    });

    await check('after a browser restart with the same profile the list still shows the name', async () => {
      await browser.context.close();
      browser = await openBrowser(profile, { errors });
      ({ page, cdp } = browser);
      await load(page, url);
      await listAsStored('restart');
    });

    await check('Esc on the title screen shows the banner and a button that starts again', async () => {
      await press('Escape');
      await waitFor(page, () => KalvoraPage.ended, null, 'the end of the program');
      const end = await page.evaluate(() => ({
        code: KalvoraPage.exitCode,
        text: document.getElementById('console').textContent,
        shown: getComputedStyle(document.getElementById('end')).display !== 'none',
        focused: document.activeElement && document.activeElement.id,
      }));
      assert(end.code === 0, `exit code ${end.code}`);
      assert(end.shown, 'the console lines are not shown');
      assert(end.text.includes('Kalvora 2 - algebrai kifejezések'), `console text: ${JSON.stringify(end.text)}`);
      assert(end.focused === 'restart', 'the restart button has no focus');
      await page.click('#restart');
      await waitScreen(page, 'title');
      await press('2');
      await waitScreen(page, 'list');
      const { names } = await hallNames(page);
      assert(names[0] === kName, `place 1 after the restart reads "${names[0]}"`);
    });

    await checks.noErrors(errors);
  } finally {
    await browser.context.close().catch(() => {});
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
