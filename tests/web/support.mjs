// What the browser tests share: the game's colours, code page and font read from the
// sources, the built site served on 127.0.0.1, headless Chromium, the canvas read back
// as colour indices and as text in the game's own font, the screens recognised by
// their pixels, the hall-of-fame names, typed characters, the page as a screen reader
// gets it (the accessibility tree, axe-core's rules), how busy the page is at rest, and a
// small runner of checks.
//
// A test of its own imports what it needs:
//
//   import { Checks, serve, openBrowser, waitScreen, grabFrame, TextReader, colour }
//     from './support.mjs';
//   const checks = new Checks();
//   await checks.run(async () => {
//     const server = await serve(siteFolder());
//     const browser = await openBrowser(profile);
//     await checks.check('the title screen', async () => { ... });
//   });   // prints "N passed, N failed" and exits with the right status

import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(here, '../..');

// Where a test puts the pictures the README shows: into docs/ only when asked
// (KALVORA_RECORD_DOCS=1), so that a test run leaves the checkout as it was.
export function docsPicture(name) {
  if (process.env.KALVORA_RECORD_DOCS === '1') return path.join(ROOT, 'docs', name);
  return path.join(os.tmpdir(), `kalvora-${name}`);
}

function source(file) {
  return fs.readFileSync(path.join(ROOT, file), 'utf8');
}

// ---- The game's own tables, read from its sources. ----------------------------------

// colour.kName -> index, from the one header that names the 16 colour indices.
function readColourNames() {
  const header = source('src/gfx/colours.h');
  const body = header.slice(header.indexOf('namespace colour {'));
  const names = {};
  for (const [, name, value] of body.matchAll(/constexpr\s+std::uint8_t\s+(k\w+)\s*=\s*(\d+)\s*;/g))
    names[name] = Number(value);
  const values = new Set(Object.values(names));
  if (values.size !== 16 || [...values].some((v) => v < 0 || v > 15))
    throw new Error(`src/gfx/colours.h: expected 16 distinct indices, read ${JSON.stringify(names)}`);
  return Object.freeze(names);
}

export const colour = readColourNames();

function numbersIn(text) {
  return [...text.matchAll(/-?\d+/g)].map((m) => Number(m[0]));
}

// The 8-bit colour of each index once the game has set its palette: the start palette
// of the 64 EGA registers, the registers the game recolours, and the register each
// index shows; a 6-bit level is widened as the platform does for the device.
function readPalette() {
  // EGA register bits: 0 blue, 1 green, 2 red at two thirds of full level, 3 blue,
  // 4 green, 5 red at one third.
  const full = 63;
  const registers = [];
  for (let reg = 0; reg < 64; ++reg) {
    const level = (major, minor) => ((reg >> major) & 1) * (full * 2 / 3) + ((reg >> minor) & 1) * (full / 3);
    registers.push([level(2, 5), level(1, 4), level(0, 3)]);
  }

  const shell = source('src/shell/shell.cpp');
  const settings = shell.match(/kGamePalette\[\]\s*=\s*\{([\s\S]*?)\};/);
  if (!settings) throw new Error('src/shell/shell.cpp: kGamePalette not found');
  for (const [, reg, r, g, b] of settings[1].matchAll(/\{\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\}/g))
    registers[Number(reg)] = [Number(r), Number(g), Number(b)];

  const platform = source('src/gfx/raster.cpp');
  const table = platform.match(/kPaletteRegisterOf\[16\]\s*=\s*\{([^}]*)\}/);
  const registerOf = table ? numbersIn(table[1]) : [];
  if (registerOf.length !== 16) throw new Error('src/gfx/raster.cpp: kPaletteRegisterOf not read');

  const widen = (v) => (v << 2) | (v >> 4);
  return Object.freeze(registerOf.map((reg) => Object.freeze(registers[reg].map(widen))));
}

// palette[index] = [r, g, b] as the canvas shows it.
export const palette = readPalette();

// The character each code shows and the code of each character, from codepage.h.
function readCodePage() {
  const header = source('src/gfx/text/codepage.h');
  let body = header.slice(header.indexOf('kUnicode = {'));
  body = body.slice(0, body.indexOf('};'));
  const values = [...body.matchAll(/0x([0-9A-Fa-f]{4})/g)].map((m) => parseInt(m[1], 16));
  if (values.length !== 256) throw new Error(`src/gfx/text/codepage.h: ${values.length} codes, not 256`);
  const charOf = values.map((v) => String.fromCodePoint(v));
  const codeOf = new Map(charOf.map((ch, code) => [ch, code]));
  return { charOf, codeOf };
}

