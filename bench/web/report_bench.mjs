// How long the report takes for 50,000 rows in the browser's report page
// (jelentes.html in headless Chromium) and in the desktop program (kalvora2 --jelentes),
// for two folders of the same rows: the class's log alone, and the rows handed in by
// thirty pupils, one file each, every file handed in twice (100,000 rows read, 50,000
// counted). The browser's figure runs from the files given to the page to the report
// shown on it, with the page's own split (reading the files, making the report); the
// desktop's is the whole process. Each is the median of five runs. The two programs'
// pages are compared byte for byte on the way.
//
//   node bench/web/report_bench.mjs [site folder] [desktop program]
//        (default: build/web/site and build/ci/kalvora2)

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { ROOT, Site, openBrowser, requireFiles, siteFolder, waitFor } from '../../tests/web/support.mjs';

const site = siteFolder(process.argv[2]);
const desktop = path.resolve(process.argv[3] ?? path.join(ROOT, 'build/ci/kalvora2'));
const kRows = 50000;
const kRuns = 5;

const kHeader = '\ufeffidőpont;név;felhasználó;gép;eredmény;jó;rossz;százalék;másodperc;tévesztések;fajták\r\n';
const kNames = ['Ábel', 'Adrienn', 'Anna', 'Béla', 'Bence', 'Czakó Péter', 'Csaba', 'Dénes', 'Dóra', 'Éva',
  'Gábor', 'Gyula', 'Hanna', 'Ildikó', 'Írisz', 'Jenő', 'Kata', 'Lőrinc', 'Márk', 'Nóra', 'Ödön',
  'Őze Ottó', 'Panna', 'Réka', 'Sándor', 'Szabina', 'Tamás', 'Ubul', 'Zoltán', 'Zsófi'];
const kPicks = [['(a+b)²', 'a² + ab', 4, 9], ['a²-b²', '(a-b)²', 1, 2], ['(2a-3b).(2a+3b)', '4a² - 12.ab + 9b²', 5, 6],
  ['6.a²', '2.3.a.a', 8, 3], ['-3a . (2a+5b)', '- 6a² + 15ab', 15, 16], ['a . (a-b)', '- a² + ab', 10, 12],
  ['3 . (2a+5b)', '6a² + 15ab', 13, 14], ['a.a', 'a²-b²', 3, 1]];

// Rows as the game writes them: thirty pupils on five machines over a school year, a
// third of the boards with wrong picks; by pupil, for the handed-in files.
function classRows() {
  let seed = 2026;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) >> 8;
  const pad = (n) => String(n).padStart(2, '0');
  const byPupil = kNames.map(() => []);
  const all = [];
  for (let i = 0; i < kRows; ++i) {
    const day = Math.floor(i * 300 / kRows);
    const time = `2026-${pad(1 + Math.floor(day / 28) % 12)}-${pad(1 + day % 28)}T${pad(8 + i % 8)}:${pad(i % 60)}:${pad((i * 7) % 60)}+01:00`;
    const pupil = random() % 30;
    const solved = random() % 10 !== 0;
    const wrong = random() % 3 === 0 ? random() % 6 : 0;
    const picks = Array.from({ length: wrong }, () => kPicks[random() % 8]);
    const good = solved ? 8 : random() % 8;
    const percent = good + wrong ? Math.floor((200 * good + good + wrong) / (2 * (good + wrong))) : 0;
    const line = [time, kNames[pupil], `diak${pupil}`, `lab-pc${random() % 5}`, solved ? 'kész' : 'feladta',
      good, wrong, percent, 30 + random() % 300, picks.map((p) => `${p[0]} ≠ ${p[1]}`).join(' | '),
      picks.map((p) => `${p[2]}:${p[3]}`).join(' | ')].join(';') + '\r\n';
    all.push(line);
    byPupil[pupil].push(line);
  }
  return { all, byPupil };
}

function folderOf(name, files) {
  const folder = path.join(scratch, name);
  fs.mkdirSync(folder);
  for (const [file, text] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), text);
  return folder;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-report-bench-'));
const { all, byPupil } = classRows();
const log = folderOf('log', { 'eredmenyek.csv': kHeader + all.join('') });
const handedIn = {};
kNames.forEach((name, i) => {
  const text = kHeader + byPupil[i].join('');
  handedIn[`eredmenyek-${name}-2026-06-15.csv`] = text;
  handedIn[`eredmenyek-${name}-2026-06-15 (1).csv`] = text;
});
const handed = folderOf('handed-in', handedIn);

requireFiles(site, ['jelentes.html', 'jelentes.js', 'jelentes.wasm']);
const server = await new Site(site).start();
const b = await openBrowser(fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-report-bench-profile-')));
try {
  await b.page.goto(server.url + 'jelentes.html');
  await waitFor(b.page, () => window.KalvoraReportPage && KalvoraReportPage.ready, null, 'the report program');
  for (const folder of [log, handed]) {
    const files = fs.readdirSync(folder).map((f) => path.join(folder, f));
    const megabytes = files.reduce((n, f) => n + fs.statSync(f).size, 0) / 1e6;
    const browser = { shown: [], read: [], make: [] };
    let bytes;
    for (let run = 0; run < kRuns; ++run) {
      const before = await b.page.evaluate(() => KalvoraReportPage.timings);
      await b.page.locator('#files').setInputFiles(files);
      await waitFor(b.page, (before) => KalvoraReportPage.timings && KalvoraReportPage.timings !== before,
                    before, 'the report', { timeout: 60000 });
      const t = await b.page.evaluate(() => KalvoraReportPage.timings);
      for (const k of Object.keys(browser)) browser[k].push(t[k]);
      bytes = Buffer.from(await b.page.evaluate(() => Array.from(KalvoraReportPage.bytes)));
    }
    const name = path.basename(folder);
    console.log(`${name}: ${files.length} file(s), ${megabytes.toFixed(1)} MB, ${kRows} rows counted`);
    console.log(`  browser (jelentes.html, Chromium): ${median(browser.shown).toFixed(0)} ms from the files given to the report shown ` +
                `(reading the files ${median(browser.read).toFixed(0)} ms, making the report ${median(browser.make).toFixed(0)} ms)`);
    if (fs.existsSync(desktop)) {
      const seconds = [];
      for (let run = 0; run < kRuns; ++run) {
        const start = process.hrtime.bigint();
        execFileSync(desktop, ['--jelentes', folder], { stdio: 'ignore' });
        seconds.push(Number(process.hrtime.bigint() - start) / 1e6);
      }
      const same = fs.readFileSync(path.join(folder, 'eredmenyek.html')).equals(bytes);
      console.log(`  desktop (kalvora2 --jelentes): ${median(seconds).toFixed(0)} ms, the whole process; ` +
                  `the same page byte for byte: ${same ? 'yes' : 'NO'}`);
      if (!same) process.exitCode = 1;
    } else {
      console.log(`  desktop: ${desktop} not built`);
    }
  }
} finally {
  await b.context.close();
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
}
