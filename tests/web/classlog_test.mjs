// Browser test of the class log of a page opened with ?naplo, played with real key
// events: without the parameter the page is as ever (no button, no question, no row);
// with it "1" asks "Ki játszik?" on the name panel, two boards end (one solved with a
// wrong pick, one given up), and the button "Eredményeim letöltése", reached with Tab,
// saves eredmenyek-<név>-<date>.csv holding the rows the desktop writes for the same
// two boards byte for byte (tests/classlog/browserrows_test.cpp records them: the page
// deals the same boards because its clocks read what that test seeds with until its
// first frame), apart from the time, login, machine and seconds; the rows survive a
// reload, a browser restart and an offline visit; two tabs ending boards at once keep
// both rows; with storage refused or full the game plays on and the button says in
// Hungarian that nothing could be kept. axe-core's WCAG 2.2 A/AA rules on every screen
// of the page with the button. Prints "N passed, N failed", non-zero on a failure.
//
//   node tests/web/classlog_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Cursor, cursorOn, readPairs } from './board.mjs';
import {
  Checks, ROOT, TextReader, assert, axeRun, colour, grabFrame, kStepMs, load, openBrowser,
  requireFiles, serve, siteFolder, typeText, waitFor, waitScreen,
} from './support.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 300000 });
const { check, figure } = checks;

// The name the desktop's fixture was played with: a formula to a spreadsheet, with a
// quote and a separator, and in a file name a character Windows refuses.
const kName = '=Ödön "Ő"; 1';
const kFixture = path.join(ROOT, 'tests/classlog/fixtures/browser.csv');
const kNotKept = 'A böngésző nem tudta megőrizni az eredményeidet: töltsd le őket, mielőtt bezárod az oldalt.';
const kHelp = 'Tab, majd Enter: az eredményeid letöltése.';

// Runs in the page before its own scripts: until the first frame its clocks read
// 2027-01-01T00:00:00Z and one second (the seed of browserrows_test.cpp), so that it
// deals the boards the desktop's fixture was played on; from then on they run.
function dealTheFixturesBoards() {
  const wall = Date.now, steady = performance.now.bind(performance);
  let frozen = true, shift = 0;
  Date.now = () => (frozen ? 1798761600000 : wall());
  performance.now = () => (frozen ? 1000 : steady() - shift);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (frozen) shift = steady() - 1000;
    frozen = false;
    return put.apply(this, args);
  };
}

// Storage as a private window or a full disk leaves it: IndexedDB refused outright, or
// every write refused for want of room.
function refuseStorage() {
  indexedDB.open = () => { throw new DOMException('Die Speicherung ist nicht erlaubt.', 'SecurityError'); };
}
function fillStorage() {
  IDBObjectStore.prototype.put = () => { throw new DOMException('Kein Platz mehr.', 'QuotaExceededError'); };
}

// Console errors of every page of the run.
const errors = [];
const open = (profile, initScript = dealTheFixturesBoards) =>
  openBrowser(profile, { errors, initScript, timezoneId: 'Europe/Budapest', acceptDownloads: true });

// ---- The screens. -------------------------------------------------------------------

const questionReader = new TextReader('Ki játszk?');
const nameReader = new TextReader('=Ödön "Ő";1ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzáéíó');

