// Browser test of the web build: serves the built site on 127.0.0.1, plays the game in
// headless Chromium with real key events and reads what the player would see from
// the canvas. Prints "N passed, N failed" and exits non-zero on any failure.
//
//   node tests/web/web_test.mjs [site folder]     (default: build/web/site)

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../../build/web/site'));
const kWholeRunMs = 180000;
const kStepMs = 8000;

// The game's colours as the canvas shows them (6-bit levels widened to 8 bits).
const YELLOW = [255, 255, 85];
const BUTTON_FILL = [93, 69, 32];
const LIST_PANEL = [0, 81, 0];
const BRIGHT_GREEN = [0, 255, 0];
const RED = [255, 0, 0];
const WHITE = [255, 255, 255];
const RESULT_PANEL = [0, 0, 81];

const kName = 'Hős Péter';

// ---- A tiny runner: steps run in order, each one a check of its own. ----------------

let passed = 0;
let failed = 0;
const figures = [];

async function check(name, fn) {
  try {
    await fn();
    ++passed;
    console.log(`ok   ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}\n     ${String(e && e.stack || e).split('\n').slice(0, 4).join('\n     ')}`);
  }
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

function same(a, b) {
  return a.length === b.length && a.every((v, i) => v === b[i]);
}

// ---- The site, served as static files. ----------------------------------------------

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(root) {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'content-type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'cache-control': 'no-store',
      });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- The browser. -------------------------------------------------------------------

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH');
}

const kBrowserArgs = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
if (process.getuid?.() === 0) kBrowserArgs.push('--no-sandbox');

const consoleErrors = [];

async function openBrowser(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    args: kBrowserArgs,
    headless: true,
    viewport: { width: 1280, height: 720 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

// ---- Looking at the screen. ---------------------------------------------------------

function pixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const d = KalvoraPage.canvas.getContext('2d').getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [x, y]);
}

// How many pixels of the rectangle show the colour.
function countColour(page, x1, y1, x2, y2, rgb) {
  return page.evaluate(([x1, y1, x2, y2, rgb]) => {
    const w = x2 - x1 + 1, h = y2 - y1 + 1;
    const d = KalvoraPage.canvas.getContext('2d').getImageData(x1, y1, w, h).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4)
      if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) ++n;
    return n;
  }, [x1, y1, x2, y2, rgb]);
}

function screenPicture(page) {
  return page.evaluate(() => KalvoraPage.canvas.toDataURL());
}

