// A rebuilt site reaches every returning player: the offline cache is named by the
// version and a digest of the files it keeps. An unchanged rebuild gives the same site
// byte for byte (a returning visit fetches the worker alone); a rebuild of the same
// version with one file changed gives another cache, and a returning visit takes it,
// plays it online and offline, and the old cache is gone.
//
//   node tests/web/publish_test.mjs [site folder]     (default: build/web/site)
//
// When the folder is a build's own site (its CMakeCache.txt one folder up), the
// unchanged rebuild is a real link of that build. Prints "N passed, N failed".

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { readPairs } from './board.mjs';
import {
  Checks, ROOT, Site, assert, kStepMs, load, openBrowser, requireFiles, same, siteFolder, waitScreen,
} from './support.mjs';

const site = siteFolder();
const checks = new Checks({ wholeRunMs: 180000 });
const { check, figure } = checks;

const kCached = ['index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png'];
// The report page's files: in the cache's name, kept only once the report page is used.
const kReportFiles = ['jelentes.html', 'jelentes.js', 'jelentes.wasm'];
const kSiteFiles = [...kCached, ...kReportFiles, 'sw.js'];
const kTitle = 'Kalvora 2 - algebrai kifejezések';
const kFixedTitle = 'Kalvora 2 - algebrai kifejezések (javított)';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-publish-'));

function cacheOf(folder) {
  const m = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)';/);
  if (!m) throw new Error(`${folder}/sw.js names no cache`);
  return m[1];
}

function versionOf(cache) {
  const m = cache.match(/^kalvora2-(.+)-[0-9a-f]{16}$/);
  if (!m) throw new Error(`cache name ${cache} is not kalvora2-<version>-<digest>`);
  return m[1];
}

function copySite(name) {
  const to = path.join(scratch, name);
  fs.mkdirSync(to);
  for (const f of kSiteFiles) fs.copyFileSync(path.join(site, f), path.join(to, f));
  return to;
}

// The build's last step, run on a folder: writes its sw.js.
function publish(folder, version) {
  execFileSync('cmake', [`-DKALVORA_VERSION=${version}`, `-DSITE=${folder}`, '-P',
                         path.join(ROOT, 'src/devices/web/publish.cmake')]);
}

function differing(a, b) {
  return kSiteFiles.filter((f) => !fs.readFileSync(path.join(a, f)).equals(fs.readFileSync(path.join(b, f))));
}

const bytesOf = (served) => served.reduce((n, [, bytes]) => n + bytes, 0);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the page's worker has: the names of the caches and the files of each.
function caches(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys())
      out[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    return out;
  });
}

async function waitCaches(page, names, what) {
  let got = {};
  for (let i = 0; i < kStepMs / 25; ++i) {
    got = await caches(page);
    if (JSON.stringify(Object.keys(got)) === JSON.stringify(names) &&
        names.every((n) => got[n].length === kCached.length)) return got;
    await sleep(25);
  }
  throw new Error(`${what}: caches ${JSON.stringify(got)}, not ${names.join(', ')} with every file`);
}

// Waits for the visit's check for a new worker (the page asks once the title is up),
// then for anything it sets off to come in.
async function settle(server, page) {
  for (let i = 0; i < kStepMs / 25 && !server.served.some(([p]) => p === '/sw.js'); ++i) await sleep(25);
  assert(server.served.some(([p]) => p === '/sw.js'), 'the visit did not ask for the worker');
  await sleep(1000);
  return page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return { installing: !!(r && (r.installing || r.waiting)), active: !!(r && r.active) };
  });
}

