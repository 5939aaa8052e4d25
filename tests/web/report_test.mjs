// Browser test of the report page, jelentes.html, as a teacher uses it: the files of a
// class folder picked (the desktop's log, two handed-in files, one of them twice) give
// the desktop's report byte for byte (tests/classlog/fixtures/folder.html, which the
// desktop's test pins), shown on the page and saved as the same eredmenyek.html; the
// desktop's log alone, dropped on the page, gives the log's own page (class.html).
// Nothing is sent: once the page and its worker have loaded, picking, making and saving
// ask the server for nothing, and the page works with the server gone. The game's page
// fetches none of the report's files and its index.wasm carries none of the report's
// code. axe-core's WCAG 2.2 A/AA rules on the page with its report.
//
//   node tests/web/report_test.mjs [site folder]     (default: build/web/site)
//
// Writes web-report.png (into docs/ with KALVORA_RECORD_DOCS=1). Prints "N passed, N failed".

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  Checks, ROOT, docsPicture, Site, assert, kStepMs, kWcagTags, openBrowser, requireFiles, siteFolder, waitFor,
} from './support.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 240000 });
const { check, figure } = checks;

const fixtures = path.join(ROOT, 'tests/classlog/fixtures');
// The class folder's files a teacher picks: all of eredmenyek*.csv, in the order a
// file picker may give them.
const kPicked = ['eredmenyek-Béla-2026-01-06.csv', 'eredmenyek-Anna-2026-01-05 (1).csv',
  'eredmenyek.csv', 'eredmenyek-Anna-2026-01-05.csv'].map((f) => path.join(fixtures, 'folder', f));
const kReportFiles = ['jelentes.html', 'jelentes.js', 'jelentes.wasm'];
const kGameFiles = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png'];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Every request the browser makes, from the page and from its worker.
function watchRequests(context) {
  const seen = [];
  context.on('request', (r) => seen.push(r.url()));
  return seen;
}

// Waits for the page's program and for its worker to have kept the page's files.
async function settle(page) {
  await waitFor(page, () => window.KalvoraReportPage && KalvoraReportPage.ready, null, 'the report program');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, async () => {
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      if (await cache.match('jelentes.wasm') && await cache.match('jelentes.js') && await cache.match('jelentes.html'))
        return true;
    }
    return false;
  }, null, 'the worker to keep the report page', { polling: 50 });
  await sleep(500);  // the worker's update check, at load
}

async function waitReport(page, previous) {
  await waitFor(page, (before) => KalvoraReportPage.timings && KalvoraReportPage.timings !== before &&
                                  !document.getElementById('save').disabled,
  previous, 'the report on the page', { timeout: kStepMs * 2 });
  return page.evaluate(() => ({ bytes: Array.from(KalvoraReportPage.bytes), timings: KalvoraReportPage.timings,
                                status: document.getElementById('status').textContent }));
}

// Drops files on the page as the browser hands a drop over: a DataTransfer of Files.
async function dropFiles(page, files) {
  const given = files.map((f) => ({ name: path.basename(f), bytes: Array.from(fs.readFileSync(f)) }));
  await page.evaluate((given) => {
    const transfer = new DataTransfer();
    for (const f of given) transfer.items.add(new File([new Uint8Array(f.bytes)], f.name, { type: 'text/csv' }));
    const target = document.getElementById('drop');
    for (const type of ['dragenter', 'dragover', 'drop'])
      target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
  }, given);
}

function sameBytes(got, file, what) {
  const want = fs.readFileSync(file);
  const bytes = Buffer.from(got);
  if (bytes.equals(want)) return;
  let at = 0;
  while (at < want.length && at < bytes.length && want[at] === bytes[at]) ++at;
  throw new Error(`${what}: ${bytes.length} bytes, ${path.basename(file)} has ${want.length}; they differ from byte ${at}: ` +
                  `"${bytes.subarray(Math.max(0, at - 40), at + 40)}" / "${want.subarray(Math.max(0, at - 40), at + 40)}"`);
}