async function waitFor(page, fn, arg, what) {
  try {
    await page.waitForFunction(fn, arg, { timeout: kStepMs, polling: 20 });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

// Pixel tests run in the page, so waiting for a screen is one waitForFunction.
const kScreens = {
  title: `(() => { const c = KalvoraPage.canvas.getContext('2d');
      const p = (x, y) => Array.from(c.getImageData(x, y, 1, 1).data.slice(0, 3)).join();
      return KalvoraPage.frames > 0 && p(300, 230) === '${BUTTON_FILL}' && p(210, 215) === '${YELLOW}'
          && p(430, 305) === '${YELLOW}'; })()`,
  list: `(() => { const d = KalvoraPage.canvas.getContext('2d').getImageData(100, 150, 1, 1).data;
      return [d[0], d[1], d[2]].join() === '${LIST_PANEL}'; })()`,
  result: `(() => { const d = KalvoraPage.canvas.getContext('2d').getImageData(500, 360, 1, 1).data;
      return [d[0], d[1], d[2]].join() === '${RESULT_PANEL}'; })()`,
};

function waitScreen(page, name) {
  return waitFor(page, kScreens[name], null, `the ${name} screen`);
}

async function load(page, url) {
  await page.goto(url);
  await waitScreen(page, 'title');
  return page.evaluate(() => KalvoraPage.firstFrameAt);
}

// ---- Keys. --------------------------------------------------------------------------

function press(page, key) {
  return page.keyboard.press(key);
}

// Characters the keyboard helper does not know (ő) go straight through the DevTools
// protocol, as a layout would deliver them.
async function typeText(cdp, text) {
  for (const ch of text) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
  }
}

// ---- The board. ---------------------------------------------------------------------

function boardKinds(page) {
  return page.evaluate(() => {
    const cells = [];
    for (let c = 0; c < 4; ++c)
      for (let r = 0; r < 4; ++r) cells.push({ c, r, kind: Module._KalvoraBoardKind(c, r) });
    return cells;
  });
}

function hallName(page, place) {
  return page.evaluate((k) => Module.UTF8ToString(Module._KalvoraHallName(k)), place);
}

// The cursor frame's top edge, white while the cursor stands on the cell.
function cursorOn(page, c, r) {
  return page.evaluate(([c, r]) => {
    const d = KalvoraPage.canvas.getContext('2d').getImageData(8 + 157 * c + 60, 58 + 80 * r, 1, 1).data;
    return d[0] === 255 && d[1] === 255 && d[2] === 255;
  }, [c, r]);
}

class Cursor {
  constructor(page) {
    this.page = page;
    this.c = 0;
    this.r = 0;
  }
  async moveTo(c, r) {
    while (this.c < c) { await press(this.page, 'ArrowRight'); ++this.c; }
    while (this.c > c) { await press(this.page, 'ArrowLeft'); --this.c; }
    while (this.r < r) { await press(this.page, 'ArrowDown'); ++this.r; }
    while (this.r > r) { await press(this.page, 'ArrowUp'); --this.r; }
  }
  async pick(cell) {
    await this.moveTo(cell.c, cell.r);
    await press(this.page, 'Enter');
  }
}

// ---- The run. -----------------------------------------------------------------------

async function main() {
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data'])
    if (!fs.existsSync(path.join(site, f))) throw new Error(`${path.join(site, f)} missing: build the web preset first`);

  let total = 0;
  for (const f of ['index.wasm', 'index.js', 'index.data', 'index.html']) {
    const data = fs.readFileSync(path.join(site, f));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    if (f !== 'index.html') total += gz;
    figures.push(`${f}: ${data.length} bytes, ${gz} gzipped`);
  }
  figures.push(`.wasm + .js + .data gzipped: ${total} bytes`);

  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-web-'));
  let browser = await openBrowser(profile);
  let { page, cdp } = browser;

  try {
    await check('title screen: page title, yellow button outlines, button fill', async () => {
      const firstFrame = await load(page, url);
      figures.push(`navigation to first title frame (empty storage): ${firstFrame.toFixed(0)} ms`);
      assert(await page.title() === 'Kalvora 2 - algebrai kifejezések', `page title "${await page.title()}"`);
      for (const y of [215, 245, 275, 305, 335, 365])
        assert(await countColour(page, 210, y, 430, y, YELLOW) === 221, `row ${y} of a button outline is not all yellow`);
      assert(same(await pixel(page, 320, 230), BUTTON_FILL), 'button fill is not colour 8');
    });

    await check('"2" shows the ten default entries in alternating colours', async () => {
      await press(page, '2');
      await waitScreen(page, 'list');
      for (let place = 1; place <= 10; ++place) {
        const y = 150 + 25 * place;
        const colour = place % 2 ? BRIGHT_GREEN : RED;
        const other = place % 2 ? RED : BRIGHT_GREEN;
        assert(await countColour(page, 149, y, 240, y + 15, colour) > 20, `name of place ${place} not in its colour`);
        assert(await countColour(page, 149, y, 240, y + 15, other) === 0, `name of place ${place} in the other colour`);
        assert(await hallName(page, place) === 'ismeretlen', `place ${place} is "${await hallName(page, place)}"`);
      }
      await press(page, 'Space');
      await waitScreen(page, 'title');
    });

    const cursor = new Cursor(page);
    let cells;
    await check('"1" starts an exercise: sixteen cards in eight pairs, cursor on the first card', async () => {
      await press(page, '1');
      await waitFor(page, () => Module._KalvoraBoardKind(0, 0) > 0, null, 'the board');
      cells = await boardKinds(page);
      const counts = {};
      for (const cell of cells) counts[cell.kind] = (counts[cell.kind] ?? 0) + 1;
      assert(Object.keys(counts).length === 8 && Object.values(counts).every((n) => n === 2),
             `kinds on the board: ${JSON.stringify(counts)}`);
      await waitFor(page, ([c, r]) => {
        const d = KalvoraPage.canvas.getContext('2d').getImageData(8 + 157 * c + 60, 58 + 80 * r, 1, 1).data;
        return d[0] === 255 && d[1] === 255 && d[2] === 255;
      }, [0, 0], 'the cursor on the first card');
    });

    await check('the page stays responsive while the play loop waits', async () => {
      let slowest = 0;
      for (let i = 0; i < 20; ++i) {
        const start = performance.now();
        await page.evaluate(() => KalvoraPage.frames);
        slowest = Math.max(slowest, performance.now() - start);
        await new Promise((r) => setTimeout(r, 25));
      }
      figures.push(`slowest page round trip while the play loop waits: ${slowest.toFixed(1)} ms`);
      assert(slowest < 100, `a round trip took ${slowest.toFixed(1)} ms`);

      await cdp.send('Performance.enable');
      const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
      const before = await busy();
      const start = performance.now();
      await new Promise((r) => setTimeout(r, 3000));
      const share = (await busy() - before) / ((performance.now() - start) / 1000);
      figures.push(`page main-thread busy while the play loop waits: ${(share * 100).toFixed(2)} %`);
    });

    await check('a key pressed during a tone is not lost', async () => {
      // A wrong pair: its low tone lasts 300 ms, and an arrow pressed meanwhile must
      // still move the cursor afterwards.
      const first = cells[0];
      const wrong = cells.find((cell) => cell.kind !== first.kind && (cell.c !== first.c || cell.r !== first.r));
      await cursor.pick(first);
      await cursor.pick(wrong);
      assert(await page.evaluate(() => KalvoraPage.toneHz) === 150, 'no low tone after a wrong pair');
      const dc = wrong.c < 3 ? 1 : -1;
      await press(page, dc > 0 ? 'ArrowRight' : 'ArrowLeft');
      assert(await page.evaluate(() => KalvoraPage.toneHz) === 150, 'the tone ended before the arrow arrived');
      cursor.c += dc;
      await waitFor(page, () => KalvoraPage.toneHz === 0, null, 'the end of the tone');
      await waitFor(page, ([c, r]) => {
        const d = KalvoraPage.canvas.getContext('2d').getImageData(8 + 157 * c + 60, 58 + 80 * r, 1, 1).data;
        return d[0] === 255 && d[1] === 255 && d[2] === 255;
      }, [cursor.c, cursor.r], 'the cursor moved by the arrow pressed during the tone');
      assert(!(await cursorOn(page, wrong.c, wrong.r)), 'the cursor is still on the picked card');
    });

    await check('a whole exercise played with keys to a solved board', async () => {
      const byKind = {};
      for (const cell of cells) (byKind[cell.kind] ??= []).push(cell);
      for (const [a, b] of Object.values(byKind)) {
        await cursor.pick(a);
        await cursor.pick(b);
        await waitFor(page, ([a, b]) => Module._KalvoraBoardKind(a.c, a.r) === 0 && Module._KalvoraBoardKind(b.c, b.r) === 0,
                      [a, b], `the pair at (${a.c},${a.r}) and (${b.c},${b.r}) to clear`);
      }
      await waitScreen(page, 'result');
    });

    await check('a name typed with "ő" and "é" enters the table; Backspace edits, Alt+Enter does not end it', async () => {
      await typeText(cdp, 'x');
      await press(page, 'Backspace');
      await press(page, 'Alt+Enter');  // full screen, never the game's Enter
      await typeText(cdp, kName);
      await press(page, 'Enter');
      await waitScreen(page, 'list');
      assert(await hallName(page, 1) === kName, `place 1 is "${await hallName(page, 1)}"`);
      assert(await hallName(page, 2) === 'ismeretlen', `place 2 is "${await hallName(page, 2)}"`);
      assert(await countColour(page, 149, 175, 240, 190, BRIGHT_GREEN) > 20, 'the new name is not shown in green');
    });

    const listWithName = await screenPicture(page);
    await press(page, 'Escape');
    await waitScreen(page, 'title');

    await check('after a page reload the list still shows the name', async () => {
      const firstFrame = await load(page, url);
      figures.push(`navigation to first title frame (reload, stored table): ${firstFrame.toFixed(0)} ms`);
      await press(page, '2');
      await waitScreen(page, 'list');
      assert(await hallName(page, 1) === kName, `place 1 is "${await hallName(page, 1)}"`);
      assert(await screenPicture(page) === listWithName, 'the list looks different after the reload');
      await press(page, 'Enter');
      await waitScreen(page, 'title');
    });

    await check('after a browser restart with the same profile the list still shows the name', async () => {
      await browser.context.close();
      browser = await openBrowser(profile);
      ({ page, cdp } = browser);
      await load(page, url);
      await press(page, '2');
      await waitScreen(page, 'list');
      assert(await hallName(page, 1) === kName, `place 1 is "${await hallName(page, 1)}"`);
      assert(await screenPicture(page) === listWithName, 'the list looks different after the restart');
      await press(page, 'Enter');
      await waitScreen(page, 'title');
    });

    await check('Esc on the title screen shows the banner and a button that starts again', async () => {
      await press(page, 'Escape');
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
      await press(page, '2');
      await waitScreen(page, 'list');
      assert(await hallName(page, 1) === kName, `place 1 after the restart is "${await hallName(page, 1)}"`);
    });

    await check('no errors in the console', async () => {
      assert(consoleErrors.length === 0, consoleErrors.join('\n'));
    });
  } finally {
    await browser.context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const watchdog = setTimeout(() => {
  console.log(`FAIL the browser test did not finish within ${kWholeRunMs / 1000} s`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, kWholeRunMs);

try {
  await main();
} catch (e) {
  ++failed;
  console.log(`FAIL ${e && e.message || e}`);
}
clearTimeout(watchdog);
for (const f of figures) console.log(`     ${f}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