await checks.run(async () => {
  requireFiles(site, kSiteFiles);
  const first = cacheOf(site);
  const version = versionOf(first);
  const original = copySite('first');

  await check('an unchanged rebuild gives the same site byte for byte: same worker, same cache', async () => {
    const build = path.dirname(site);
    if (fs.existsSync(path.join(build, 'CMakeCache.txt'))) {
      fs.rmSync(path.join(site, 'index.html'));
      execFileSync('cmake', ['--build', build, '--target', 'kalvora2_web_site'], { stdio: 'ignore' });
      figure('unchanged rebuild: a new link of the build in ' + build);
    } else {
      publish(site, version);
      figure('unchanged rebuild: the worker written again (no build folder beside the site)');
    }
    const changed = differing(original, site);
    assert(changed.length === 0, `the rebuild changed ${changed.join(', ')}`);
    assert(cacheOf(site) === first, `cache ${cacheOf(site)} after the rebuild, ${first} before`);
  });

  await check('a change in any one kept file, same version: another cache name and another worker', async () => {
    const names = new Set([first]);
    for (const f of [...kCached, ...kReportFiles]) {
      const folder = copySite(`one-${f}`);
      fs.appendFileSync(path.join(folder, f), '\n');
      publish(folder, version);
      const name = cacheOf(folder);
      assert(versionOf(name) === version, `${f} changed: version ${versionOf(name)}`);
      assert(!names.has(name), `${f} changed: cache ${name} is not new`);
      names.add(name);
      // The program names its data package by the data's digest.
      const expected = f === 'index.data' ? ['index.js', f, 'sw.js'] : [f, 'sw.js'];
      const changed = differing(original, folder).sort();
      assert(same(changed, expected.sort()), `${f} changed: ${changed} differ`);
    }
  });

  // The second build: the same version with one text of the page fixed.
  const fixed = copySite('fixed');
  const page = fs.readFileSync(path.join(fixed, 'index.html'), 'utf8');
  assert(page.includes(`<title>${kTitle}</title>`), 'the page has no title to fix');
  fs.writeFileSync(path.join(fixed, 'index.html'), page.replace(`<title>${kTitle}</title>`, `<title>${kFixedTitle}</title>`));
  publish(fixed, version);
  const second = cacheOf(fixed);
  figure(`cache before: ${first}; after the fixed build of the same version: ${second}`);

  const server = await new Site(original).start();
  const profile = path.join(scratch, 'profile');
  const errors = [];
  const b = await openBrowser(profile, { errors });
  try {
    await check('first visit: the page plays and its worker keeps every file in the one cache', async () => {
      await load(b.page, server.url);
      const got = await waitCaches(b.page, [first], 'first visit');
      // Whatever the page asked for is kept, so that the offline copy lacks nothing.
      const asked = [...new Set(server.served.map(([p]) => (p === '/' ? 'index.html' : p.slice(1))))];
      const missing = asked.filter((f) => f !== 'sw.js' && !got[first].includes(f));
      assert(missing.length === 0, `fetched but not kept: ${missing.join(', ')}`);
      figure(`first visit: ${server.served.length} files, ${bytesOf(server.served)} bytes`);
    });

    await check('returning visit, unchanged site: only the worker is fetched, the cache stays', async () => {
      server.served = [];
      await load(b.page, server.url);
      const state = await settle(server, b.page);
      const others = server.served.filter(([p]) => p !== '/sw.js');
      assert(others.length === 0, `fetched ${others.map(([p]) => p).join(', ')}`);
      assert(!state.installing, 'a new worker installs for an unchanged site');
      await waitCaches(b.page, [first], 'unchanged site');
      figure(`returning visit, unchanged: ${server.served.length} requests (sw.js), ${bytesOf(server.served)} bytes`);
    });

    await check('returning visit, fixed build: the new cache replaces the old, each file fetched once', async () => {
      server.folder = fixed;
      server.served = [];
      await load(b.page, server.url);
      const kept = await waitCaches(b.page, [second], 'after the fixed build');
      assert(same(kept[second], [...kCached].sort()), `kept ${kept[second]}`);
      const files = server.served.map(([p]) => p.slice(1)).filter((p) => p !== 'sw.js').sort();
      assert(same(files, [...kCached].sort()), `fetched ${files.join(', ')}`);
      figure(`returning visit, fixed build: ${server.served.length} requests, ${bytesOf(server.served)} bytes ` +
             `(${server.served.map(([p, n]) => `${p.slice(1)} ${n}`).join(', ')})`);
    });

    await check('the next start plays the fixed page, then offline too', async () => {
      server.served = [];
      await load(b.page, server.url);
      assert(await b.page.title() === kFixedTitle, `title "${await b.page.title()}" online`);
      await settle(server, b.page);
      const others = server.served.filter(([p]) => p !== '/sw.js');
      assert(others.length === 0, `the next start fetched ${others.map(([p]) => p).join(', ')}`);
      figure(`next start after the fixed build: ${bytesOf(server.served)} bytes (sw.js)`);
      await server.stop();
      await b.cdp.send('Network.enable');
      await b.cdp.send('Network.emulateNetworkConditions',
                       { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await load(b.page, server.url);
      assert(await b.page.title() === kFixedTitle, `title "${await b.page.title()}" offline`);
      await b.page.keyboard.press('1');
      await waitScreen(b.page, 'board');
      assert((await readPairs(b.page)).length === 8, 'the offline board has not eight pairs');
      await waitCaches(b.page, [second], 'offline');
    });

    await checks.noErrors(errors);
  } finally {
    await b.context.close().catch(() => {});
    await server.stop().catch(() => {});
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