// Waits for "Ki játszik?" on the name panel, its name field showing `name`.
async function waitWhoPlays(page, name) {
  const end = performance.now() + kStepMs;
  let seen = null;
  for (;;) {
    const frame = await grabFrame(page, 160, 180, 320, 131);
    const question = questionReader.read(frame, 160, 180, 11, colour.kWhite);
    seen = nameReader.readField(frame, 288, 295, 20, colour.kYellow);
    if (question === 'Ki játszik?' && seen === name) return;
    if (performance.now() > end)
      throw new Error(`no "Ki játszik?" with the name "${name}": read "${question}", "${seen}"`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The board played from what the canvas shows: a wrong pick (the first cards of the
// first two pairs, as the desktop's plan picks them), then every pair; gives the
// seconds from the dealt board to the result.
async function solveWithAWrongPick(page) {
  await waitScreen(page, 'board');
  const start = performance.now();
  await cursorOn(page, 0, 0);
  const cursor = new Cursor(page);
  const pairs = await readPairs(page);
  const untilQuiet = () => waitFor(page, () => KalvoraPage.toneHz === 0, null, 'the end of the tone');
  await cursor.pick(pairs[0][0]);
  await cursor.pick(pairs[1][0]);
  await untilQuiet();
  for (const pair of pairs) {
    for (const card of pair) await cursor.pick(card);
    await untilQuiet();
  }
  await waitScreen(page, 'result');
  return (performance.now() - start) / 1000;
}

// axe's WCAG rules on the page as it is: no violation.
async function noViolations(cdp, screen) {
  const { violations, passes } = await axeRun(cdp);
  figure(`axe on the ${screen} with ?naplo: ${violations.length} violations, ${passes.length} rules passed`);
  assert(violations.length === 0, violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.join('; ')}`).join('\n'));
}

// ---- The file. ----------------------------------------------------------------------

// Saves the log with the button, pressed as `how` does it; gives its name and bytes.
async function download(page, how) {
  const [saved] = await Promise.all([page.waitForEvent('download', { timeout: kStepMs }), how()]);
  return { name: saved.suggestedFilename(), bytes: fs.readFileSync(await saved.path()) };
}
const click = (page) => () => page.click('#download');

// The log's records, each its fields as they stand in the file (quotes kept), the byte-
// order mark apart.
function records(bytes) {
  const text = bytes.toString('utf8').replace(/^\ufeff/, '');
  const out = [];
  let fields = [''], quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === '"') quoted = !quoted;
    if (!quoted && c === ';') fields.push('');
    else if (!quoted && text.startsWith('\r\n', i)) out.push(fields), fields = [''], ++i;
    else fields[fields.length - 1] += c;
  }
  return out;
}

// The file with each row's time, login, machine and seconds emptied, as the fixture is.
function cleared(bytes) {
  const [header, ...rows] = records(bytes);
  const lines = [header, ...rows.map((f) => f.map((v, i) => ([0, 2, 3, 8].includes(i) ? '' : v)))];
  return Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(lines.map((f) => f.join(';') + '\r\n').join(''))]);
}

// The stored folder's file names, read from IndexedDB itself.
const storedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('/kalvora');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return resolve([]);
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
  };
}));

const today = () => {
  const d = new Date(), two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
};

// ---- The run. -----------------------------------------------------------------------

await checks.run(async () => {
  requireFiles(site, ['index.html']);
  const fixture = fs.readFileSync(kFixture);
  const server = await serve(site);
  const url = server.url;
  const naplo = `${url}?naplo`;
  const profiles = [];
  const profile = () => { profiles.push(fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-naplo-'))); return profiles.at(-1); };
  const main = profile();
  let b = await open(main);
  const press = (key) => b.page.keyboard.press(key);
  const focused = () => b.page.evaluate(() => document.activeElement && document.activeElement.id);
  const help = (page) => page.evaluate(() => document.getElementById('howto').textContent);
  const logShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('log')).display !== 'none');
  let first, seconds = [];
  try {
    await check('without ?naplo the page is as ever: no button, "1" deals the board at once, no log stored', async () => {
      await load(b.page, url);
      assert(!(await logShown(b.page)), 'the class log\'s button shows');
      assert(!(await help(b.page)).includes(kHelp), 'the keys\' help tells of the button');
      await press('1');
      await waitScreen(b.page, 'board');
      await press('Escape');
      await waitScreen(b.page, 'title');
      const files = await storedFiles(b.page);
      assert(!files.some((f) => f.endsWith('eredmenyek.csv')), `stored: ${files}`);
    });

    await check('?naplo: the button below the picture, labelled, the game focused; "1" asks "Ki játszik?"; no WCAG violation', async () => {
      await load(b.page, naplo);
      const place = await b.page.evaluate(() => {
        const c = KalvoraPage.canvas.getBoundingClientRect(), d = document.getElementById('download').getBoundingClientRect();
        return { canvasBottom: c.bottom, top: d.top, bottom: d.bottom, left: d.left, canvasLeft: c.left,
                 height: innerHeight, text: document.getElementById('download').innerText };
      });
      assert(place.text === 'Eredményeim letöltése', `the button reads "${place.text}"`);
      assert(place.top >= place.canvasBottom && place.bottom <= place.height && place.left === place.canvasLeft,
             `the button's place: ${JSON.stringify(place)}`);
      assert(await focused() === 'screen', `focus on "${await focused()}"`);
      // A screen reader may say nothing of the button as Tab reaches it (Orca 43 does not).
      assert((await help(b.page)).endsWith(` ${kHelp}`), `the keys' help: "${await help(b.page)}"`);
      await noViolations(b.cdp, 'title');
      await press('1');
      await waitWhoPlays(b.page, '');
      await noViolations(b.cdp, '"Ki játszik?" screen');
      const label = await b.page.evaluate(() => KalvoraPage.nameField.getAttribute('aria-label'));
      assert(label === 'Ki játszik? A neved', `the bar's name field is labelled "${label}" at "Ki játszik?"`);
    });

    await check('the first board solved with a wrong pick; the name entry starts with the name given, also in the bar\'s field', async () => {
      await typeText(b.cdp, kName);
      await waitWhoPlays(b.page, kName);
      await press('Enter');
      seconds.push(await solveWithAWrongPick(b.page));
      await noViolations(b.cdp, 'result');
      const field = await b.page.evaluate(() => [KalvoraPage.nameField.value, KalvoraPage.nameField.getAttribute('aria-label')]);
      assert(field[0] === kName && field[1] === 'A neved a legjobbak listájára',
             `the bar's name field holds "${field[0]}", labelled "${field[1]}"`);
      await press('Enter');
      await waitScreen(b.page, 'list');
      await noViolations(b.cdp, 'list');
      await press(' ');
      await waitScreen(b.page, 'title');
    });

    await check('the second board given up; "Ki játszik?" asked again with the name', async () => {
      await press('1');
      await waitWhoPlays(b.page, kName);
      await press('Enter');
      await waitScreen(b.page, 'board');
      const start = performance.now();
      await noViolations(b.cdp, 'board');
      await press('Escape');
      await waitScreen(b.page, 'title');
      seconds.push((performance.now() - start) / 1000);
    });

    await check('Tab and Enter save eredmenyek-<name>-<today>.csv: the desktop\'s rows byte for byte; the keys go back to the game', async () => {
      await press('Tab');
      assert(await focused() === 'download', `Tab moves the focus to "${await focused()}"`);
      first = await download(b.page, () => press('Enter'));
      assert(first.name === `eredmenyek-=Ödön _Ő_; 1-${today()}.csv`, `saved as "${first.name}"`);
      const rows = records(first.bytes).slice(1);
      figure(`the download's first lines:\n       ${first.bytes.toString('utf8').split('\r\n').slice(0, 3).join('\n       ')}`);
      assert(rows.length === 2, `${rows.length} rows`);
      // The browser tells no login or machine; the time is now, on the page's clock.
      const offset = await b.page.evaluate(() => -new Date().getTimezoneOffset());
      const zone = `${offset < 0 ? '-' : '+'}${String(Math.floor(Math.abs(offset) / 60)).padStart(2, '0')}:${String(Math.abs(offset) % 60).padStart(2, '0')}`;
      for (const [i, f] of rows.entries()) {
        assert(f[2] === '' && f[3] === '', `row ${i + 1}: login "${f[2]}", machine "${f[3]}"`);
        assert(f[0].endsWith(zone) && Math.abs(Date.parse(f[0]) - Date.now()) < 120000, `row ${i + 1}: time "${f[0]}" (${zone})`);
        assert(Math.abs(Number(f[8]) - seconds[i]) <= 2, `row ${i + 1}: ${f[8]} seconds, played in ${seconds[i].toFixed(1)}`);
      }
      const mine = cleared(first.bytes);
      assert(mine.equals(fixture), `cleared, the download differs from the desktop's fixture:\n${mine.toString()}\n--- fixture:\n${fixture.toString()}`);
      await waitFor(b.page, () => document.activeElement === KalvoraPage.canvas, null, 'the focus back on the game');
      await press('2');
      await waitScreen(b.page, 'list');
      await press(' ');
      await waitScreen(b.page, 'title');
    });

    await check('the rows survive a reload, a browser restart and an offline visit', async () => {
      await load(b.page, naplo);
      assert((await download(b.page, click(b.page))).bytes.equals(first.bytes), 'after a reload the file differs');
      await b.page.evaluate(() => navigator.serviceWorker.ready);
      await b.context.close();
      b = await open(main);
      await load(b.page, naplo);
      assert((await download(b.page, click(b.page))).bytes.equals(first.bytes), 'after a restart the file differs');
      await server.stop();
      await b.cdp.send('Network.enable');
      await b.cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await load(b.page, naplo);
      assert((await download(b.page, click(b.page))).bytes.equals(first.bytes), 'offline the file differs');
      await b.cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await server.start();
    });

    await check('two tabs, each loaded before the other ends a board, give their boards up at once: both rows kept', async () => {
      const tabs = [];
      for (const name of ['Anna', 'Béla']) {
        const page = await b.context.newPage();
        const cdp = await b.context.newCDPSession(page);
        await load(page, naplo);
        await page.keyboard.press('1');
        await waitWhoPlays(page, '');
        await typeText(cdp, name);
        await page.keyboard.press('Enter');
        await waitScreen(page, 'board');
        tabs.push(page);
      }
      await Promise.all(tabs.map((page) => page.keyboard.press('Escape')));
      for (const page of tabs) await waitScreen(page, 'title');
      for (const page of [...tabs, b.page]) {
        if (page === b.page) await load(page, naplo);
        const rows = records((await download(page, click(page))).bytes).slice(1);
        const names = rows.map((f) => f[1]);
        assert(rows.length === 4 && names.includes('Anna') && names.includes('Béla') &&
               rows.slice(2).every((f) => f[4] === 'feladta'), `rows: ${JSON.stringify(names)}`);
      }
      for (const page of tabs) await page.close();
    });

    await check('the view after the end with ?naplo: the button below it still saves; no WCAG violation', async () => {
      await b.page.bringToFront();
      await press('Escape');
      await waitFor(b.page, () => KalvoraPage.ended, null, 'the end of the program');
      const place = await b.page.evaluate(() => [document.getElementById('end').getBoundingClientRect().bottom,
                                                 document.getElementById('download').getBoundingClientRect().top]);
      assert(place[1] >= place[0], `the button at ${place[1]}, the end view down to ${place[0]}`);
      assert(records((await download(b.page, click(b.page))).bytes).length === 5, 'the rows are not all there');
      await noViolations(b.cdp, 'view after the end');
    });
    await b.context.close();

    await check('the file is named by the last name given in the rows, made safe for any file system', async () => {
      b = await open(profile());
      await load(b.page, naplo);
      const header = 'időpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták\r\n';
      const row = (name) => `2027-01-02T10:00:00+01:00;${name};;;feladta;0;0;0;1;;\r\n`;
      // [the rows' names as the file holds them, the name the file is saved under]
      const cases = [
        [['Anna', 'Béla'], 'Béla'],
        [['Anna', ''], 'Anna'],
        [[], 'névtelen'],
        [['...', ' '], 'névtelen'],
        [['"<a>:b""/c\\d|e?f*"'], '_a__b__c_d_e_f_'],
        [["'=1+1", "'-Kiss"], '-Kiss'],
        [['\u00a0 .Kiss \u00a0 Anna. . '], 'Kiss Anna'],
        [['Ár\u00advíz\u200e\u202etűrő\ttükör\u0007gép'], 'Árvíztűrőtükörgép'],
        [['O\u0308dön'], 'Ödön'],
        [['ő'.repeat(60)], 'ő'.repeat(40)],
      ];
      for (const [names, want] of cases) {
        const text = '\ufeff' + header + names.map(row).join('');
        await b.page.evaluate((text) => new Promise((done) => {
          FS.writeFile('/kalvora/eredmenyek.csv', text);
          FS.syncfs(false, done);
        }), text);
        const { name, bytes } = await download(b.page, click(b.page));
        assert(name === `eredmenyek-${want}-${today()}.csv`, `rows of ${JSON.stringify(names)} are saved as "${name}"`);
        assert(bytes.toString('utf8') === text, `rows of ${JSON.stringify(names)} are saved otherwise`);
      }
      await b.context.close();
    });

    await check('?naplo&gyakorlas=4: "Ki játszik?" before a practice board too; its row "gyakorlás, feladta" with its wrong pick', async () => {
      b = await open(profile());
      await load(b.page, `${url}?naplo&gyakorlas=4`);
      await press('3');
      await waitWhoPlays(b.page, '');
      await typeText(b.cdp, 'Dóra');
      await press('Enter');
      await waitScreen(b.page, 'board');
      await cursorOn(b.page, 0, 0);
      const pairs = await readPairs(b.page);
      const cursor = new Cursor(b.page);
      await cursor.pick(pairs[0][0]);
      await cursor.pick(pairs[1][0]);
      await waitFor(b.page, () => KalvoraPage.toneHz === 0, null, 'the end of the tone');
      await press('Escape');
      await waitScreen(b.page, 'title');
      await press('1');
      await waitWhoPlays(b.page, 'Dóra');
      await press('Enter');
      await waitScreen(b.page, 'board');
      await press('Escape');
      await waitScreen(b.page, 'title');
      const { name, bytes } = await download(b.page, click(b.page));
      assert(name === `eredmenyek-Dóra-${today()}.csv`, `saved as "${name}"`);
      const rows = records(bytes).slice(1).map((f) => [f[1], f[4], f[5], f[6], f[9]].join(';'));
      const wrong = `${pairs[0][0].text} ≠ ${pairs[1][0].text}`;
      assert(JSON.stringify(rows) === JSON.stringify([`Dóra;gyakorlás, feladta;0;1;${wrong}`, 'Dóra;feladta;0;0;']),
             `rows: ${JSON.stringify(rows)}`);
      await b.context.close();
    });

    for (const [what, initScript] of [['refused (a private window)', refuseStorage], ['full', fillStorage]]) {
      await check(`storage ${what}: the game plays on, the button says nothing could be kept, the visit's row still saved`, async () => {
        b = await open(profile(), initScript);
        await load(b.page, naplo);
        await waitFor(b.page, () => !document.getElementById('notkept').hidden, null, 'the note on the button');
        const label = await b.page.evaluate(() => document.getElementById('download').innerText.split('\n'));
        assert(label[0] === 'Eredményeim letöltése' && label[1] === kNotKept, `the button reads ${JSON.stringify(label)}`);
        await noViolations(b.cdp, `title, storage ${what}`);
        await press('1');
        await waitWhoPlays(b.page, '');
        await typeText(b.cdp, 'Cili');
        await press('Enter');
        await waitScreen(b.page, 'board');
        await press('Escape');
        await waitScreen(b.page, 'title');
        const rows = records((await download(b.page, click(b.page))).bytes);
        assert(rows.length === 2 && rows[1][1] === 'Cili' && rows[1][4] === 'feladta', `rows: ${JSON.stringify(rows)}`);
        await b.context.close();
      });
    }

    await checks.noErrors(errors);
  } finally {
    await b.context.close().catch(() => {});
    await server.stop().catch(() => {});
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  }
});