export const codePage = readCodePage();

// The 8 x 16 font the game draws its texts with: 16 row bytes per code, bit 7 leftmost.
export const font = fs.readFileSync(path.join(ROOT, 'assets/MYFONT.DAT'));
export const kGlyphWidth = 8;
export const kGlyphHeight = 16;

// ---- The canvas, read back. ---------------------------------------------------------

export const kScreenWidth = 640;
export const kScreenHeight = 480;

const indexOfRgb = new Map(palette.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));

// Pixels of a rectangle of the canvas, as RGB and as the colour index they show.
export class Frame {
  constructor(x0, y0, width, height, rgba) {
    Object.assign(this, { x0, y0, width, height, rgba });
  }

  rgb(x, y) {
    const o = 4 * ((y - this.y0) * this.width + (x - this.x0));
    return [this.rgba[o], this.rgba[o + 1], this.rgba[o + 2]];
  }

  // The colour index a pixel shows, or -1 for a colour outside the palette.
  index(x, y) {
    if (x < this.x0 || y < this.y0 || x >= this.x0 + this.width || y >= this.y0 + this.height)
      throw new Error(`pixel (${x}, ${y}) lies outside the grabbed rectangle`);
    const o = 4 * ((y - this.y0) * this.width + (x - this.x0));
    return indexOfRgb.get((this.rgba[o] << 16) | (this.rgba[o + 1] << 8) | this.rgba[o + 2]) ?? -1;
  }

  // How many pixels of the rectangle (corners included) show the colour index.
  count(x1, y1, x2, y2, index) {
    let n = 0;
    for (let y = y1; y <= y2; ++y)
      for (let x = x1; x <= x2; ++x) if (this.index(x, y) === index) ++n;
    return n;
  }
}

export async function grabFrame(page, x = 0, y = 0, width = kScreenWidth, height = kScreenHeight) {
  const encoded = await page.evaluate(([x, y, w, h]) => {
    const data = KalvoraPage.canvas.getContext('2d').getImageData(x, y, w, h).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(binary);
  }, [x, y, width, height]);
  return new Frame(x, y, width, height, Buffer.from(encoded, 'base64'));
}

// The whole canvas as an image, to compare two moments of the screen.
export function screenPicture(page) {
  return page.evaluate(() => KalvoraPage.canvas.toDataURL());
}

// ---- Text on the canvas, read with the game's font. ---------------------------------

