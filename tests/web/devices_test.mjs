// Browser test of the page on every classroom device: a phone and a tablet played by
// touch alone (cards read off the canvas with the game's font, a name typed through
// the bar's field), mouse clicks, the picture's place on a table of window sizes, the
// browser's own keys, the app manifest and its icons, and the offline copy: a reload
// with the server gone, and a new version taking over.
//
//   node tests/web/devices_test.mjs [site folder]     (default: build/web/site)
//
// Writes web-phone.png and web-tablet.png (into docs/ with KALVORA_RECORD_DOCS=1). Prints "N passed, N failed".

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { cellMiddle, readPairs } from './board.mjs';
import {
  Checks, ROOT, docsPicture, Site, assert, hallNames, kScreenHeight, kScreenWidth, kStepMs, load, openBrowser,
  requireFiles, resize, siteFolder, waitFor, waitScreen,
} from './support.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 240000 });
const { check, figure } = checks;

// ---- The browser. -------------------------------------------------------------------

const consoleErrors = [];
const profiles = [];

// A fresh profile, the window sized as a device's screen. With touch, the page sees a
// device with a touch screen from the start.
function open({ width = 1280, height = 720, touch = false, mobile = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-devices-'));
  profiles.push(profile);
  return openBrowser(profile, { errors: consoleErrors, screen: { width, height, mobile }, touch: touch ? 5 : 0 });
}

// ---- Pointing. ----------------------------------------------------------------------

// The page point (CSS pixels) of a game pixel's middle.
async function pagePoint(page, gx, gy) {
  const l = await page.evaluate(() => KalvoraPage.layout);
  return { x: l.x + (gx + 0.5) * l.width / kScreenWidth, y: l.y + (gy + 0.5) * l.height / kScreenHeight };
}

async function tapAt(b, x, y) {
  const point = { x, y, id: 1, radiusX: 2, radiusY: 2, force: 1 };
  await b.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await b.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tapGame(b, gx, gy) {
  const p = await pagePoint(b.page, gx, gy);
  await tapAt(b, p.x, p.y);
}

async function tapElement(b, selector) {
  const box = await b.page.locator(selector).boundingBox();
  assert(box && box.width > 0, `${selector} is not shown`);
  await tapAt(b, box.x + box.width / 2, box.y + box.height / 2);
}

async function clickGame(b, gx, gy) {
  const p = await pagePoint(b.page, gx, gy);
  await b.page.mouse.click(p.x, p.y);
}

// Solves the board by pointing at each pair, waiting for both cells to clear.
async function solve(b, point) {
  const pairs = await readPairs(b.page);
  for (const [x, y] of pairs) {
    const middles = [cellMiddle(x.c, x.r), cellMiddle(y.c, y.r)];
    for (const [gx, gy] of middles) await point(b, gx, gy);
    // Both cells cleared, or after the last pair the result panel over them.
    await waitFor(b.page, (middles) => {
      const c = KalvoraPage.canvas.getContext('2d');
      if (c.getImageData(500, 360, 1, 1).data[2] === 81) return true;
      return middles.every(([gx, gy]) => c.getImageData(gx, gy, 1, 1).data[1] === 81);
    }, middles, `the pair "${x.text}" (${x.c},${x.r}) = "${y.text}" (${y.c},${y.r}) to clear`);
  }
  return pairs;
}

// Tap or click to the changed frame on the canvas: from the event's time stamp (the
// browser's input time) and from the start of the page's handler.
function tapFigures(taps) {
  const stat = (k) => {
    const v = taps.map((t) => t[k]).sort((x, y) => x - y);
    return `median ${v[v.length >> 1].toFixed(2)} ms, slowest ${v[v.length - 1].toFixed(2)} ms`;
  };
  return `${taps.length} taps to presented frame: from the event ${stat(0)}; from the handler ${stat(1)}`;
}

function layoutOf(page) {
  return page.evaluate(() => {
    const r = KalvoraPage.canvas.getBoundingClientRect();
    const bar = document.getElementById('bar').getBoundingClientRect();
    return { canvas: [r.x, r.y, r.width, r.height], bar: [bar.x, bar.y, bar.width, bar.height],
             barShown: getComputedStyle(document.getElementById('bar')).display !== 'none',
             rendering: getComputedStyle(KalvoraPage.canvas).imageRendering };
  });
}

// The cache a site's worker keeps its files in.
function cacheOf(folder) {
  return fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)';/)[1];
}

// ---- The run. -----------------------------------------------------------------------

// Window size -> the picture's place; the same table as the layout's unit test and
// the desktop's mouse test.
const kLayouts = [
  [1366, 768, [171, 0, 1024, 768]],
  [1280, 1024, [0, 32, 1280, 960]],
  [1920, 1080, [320, 60, 1280, 960]],
  [1024, 768, [0, 0, 1024, 768]],
  [768, 1024, [64, 0, 640, 480]],
  [390, 844, [1, 0, 388, 291]],
  [1280, 881, [54, 1, 1172, 879]],
];

const kSiteFiles = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png'];

await checks.run(async () => {
  requireFiles(site, kSiteFiles);
  let total = 0;
  for (const f of kSiteFiles) total += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  figure(`the whole site gzipped (page, program, data, worker, manifest, icons): ${total} bytes`);

  const server = await new Site(site).start();
  const url = server.url;
  let b;
  try {
    await check('phone by touch alone: start, a whole board, a name with accents through the bar, the list', async () => {
      b = await open({ width: 390, height: 844, touch: true, mobile: true });
      await load(b.page, url);
      let l = await layoutOf(b.page);
      assert(l.barShown, 'no bar on a touch device');
      assert(JSON.stringify(l.canvas) === JSON.stringify([1, 0, 388, 291]), `picture at ${l.canvas}`);
      assert(l.bar[1] === 291 && l.bar[0] === 1 && l.bar[2] === 388, `bar at ${l.bar}, not right below the picture`);
      assert(l.rendering === 'pixelated', `image-rendering ${l.rendering}`);
      fs.writeFileSync(docsPicture('web-phone.png'), await b.page.screenshot());

      await tapGame(b, 320, 230);  // " 1  - Start"
      await waitScreen(b.page, 'board');
      const pairs = await solve(b, tapGame);
      figure(`phone: pairs read off the canvas, e.g. "${pairs[0][0].text}" = "${pairs[0][1].text}"`);
      figure(`touch: ${tapFigures(await b.page.evaluate(() => KalvoraPage.tapToFrame))}`);
      await waitScreen(b.page, 'result');
      await waitFor(b.page, () => KalvoraPage.naming, null, 'the name entry');
      assert(await b.page.isVisible('#name'), 'no text field during the name entry');
      assert(!(await b.page.isVisible('#giveup')), '"Vége" shown during the name entry, where Esc does nothing');
      await tapElement(b, '#name');
      await waitFor(b.page, () => document.activeElement === document.getElementById('name'), null, 'the field to take the focus');
      // "ж" is outside the game's code page: the field drops it as the game does, so the
      // erase takes the "x" in both.
      await b.cdp.send('Input.insertText', { text: 'Hős Pétexж' });
      await tapElement(b, '#erase');
      await b.cdp.send('Input.insertText', { text: 'r' });
      const field = await b.page.evaluate(() => document.getElementById('name').value);
      assert(field === 'Hős Péter', `the field shows "${field}"`);
      await tapElement(b, '#ok');
      await waitScreen(b.page, 'list');
      assert(!(await b.page.isVisible('#name')), 'the field stays after the name entry');
      // Place 1's name as the list shows it, in the game's font.
      const { names } = await hallNames(b.page);
      assert(names[0] === 'Hős Péter', `place 1 reads "${names[0]}"`);
      await tapGame(b, 320, 470);
      await waitScreen(b.page, 'title');
      await b.context.close();
    });

    await check('tablet in portrait: picture at the top, the bar below it; "Vége" gives a board up', async () => {
      b = await open({ width: 768, height: 1024, touch: true, mobile: true });
      await load(b.page, url);
      const l = await layoutOf(b.page);
      assert(JSON.stringify(l.canvas) === JSON.stringify([64, 0, 640, 480]), `picture at ${l.canvas}`);
      assert(l.barShown && l.bar[1] === 480, `bar at ${l.bar}`);
      fs.writeFileSync(docsPicture('web-tablet.png'), await b.page.screenshot());
      await tapGame(b, 320, 230);
      await waitScreen(b.page, 'board');
      await tapElement(b, '#giveup');
      await waitScreen(b.page, 'title');
      await b.context.close();
    });

    await check('mouse: the bar comes only with a tap; clicks on the buttons and the cards; tap to frame', async () => {
      b = await open({ width: 1280, height: 720 });
      const firstVisit = await load(b.page, url);
      figure(`first visit, fresh profile: navigation to first title frame ${firstVisit.toFixed(0)} ms`);
      assert(!(await layoutOf(b.page)).barShown, 'the bar shows on a device without touch');
      await clickGame(b, 320, 290);  // " 2  - Legjobbak névsora"
      await waitScreen(b.page, 'list');
      await clickGame(b, 600, 20);
      await waitScreen(b.page, 'title');
      await clickGame(b, 320, 230);
      await waitScreen(b.page, 'board');
      await solve(b, clickGame);
      await waitScreen(b.page, 'result');
      const taps = await b.page.evaluate(() => KalvoraPage.tapToFrame);
      assert(taps.length >= 16, `${taps.length} clicks changed the picture at once`);
      figure(`mouse: ${tapFigures(taps)}`);
      assert(!(await layoutOf(b.page)).barShown, 'mouse clicks brought the bar');
      await b.page.keyboard.type('Egér');
      await b.page.keyboard.press('Enter');
      await waitScreen(b.page, 'list');
      await clickGame(b, 10, 10);
      await waitScreen(b.page, 'title');
      const before = (await layoutOf(b.page)).canvas;
      await b.page.reload();
      await waitScreen(b.page, 'title');
      await b.page.touchscreen.tap(640, 700).catch(() => {});  // touch not emulated: no-op
      await b.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
      await tapAt(b, 5, 5);  // on the black around the picture
      const after = await layoutOf(b.page);
      assert(after.barShown, 'no bar after the first tap');
      assert(after.canvas[3] < before[3], `the picture kept its height ${after.canvas[3]} beside the bar`);
      await b.context.close();
    });

    await check('the picture fills each window by the layout rule, black around it', async () => {
      b = await open();
      await load(b.page, url);
      const wrong = [];
      for (const [w, h, want] of kLayouts) {
        await resize(b, { width: w, height: h });
        await b.page.waitForFunction(([w, h]) => window.innerWidth === w && window.innerHeight === h, [w, h]);
        // The resize event comes before the next frame's callbacks.
        await b.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const l = await layoutOf(b.page);
        if (JSON.stringify(l.canvas) !== JSON.stringify(want)) wrong.push(`${w}x${h}: ${l.canvas}, expected ${want}`);
      }
      assert(wrong.length === 0, wrong.join('; '));
      const bg = await b.page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      assert(bg === 'rgb(0, 0, 0)', `background ${bg}`);
      await b.context.close();
    });

    await check('the browser keeps its keys: F5 reloads; F5, Tab, Ctrl+R, Ctrl+L, Ctrl+plus/minus, F3, F12 are not prevented, F1, F2 are', async () => {
      b = await open();
      await load(b.page, url);
      const prevented = await b.page.evaluate(() => {
        const out = {};
        for (const [name, init] of [['F5', { key: 'F5' }], ['Tab', { key: 'Tab' }], ['Ctrl+R', { key: 'r', ctrlKey: true }],
          ['Ctrl+L', { key: 'l', ctrlKey: true }], ['Ctrl+plus', { key: '+', ctrlKey: true }],
          ['Ctrl+minus', { key: '-', ctrlKey: true }], ['F3', { key: 'F3' }], ['F12', { key: 'F12' }],
          ['ArrowDown (the game\'s)', { key: 'ArrowDown' }], ['x (the game\'s)', { key: 'x' }],
          ['F1 (the game\'s)', { key: 'F1' }], ['F2 (the game\'s)', { key: 'F2' }]]) {
          const e = new KeyboardEvent('keydown', Object.assign({ bubbles: true, cancelable: true }, init));
          document.body.dispatchEvent(e);
          out[name] = e.defaultPrevented;
        }
        return out;
      });
      for (const name of ['F5', 'Tab', 'Ctrl+R', 'Ctrl+L', 'Ctrl+plus', 'Ctrl+minus', 'F3', 'F12'])
        assert(!prevented[name], `${name} is prevented`);
      for (const name of ["ArrowDown (the game's)", "x (the game's)", "F1 (the game's)", "F2 (the game's)"])
        assert(prevented[name], `${name} is not taken`);
      await b.page.evaluate(() => { window.beforeF5 = true; });
      // As the keyboard gives it: a raw key with its virtual key code, which the browser
      // itself acts on once the page leaves it alone.
      const f5 = { key: 'F5', code: 'F5', windowsVirtualKeyCode: 116, nativeVirtualKeyCode: 116 };
      await Promise.all([b.page.waitForEvent('load', { timeout: kStepMs }),
                         b.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...f5 })
                           .then(() => b.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...f5 }))]);
      assert(await b.page.evaluate(() => window.beforeF5 === undefined), 'F5 did not reload the page');
      await waitScreen(b.page, 'title');
      await b.context.close();
    });

    await check('manifest: Hungarian names, start URL, full screen, landscape, colours; its icons load', async () => {
      b = await open();
      await load(b.page, url);
      const { errors, data } = await b.cdp.send('Page.getAppManifest');
      assert(errors.length === 0, `manifest errors: ${JSON.stringify(errors)}`);
      const m = JSON.parse(data);
      assert(m.name === 'Kalvora 2 – algebrai kifejezések' && m.short_name === 'Kalvora 2' && m.lang === 'hu',
             `names ${m.name} / ${m.short_name} / ${m.lang}`);
      assert(m.start_url === './' && m.display === 'fullscreen' && m.display_override.includes('standalone') &&
             m.orientation === 'landscape' && m.theme_color && m.background_color === '#000000', JSON.stringify(m));
      const icons = await b.page.evaluate(async (icons) => Promise.all(icons.map((icon) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(`${icon.purpose} ${img.naturalWidth}x${img.naturalHeight} ${icon.sizes}`);
        img.onerror = () => resolve(`${icon.src} failed`);
        img.src = icon.src;
      }))), m.icons);
      for (const want of ['any 192x192 192x192', 'any 512x512 512x512', 'maskable 192x192 192x192', 'maskable 512x512 512x512'])
        assert(icons.includes(want), `icons: ${icons.join(', ')}`);
      await b.context.close();
    });

    await check('offline: after a first visit a reload with the server gone reaches the title and plays', async () => {
      b = await open();
      await load(b.page, url);
      const cached = await b.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
      });
      const firstCache = cacheOf(site);
      const version = firstCache.match(/^kalvora2-(.+)-[0-9a-f]{16}$/)[1];
      assert(JSON.stringify(cached.names) === JSON.stringify([firstCache]), `caches ${cached.names}`);
      for (const f of kSiteFiles.filter((f) => f !== 'sw.js'))
        assert(cached.files.includes('/' + f), `${f} not kept: ${cached.files}`);
      await server.stop();
      await b.cdp.send('Network.enable');
      await b.cdp.send('Network.emulateNetworkConditions',
                       { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      const times = [];
      for (let i = 0; i < 3; ++i) times.push(await load(b.page, url));
      figure(`offline reload: navigation to first title frame ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
      await b.page.keyboard.press('1');
      await waitScreen(b.page, 'board');
      assert((await readPairs(b.page)).length === 8, 'the offline board has not eight pairs');
      await b.page.keyboard.press('Escape');
      await waitScreen(b.page, 'title');

      // A second build with a new version: its worker and files replace the old ones.
      const second = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-site2-'));
      profiles.push(second);
      for (const f of [...kSiteFiles, 'jelentes.html', 'jelentes.js', 'jelentes.wasm'])
        fs.copyFileSync(path.join(site, f), path.join(second, f));
      const marker = '<!-- the second build -->';
      fs.appendFileSync(path.join(second, 'index.html'), marker);
      execFileSync('cmake', [`-DKALVORA_VERSION=${version}.1-test`, `-DSITE=${second}`, '-P',
                             path.join(ROOT, 'src/devices/web/publish.cmake')]);
      server.folder = second;
      await server.start();
      await b.cdp.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await load(b.page, url);  // still the old page; the browser finds the new worker
      const newCache = cacheOf(second);
      assert(newCache.startsWith(`kalvora2-${version}.1-test-`), `the new version's cache is ${newCache}`);
      let keys = [];
      for (let i = 0; i < 200 && JSON.stringify(keys) !== JSON.stringify([newCache]); ++i) {
        await new Promise((r) => setTimeout(r, 25));
        keys = await b.page.evaluate(() => caches.keys());
      }
      assert(JSON.stringify(keys) === JSON.stringify([newCache]), `caches after the new version: ${keys}`);
      await server.stop();
      await b.cdp.send('Network.emulateNetworkConditions',
                       { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await load(b.page, url);
      const html = await b.page.evaluate(() => fetch('index.html').then((r) => r.text()));
      assert(html.includes(marker), 'the page still comes from the first build');
      await b.context.close();
      server.folder = site;
      await server.start();
    });

    await checks.noErrors(consoleErrors);
  } finally {
    if (b) await b.context.close().catch(() => {});
    await server.stop().catch(() => {});
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  }
});