// axe-core in the page and in the report's frame, run over both.
async function axeViolations(page) {
  const source = fs.readFileSync(path.join(ROOT, 'tests/web/node_modules/axe-core/axe.min.js'), 'utf8');
  for (const frame of page.frames()) await frame.evaluate(source);
  return page.evaluate(async (tags) => {
    const r = await axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return { violations: r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join('; ')}`),
             passes: r.passes.length };
  }, kWcagTags);
}

await checks.run(async () => {
  requireFiles(site, [...kGameFiles, ...kReportFiles]);

  await check('the game\'s index.wasm carries none of the report\'s code; jelentes.wasm does', async () => {
    const game = fs.readFileSync(path.join(site, 'index.wasm'));
    const report = fs.readFileSync(path.join(site, 'jelentes.wasm'));
    for (const text of ['Olvashatatlan sorok', 'Beolvasott fájlok', 'Mit kever össze az osztály?', 'box-sizing:border-box']) {
      assert(!game.includes(Buffer.from(text)), `index.wasm holds "${text}"`);
      assert(report.includes(Buffer.from(text)), `jelentes.wasm lacks "${text}"`);
    }
    let visit = 0;
    for (const f of kGameFiles) visit += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
    let own = 0;
    for (const f of kReportFiles) own += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
    figure(`index.wasm ${game.length} bytes; a game visit fetches ${visit} bytes gzipped (${(visit / 1024).toFixed(1)} KiB)`);
    figure(`jelentes.wasm ${report.length} bytes; the report page's own files ${own} bytes gzipped`);
  });

  const server = await new Site(site).start();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-report-'));
  const errors = [];
  const b = await openBrowser(profile, { errors, acceptDownloads: true });
  const { context, page } = b;
  const requests = watchRequests(context);
  try {
    await page.goto(server.url + 'jelentes.html');
    await settle(page);
    const requestsAtLoad = requests.length;
    const servedAtLoad = server.served.length;

    await check('a Hungarian page whose controls are labelled', async () => {
      const lang = await page.evaluate(() => document.documentElement.lang);
      assert(lang === 'hu', `lang "${lang}"`);
      const input = page.getByLabel('Eredményfájlok:');
      assert(await input.count() === 1, 'no file field labelled "Eredményfájlok:"');
      const save = page.getByRole('button', { name: 'Jelentés mentése (eredmenyek.html)' });
      assert(await save.isDisabled(), 'the save button works before there is a report');
    });

    let shown;
    await check('the files of a class folder picked: the desktop\'s report byte for byte, on the page', async () => {
      await page.getByLabel('Eredményfájlok:').setInputFiles(kPicked);
      shown = await waitReport(page, null);
      sameBytes(shown.bytes, path.join(fixtures, 'folder.html'), 'the page\'s report');
      const inFrame = await page.frameLocator('#report').locator('body').innerText();
      assert(inFrame.includes('Beolvasott fájlok') && inFrame.includes('eredmenyek-Anna-2026-01-05 (1).csv'),
             'the frame does not show the report');
      assert(/Feladatok\s*5/.test(inFrame), 'the report shown does not count five boards');
      assert(shown.status.includes('Beolvasott fájlok: 4, bennük 7 sor; 2 sor egy előző fájlban is szerepelt'),
             `status "${shown.status}"`);
      figure(`four files: read ${shown.timings.read.toFixed(1)} ms, report made ${shown.timings.make.toFixed(1)} ms, shown ${shown.timings.shown.toFixed(1)} ms`);
    });

    await check('the save button gives eredmenyek.html with the same bytes', async () => {
      const [download] = await Promise.all([page.waitForEvent('download'),
        page.getByRole('button', { name: 'Jelentés mentése (eredmenyek.html)' }).click()]);
      assert(download.suggestedFilename() === 'eredmenyek.html', `named ${download.suggestedFilename()}`);
      const saved = path.join(profile, 'saved.html');
      await download.saveAs(saved);
      sameBytes(fs.readFileSync(saved), path.join(fixtures, 'folder.html'), 'the saved file');
    });

    await check('the page with its report: no WCAG 2.2 A/AA violation', async () => {
      const { violations, passes } = await axeViolations(page);
      figure(`axe on the report page with a report: ${violations.length} violations, ${passes} rules passed`);
      assert(violations.length === 0, violations.join('\n'));
    });

    await page.setViewportSize({ width: 1100, height: 1400 });
    await page.screenshot({ path: docsPicture('web-report.png') });
    await page.setViewportSize({ width: 1280, height: 720 });

    await check('the desktop\'s log alone, dropped on the page: the log\'s own page (class.html)', async () => {
      const log = path.join(profile, 'eredmenyek.csv');
      fs.copyFileSync(path.join(fixtures, 'class.csv'), log);
      await dropFiles(page, [log]);
      const again = await waitReport(page, shown.timings);
      sameBytes(again.bytes, path.join(fixtures, 'class.html'), 'the dropped log\'s report');
    });

    await check('nothing was asked of the server or anyone after the page had loaded', async () => {
      const after = requests.slice(requestsAtLoad).filter((u) => !u.startsWith('blob:') && !u.startsWith('data:'));
      assert(after.length === 0, `requests after load: ${after.join(' ')}`);
      assert(server.served.length === servedAtLoad,
             `the server sent ${server.served.slice(servedAtLoad).map(([p]) => p).join(' ')} after load`);
      figure(`requests up to the settled page: ${requestsAtLoad}; after it: 0`);
    });

    await check('offline: with the server gone the page comes back from the worker and makes the report', async () => {
      await server.stop();
      await page.reload();
      await waitFor(page, () => window.KalvoraReportPage && KalvoraReportPage.ready, null, 'the report program offline');
      await page.getByLabel('Eredményfájlok:').setInputFiles(kPicked);
      const offline = await waitReport(page, null);
      sameBytes(offline.bytes, path.join(fixtures, 'folder.html'), 'the report offline');
    });

    await check('a new publication, reached through the game\'s page, keeps the report page offline', async () => {
      const second = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-report-site2-'));
      for (const f of [...kGameFiles, ...kReportFiles]) fs.copyFileSync(path.join(site, f), path.join(second, f));
      fs.appendFileSync(path.join(second, 'index.html'), '<!-- the second build -->');
      const version = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const CACHE = 'kalvora2-(.+)-[0-9a-f]{16}';/)[1];
      execFileSync('cmake', [`-DKALVORA_VERSION=${version}.1-test`, `-DSITE=${second}`, '-P',
                             path.join(ROOT, 'src/devices/web/publish.cmake')]);
      const cache = fs.readFileSync(path.join(second, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)';/)[1];
      server.folder = second;
      await server.start();
      await page.goto(server.url);
      await waitFor(page, async (cache) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] === cache && !!(await (await caches.open(cache)).match('jelentes.wasm'));
      }, cache, 'the new publication\'s cache with the report page', { timeout: kStepMs * 2, polling: 50 });
      await server.stop();
      server.folder = site;
      await page.goto(server.url + 'jelentes.html');
      await waitFor(page, () => window.KalvoraReportPage && KalvoraReportPage.ready, null, 'the report program offline');
      await page.getByLabel('Eredményfájlok:').setInputFiles(kPicked);
      sameBytes((await waitReport(page, null)).bytes, path.join(fixtures, 'folder.html'), 'the report after the update');
      fs.rmSync(second, { recursive: true, force: true });
    });
  } finally {
    await b.context.close();
  }

  await check('a visit to the game alone fetches none of the report page\'s files, nor keeps them', async () => {
    await server.start();
    server.served.length = 0;
    const gameProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-report-game-'));
    const g = await openBrowser(gameProfile, { errors });
    try {
      await g.page.goto(server.url);
      await g.page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor(g.page, async () => {
        const keys = await caches.keys();
        return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length >= 9;
      }, null, 'the game\'s offline copy', { polling: 50 });
      await sleep(500);
      const kept = await g.page.evaluate(async () => {
        const keys = await caches.keys();
        return (await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname.slice(1));
      });
      const fetched = server.served.map(([p]) => p.slice(1));
      for (const f of kReportFiles) {
        assert(!fetched.includes(f), `the game's visit fetched ${f}`);
        assert(!kept.includes(f), `the game's worker keeps ${f}`);
      }
    } finally {
      await g.context.close();
      await server.stop();
    }
  });

  await checks.noErrors(errors.filter((e) => !/Failed to load resource: net::ERR_CONNECTION_REFUSED/.test(e)));
});