function glyphKey(bytes) {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// Reads bitmap-font text off a frame: a glyph is the set of pixels of one 8 x 16 cell
// that show the text's colour (a shadow is drawn in another colour), and it reads as
// the character of the alphabet whose glyph has exactly those pixels.
export class TextReader {
  constructor(alphabet) {
    this.charOfGlyph = new Map();
    for (const ch of alphabet) {
      const code = codePage.codeOf.get(ch);
      if (code === undefined) throw new Error(`"${ch}" is not in the code page`);
      const key = glyphKey(font.subarray(code * kGlyphHeight, (code + 1) * kGlyphHeight));
      const other = this.charOfGlyph.get(key);
      if (other !== undefined && other !== ch)
        throw new Error(`"${ch}" and "${other}" have the same glyph: the alphabet cannot be read`);
      this.charOfGlyph.set(key, ch);
    }
  }

  // The character at glyph cell (x, y) in the colour index, or null when the cell's
  // pixels of that colour are no glyph of the alphabet.
  glyphAt(frame, x, y, index) {
    const rows = new Uint8Array(kGlyphHeight);
    for (let k = 0; k < kGlyphHeight; ++k)
      for (let u = 0; u < kGlyphWidth; ++u)
        if (frame.index(x + u, y + k) === index) rows[k] |= 0x80 >> u;
    return this.charOfGlyph.get(glyphKey(rows)) ?? null;
  }

  // `length` characters from (x, y), or null when one of them is unreadable.
  read(frame, x, y, length, index) {
    let text = '';
    for (let i = 0; i < length; ++i) {
      const ch = this.glyphAt(frame, x + kGlyphWidth * i, y, index);
      if (ch === null) return null;
      text += ch;
    }
    return text;
  }

  // A left-aligned text in a field of `cells` glyph cells, without its trailing blanks.
  readField(frame, x, y, cells, index) {
    const text = this.read(frame, x, y, cells, index);
    return text === null ? null : text.trimEnd();
  }
}

// ---- Screens recognised by their pixels. --------------------------------------------

// [x, y, colour index] points that only the screen shows.
export const kScreenMarks = {
  title: [[300, 230, colour.kBrown], [210, 215, colour.kYellow], [430, 305, colour.kYellow], [320, 260, colour.kBlack]],
  list: [[100, 150, colour.kDarkGreen], [78, 108, colour.kPaleYellow], [552, 442, colour.kPaleYellow], [0, 0, colour.kBlack]],
  result: [[500, 360, colour.kNavy]],
  board: [[0, 0, colour.kDarkGreen], [10, 60, colour.kMidGreen]],
};

// How long one step of a test (a screen, a tone's end) may take to show.
export const kStepMs = 8000;

// Waits until fn(arg) holds in the page, tested every `polling` ms.
export async function waitFor(page, fn, arg, what, { timeout = kStepMs, polling = 20 } = {}) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

// Waits until every [x, y, colour index] point shows its colour on the canvas.
export function waitPixels(page, points, what, timeout = kStepMs) {
  const wanted = points.map(([x, y, index]) => [x, y, palette[index]]);
  return waitFor(page, (wanted) => {
    if (!KalvoraPage.frames) return false;
    const c = KalvoraPage.canvas.getContext('2d');
    return wanted.every(([x, y, rgb]) => {
      const d = c.getImageData(x, y, 1, 1).data;
      return d[0] === rgb[0] && d[1] === rgb[1] && d[2] === rgb[2];
    });
  }, wanted, what, { timeout });
}

export function waitScreen(page, name, timeout = kStepMs) {
  return waitPixels(page, kScreenMarks[name], `the ${name} screen`, timeout);
}

// Loads the page and waits for the title screen; gives the moment of the first frame.
export async function load(page, url, timeout = kStepMs) {
  await page.goto(url);
  await waitScreen(page, 'title', timeout);
  return page.evaluate(() => KalvoraPage.firstFrameAt);
}

// ---- The hall of fame as the list screen shows it. ----------------------------------

export const kPlaces = 10;
export const kNameX = 149;
export const kNameCells = 20;
export const rowY = (place) => 150 + 25 * place;
export const rowColour = (place) => (place % 2 ? colour.kGreen : colour.kRed);

const nameReader = new TextReader(
  'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÁÉÍÓÖŐÚÜŰáéíóöőúüű0123456789 .-');

// The ten names, each read in the colour of its row ("?" where a glyph is no letter),
// and the frame they were read from.
export async function hallNames(page) {
  const frame = await grabFrame(page);
  const names = [];
  for (let place = 1; place <= kPlaces; ++place)
    names.push(nameReader.readField(frame, kNameX, rowY(place), kNameCells, rowColour(place)) ?? '?');
  return { frame, names };
}

// ---- Keys. --------------------------------------------------------------------------

// Characters the keyboard helper does not know (ő) go straight through the DevTools
// protocol, as a layout would deliver them.
export async function typeText(cdp, text) {
  for (const ch of text) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
  }
}

// ---- The page as a screen reader gets it. --------------------------------------------

// Chromium's accessibility tree of the page, as a screen reader is given it.
export async function accessibilityTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;
  return { nodes, byId, property };
}

// The texts of the live regions as the accessibility tree shows them: { polite,
// assertive }, each the region's sentences in order, and `lines`, each region's lines
// (what a reader is told of as one change) as lists of their sentences. The space
// between two sentences of a line, a mark of no width or a trailing no-break space is
// dropped, as a reader does. `stamp` tells for each region which nodes show its
// sentences: it changes whenever the region is said anew, also with the same words.
export async function liveTexts(cdp) {
  const { nodes, byId, property } = await accessibilityTree(cdp);
  const out = { stamp: {}, lines: {} };
  for (const kind of ['polite', 'assertive']) {
    const regions = nodes.filter((n) => property(n, 'live') === kind &&
                                        !(n.parentId && property(byId.get(n.parentId), 'live') === kind));
    if (regions.length !== 1) throw new Error(`${regions.length} ${kind} live regions in the accessibility tree`);
    const ids = [];
    const walk = (node, texts) => {
      if (node.role?.value === 'StaticText') {
        texts.push(String(node.name?.value ?? '').replace(/^\s+/u, '').replace(/[\u00a0\u200b]+$/u, ''));
        ids.push(node.nodeId);
        return texts;
      }
      for (const id of node.childIds ?? []) if (byId.has(id)) walk(byId.get(id), texts);
      return texts;
    };
    const lines = (regions[0].childIds ?? []).filter((id) => byId.has(id)).map((id) => walk(byId.get(id), []));
    out.lines[kind] = lines;
    out[kind] = lines.flat();
    out.stamp[kind] = ids.join(' ');
  }
  return out;
}

// Waits until fn(liveTexts) holds; gives those texts.
export async function waitHeard(cdp, fn, what, timeout = kStepMs) {
  const end = performance.now() + timeout;
  for (;;) {
    const heard = await liveTexts(cdp);
    if (fn(heard)) return heard;
    if (performance.now() > end) {
      throw new Error(`timed out waiting for ${what}; heard ${JSON.stringify({ polite: heard.polite, assertive: heard.assertive })}`);
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}

const axeSource = () => fs.readFileSync(path.join(here, 'node_modules/axe-core/axe.min.js'), 'utf8');

// The WCAG 2.2 A and AA rules of axe-core.
export const kWcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// axe-core run on the page as it is now, put into the page through the DevTools
// protocol: { violations, passes, incomplete }, each a list of { id, impact, nodes }.
export async function axeRun(cdp, tags = kWcagTags) {
  const present = await cdp.send('Runtime.evaluate', { expression: 'typeof axe', returnByValue: true });
  if (present.result.value !== 'object') {
    const loaded = await cdp.send('Runtime.evaluate', { expression: axeSource() });
    if (loaded.exceptionDetails) throw new Error(`axe-core did not load: ${loaded.exceptionDetails.text}`);
  }
  const options = JSON.stringify({ runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression: `axe.run(document, ${options}).then((r) => {
      const brief = (list) => list.map((x) => ({ id: x.id, impact: x.impact,
        nodes: x.nodes.map((n) => n.target.join(' ') + (n.failureSummary ? ': ' + n.failureSummary : '')) }));
      return { violations: brief(r.violations), passes: brief(r.passes), incomplete: brief(r.incomplete) };
    })`,
    awaitPromise: true,
    returnByValue: true,
  });
  if (exceptionDetails) throw new Error(`axe-core failed: ${exceptionDetails.text} ${exceptionDetails.exception?.description ?? ''}`);
  return result.value;
}

// ---- The page at rest. --------------------------------------------------------------

// CPU seconds used so far by the renderer processes of the browser with this profile.
export function rendererSeconds(profile) {
  const ps = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], { encoding: 'utf8' });
  const procs = ps.split('\n').filter(Boolean).map((l) => {
    const m = l.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/);
    return { pid: +m[1], ppid: +m[2], args: m[3] };
  });
  const ours = new Set(procs.filter((p) => p.args.includes(profile) && !p.args.includes('--type=')).map((p) => p.pid));
  let grew = true;
  while (grew) {
    grew = false;
    for (const p of procs) if (!ours.has(p.pid) && ours.has(p.ppid)) { ours.add(p.pid); grew = true; }
  }
  let ticks = 0;
  for (const p of procs) {
    if (!ours.has(p.pid) || !p.args.includes('--type=renderer')) continue;
    try {
      const f = fs.readFileSync(`/proc/${p.pid}/stat`, 'utf8').split(')').pop().trim().split(/\s+/);
      ticks += +f[11] + +f[12];
    } catch (e) { /* ended meanwhile */ }
  }
  return ticks / 100;
}

// How busy the page is while it waits for `ms` after a settling half second: its main
// thread's share of the time (Performance.enable first) and the renderer's share of a
// core, in percent.
export async function restShares(cdp, profile, ms) {
  await new Promise((r) => setTimeout(r, 500));
  const before = await taskSeconds(cdp);
  const cpu = rendererSeconds(profile);
  const start = performance.now();
  await new Promise((r) => setTimeout(r, ms));
  const seconds = (performance.now() - start) / 1000;
  return {
    main: (await taskSeconds(cdp) - before) / seconds * 100,
    renderer: (rendererSeconds(profile) - cpu) / seconds * 100,
  };
}

// ---- The site, served as static files. ----------------------------------------------

// The site folder a test was given on its command line, else the web preset's.
export function siteFolder(argument = process.argv[2]) {
  return path.resolve(argument ?? path.join(ROOT, 'build/web/site'));
}

// Throws unless the site holds each of the files.
export function requireFiles(site, files) {
  for (const f of files)
    if (!fs.existsSync(path.join(site, f))) throw new Error(`${path.join(site, f)} missing: build the web preset first`);
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

// Serves a folder on 127.0.0.1 with no caching; site.url is its address. Files outside
// the folder are refused. The folder may be changed between stop() and start(), or
// while it runs, and start() after stop() comes back on the same port: one origin, as
// for an offline copy. `served` lists each file sent, as [path, body bytes].
export class Site {
  constructor(folder) {
    this.folder = folder;
    this.sockets = new Set();
    this.server = null;
    this.port = 0;
    this.served = [];
  }

  start() {
    this.server = http.createServer((req, res) => {
      let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (name.endsWith('/')) name += 'index.html';
      const file = path.join(this.folder, path.normalize(name));
      if (!file.startsWith(this.folder + path.sep)) {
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
        this.served.push([name, data.length]);
        res.end(data);
      });
    });
    this.server.on('connection', (s) => {
      this.sockets.add(s);
      s.on('close', () => this.sockets.delete(s));
    });
    return new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', () => {
      this.port = this.server.address().port;
      resolve(this);
    }));
  }

  // Closes the server and the browser's open connections to it.
  stop() {
    return new Promise((resolve) => {
      this.server.close(() => resolve());
      for (const s of this.sockets) s.destroy();
    });
  }

  get url() {
    return `http://127.0.0.1:${this.port}/`;
  }
}

// The folder served on a free port (see Site).
export function serve(root) {
  return new Site(root).start();
}

// ---- The browser. -------------------------------------------------------------------

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH');
}

export const kBrowserArgs = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
if (process.getuid?.() === 0) kBrowserArgs.push('--no-sandbox');

// Headless Chromium with a profile folder of its own (pass the same folder again to
// restart the browser with its storage). Console errors and page errors are collected
// in `errors` (pass an array to share one across restarts). Options:
//   args        more command-line switches
//   screen      { width, height, mobile }: the window as a device's screen (see resize)
//               in place of Playwright's 1280 x 720 viewport
//   touch       a number of touch points: the page sees a touch screen from the start
//   initScript  a function run in the page before its own scripts, on every load
// Other launch options go to Playwright as they are.
export async function openBrowser(profile, { errors = [], args = [], screen, touch = 0, initScript, ...options } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    args: [...kBrowserArgs, ...args],
    headless: true,
    viewport: screen ? null : { width: 1280, height: 720 },
    ...options,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  watchErrors(page, errors);
  if (initScript) await page.addInitScript(initScript);
  const cdp = await context.newCDPSession(page);
  const browser = { context, page, cdp, errors };
  if (screen) await resize(browser, screen);
  if (touch) await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: touch });
  return browser;
}

// Sets the window's size in CSS pixels at one device pixel each, as a phone's screen
// with `mobile`.
export function resize(browser, { width, height, mobile = false }) {
  return browser.cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
}

// Seconds the page's main thread has spent on tasks so far (after Performance.enable).
export async function taskSeconds(cdp) {
  return (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
}

// Collects the console errors and uncaught exceptions of a page.
export function watchErrors(page, errors) {
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
}

// ---- A tiny runner: checks run in order, each one passes or fails on its own. ----------

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}

export function same(a, b) {
  return a.length === b.length && a.every((v, i) => v === b[i]);
}

export class Checks {
  constructor({ wholeRunMs = 180000 } = {}) {
    this.wholeRunMs = wholeRunMs;
    this.passed = 0;
    this.failed = 0;
    this.figures = [];
    this.check = this.check.bind(this);
    this.figure = this.figure.bind(this);
  }

  async check(name, fn) {
    try {
      await fn();
      ++this.passed;
      console.log(`ok   ${name}`);
    } catch (e) {
      ++this.failed;
      console.log(`FAIL ${name}\n     ${String(e && e.stack || e).split('\n').slice(0, 4).join('\n     ')}`);
    }
  }

  // The check that the pages logged no console error and threw no exception (errors as
  // openBrowser collects them).
  noErrors(errors) {
    return this.check('no errors in the console', async () => {
      assert(errors.length === 0, errors.join('\n'));
    });
  }

  // A measured figure, printed after the checks.
  figure(text) {
    this.figures.push(text);
  }

  report(extraFailures = 0) {
    for (const f of this.figures) console.log(`     ${f}`);
    console.log(`${this.passed} passed, ${this.failed + extraFailures} failed`);
  }

  // Runs the test body under a watchdog, prints the figures and the tally, and ends
  // the process: exit status 0 only when every check passed.
  async run(body) {
    const watchdog = setTimeout(() => {
      console.log(`FAIL the test did not finish within ${this.wholeRunMs / 1000} s`);
      this.report(1);
      process.exit(1);
    }, this.wholeRunMs);
    try {
      await body();
    } catch (e) {
      ++this.failed;
      console.log(`FAIL ${e && e.stack || e}`);
    }
    clearTimeout(watchdog);
    this.report();
    process.exit(this.failed === 0 ? 0 : 1);
  }
}
