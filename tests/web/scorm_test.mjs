// The game in a school's learning platform: the SCORM 1.2 package (build/web/scorm) in a
// host page served from 127.0.0.1 that plays the platform (tests/web/lms: scorm-again's
// runtime as window.API, every call the course makes recorded), played with real key
// events in headless Chromium. Checked: the order of the calls; each value's form by the
// limits platforms enforce (scorm-again accepts more than Moodle does); the values against
// the game's own figures as its screens show them; a save after every exercise, and one
// LMSFinish, after which nothing is written; the learner's name in the name entry. Then
// the API two frames up, on a pop-up's opener, past a frame of another origin, out of
// reach behind one, and absent. Prints the calls of the session and the load times.
//
//   node tests/web/scorm_test.mjs [package folder] [site folder]
//     (default: build/web/scorm and build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  Checks, ROOT, TextReader, assert, colour, grabFrame, hallNames, openBrowser, requireFiles, rowY,
  serve, siteFolder, waitFor, waitPixels, waitScreen, watchErrors,
} from './support.mjs';
import { Cursor, clearedPoints, cursorOn, readPairs } from './board.mjs';

const scorm = path.resolve(process.argv[2] ?? path.join(ROOT, 'build/web/scorm'));
const site = siteFolder(process.argv[3]);
const checks = new Checks({ wholeRunMs: 300000 });
const { check, figure } = checks;

const kLearner = 'Kovács, Ábel';
const kName = 'Kovács Ábel';
const kResponseLimit = 255;
const kSuspendLimit = 4096;

// ---- The platform's side. ------------------------------------------------------------

// One folder served on 127.0.0.1 (and, as another origin, on localhost): the host pages
// in lms/, the package in sco/ as a platform unpacks it, the plain site in site/.
function platformFolder() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-lms-'));
  fs.cpSync(path.join(ROOT, 'tests/web/lms'), path.join(root, 'lms'), { recursive: true });
  fs.copyFileSync(path.join(ROOT, 'tests/web/node_modules/scorm-again/dist/scorm12.min.js'),
                  path.join(root, 'lms/scorm12.min.js'));
  fs.cpSync(scorm, path.join(root, 'sco'), { recursive: true });
  fs.cpSync(site, path.join(root, 'site'), { recursive: true });
  return root;
}

function hostUrl(origin, course, { learner = kLearner, popup = false } = {}) {
  const q = new URLSearchParams({ course, learner });
  if (popup) q.set('popup', '');
  return `${origin}lms/host.html?${q}`;
}

// The calls the host recorded, without the error checks between them.
async function recorded(host) {
  return (await host.evaluate(() => window.calls)).filter((c) => c.name !== 'LMSGetLastError');
}

function shown(c) {
  const args = c.args.map((a) => JSON.stringify(a)).join(', ');
  return `${c.name}(${args}) -> ${JSON.stringify(c.result)}${c.error !== '0' ? `, error ${c.error}` : ''}`;
}

// ---- What SCORM 1.2 platforms accept. ---------------------------------------------------

const kTimespan = /^\d{2,4}:[0-5]\d:[0-5]\d$/;  // HH:MM:SS, no fraction written
const kTimeOfDay = /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/;
const kIdentifier = /^[\x21-\x7E]{1,255}$/;
const kForms = [
  [/^cmi\.core\.score\.(raw|min|max)$/, (v) => /^\d{1,3}$/.test(v) && Number(v) <= 100, 'a whole number 0-100'],
  [/^cmi\.core\.lesson_status$/, (v) => /^(passed|completed|failed|incomplete|browsed)$/.test(v), 'a status'],
  [/^cmi\.core\.session_time$/, (v) => kTimespan.test(v), 'HH:MM:SS'],
  [/^cmi\.suspend_data$/, (v) => v.length < kSuspendLimit, `under ${kSuspendLimit} characters`],
  [/^cmi\.interactions\.\d+\.id$/, (v) => kIdentifier.test(v), 'an identifier'],
  [/^cmi\.interactions\.\d+\.type$/,
   (v) => /^(true-false|choice|fill-in|matching|performance|sequencing|likert|numeric)$/.test(v), 'a type'],
  [/^cmi\.interactions\.\d+\.time$/, (v) => kTimeOfDay.test(v), 'a time of day HH:MM:SS'],
  [/^cmi\.interactions\.\d+\.student_response$/, (v) => v.length <= kResponseLimit, `at most ${kResponseLimit} characters`],
  [/^cmi\.interactions\.\d+\.result$/, (v) => /^(correct|wrong|unanticipated|neutral)$/.test(v), 'a result'],
  [/^cmi\.interactions\.\d+\.latency$/, (v) => kTimespan.test(v), 'HH:MM:SS'],
];

// Every value written has its element's form and was taken; no element outside the table.
function checkForms(calls) {
  for (const c of calls.filter((c) => c.name === 'LMSSetValue')) {
    const [element, value] = c.args;
    const form = kForms.find(([e]) => e.test(element));
    assert(form, `a value for ${element}, which the course has no reason to write`);
    assert(typeof value === 'string' && form[1](value), `${element} = ${JSON.stringify(value)} is not ${form[2]}`);
    assert(c.result === 'true' && c.error === '0', `${shown(c)}: refused`);
  }
}

function span(seconds) {
  const two = (n) => String(n).padStart(2, '0');
  return `${two(Math.floor(seconds / 3600))}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}`;
}

function secondsOf(timespan) {
  const [h, m, s] = timespan.split(':').map(Number);
  return 3600 * h + 60 * m + s;
}

// The interaction's response the game's figures and picks make, cut at a whole pick.
function responseFor({ solved, practice, good, wrong, percent, seconds, hints = 0 }, picks) {
  let text = `${solved ? 'megoldva' : 'feladva'}, ${practice ? 'gyakorlás' : 'időre'}: ` +
    `${good} jó, ${wrong} rossz, ${percent} %, ${seconds} mp${practice ? `, ${hints} súgó` : ''}`;
  for (const [a, b] of picks) {
    const pick = `; ${a} ≠ ${b}`;
    if (text.length + pick.length > kResponseLimit) break;
    text += pick;
  }
  return text;
}

// The calls after one ended exercise: the score (once there is one), the status, the
// time so far, the board's interaction, and the save.
function checkExercise(block, { index, id, score, status, response, result, latency }, initializedAt) {
  const expected = [];
  if (score !== undefined) {
    expected.push(['LMSSetValue', 'cmi.core.score.raw', String(score)],
                  ['LMSSetValue', 'cmi.core.score.min', '0'], ['LMSSetValue', 'cmi.core.score.max', '100']);
  }
  const n = `cmi.interactions.${index}.`;
  expected.push(['LMSSetValue', 'cmi.core.lesson_status', status], ['LMSSetValue', 'cmi.core.session_time', null],
                ['LMSSetValue', `${n}id`, id], ['LMSSetValue', `${n}type`, 'performance'],
                ['LMSSetValue', `${n}time`, null], ['LMSSetValue', `${n}student_response`, response],
                ['LMSSetValue', `${n}result`, result], ['LMSSetValue', `${n}latency`, latency],
                ['LMSCommit', '', null]);
  const got = block.map((c) => [c.name, ...c.args]);
  assert(got.length === expected.length,
         `${got.length} calls, not ${expected.length}:\n${block.map(shown).join('\n')}`);
  expected.forEach((e, i) => {
    const g = got[i];
    assert(g[0] === e[0] && g[1] === e[1] && (e[2] === null || g[2] === e[2]),
           `call ${i + 1}: ${shown(block[i])}, not ${e[0]}(${e.slice(1).filter((x) => x !== null).map((x) => JSON.stringify(x)).join(', ')})`);
  });
  assert(block.at(-1).result === 'true', `the save: ${shown(block.at(-1))}`);
  // The session's time since LMSInitialize; the board dealt its latency before it ended.
  const session = block.find((c) => c.args[0] === 'cmi.core.session_time');
  const since = (session.at - initializedAt) / 1000;
  assert(Math.abs(secondsOf(session.args[1]) - since) <= 1.5, `session time ${session.args[1]} after ${since.toFixed(1)} s`);
  const time = block.find((c) => c.args[0] === `${n}time`);
  const dealt = new Date(time.wall - secondsOf(latency) * 1000);
  const [h, m, s] = time.args[1].split(':').map(Number);
  const off = Math.abs((h * 3600 + m * 60 + s) - (dealt.getHours() * 3600 + dealt.getMinutes() * 60 + dealt.getSeconds()));
  assert(off <= 2 || off >= 86398, `the board dealt at ${time.args[1]}, ${latency} before ${dealt.toTimeString()}`);
}

// ---- The game's screens. ----------------------------------------------------------------

// A frame's page as the screen helpers read it, with the keys of the window.
function inFrame(keys, frame) {
  return {
    keyboard: keys.keyboard,
    evaluate: (fn, arg) => frame.evaluate(fn, arg),
    waitForFunction: (fn, arg, options) => frame.waitForFunction(fn, arg, options),
  };
}

async function courseFrame(page) {
  for (let i = 0; i < 400; ++i) {
    const frame = page.frames().find((f) => f.url().startsWith('http') && new URL(f.url()).pathname === '/sco/index.html');
    if (frame) return frame;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error('no frame holds the course');
}

// Keys go to the frame once it has been clicked, off the picture.
async function focusCourse(page, selector = '#course') {
  const box = await (await page.waitForSelector(selector)).boundingBox();
  await page.mouse.click(box.x + 2, box.y + 2);
}

const digitReader = new TextReader('0123456789 ');
const nameReader = new TextReader(
  'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÁÉÍÓÖŐÚÜŰáéíóöőúüű0123456789 .-');

// A right-aligned number whose last digit ends just before x.
function numberBefore(frame, x, y, index) {
  let text = '';
  for (let at = x - 8; at >= 0; at -= 8) {
    const ch = digitReader.glyphAt(frame, at, y, index);
    if (ch === null || ch === ' ') break;
    text = ch + text;
  }
  return text === '' ? null : Number(text);
}

// The board's score panel: good and wrong answers, the success rate and the clock.
async function panelFigures(game) {
  const f = await grabFrame(game);
  return {
    good: numberBefore(f, 230, 410, colour.kGreen), wrong: numberBefore(f, 230, 430, colour.kRed),
    percent: numberBefore(f, 484, 410, colour.kOrange), seconds: numberBefore(f, 484, 430, colour.kOrange),
  };
}

// The name the result panel's name entry shows (the prompt after it is red).
async function nameEntryText(game) {
  return nameReader.readField(await grabFrame(game), 288, 295, 20, colour.kYellow);
}

async function waitNameEntry(game, name) {
  const end = performance.now() + 8000;
  let text;
  while ((text = await nameEntryText(game)) !== name) {
    if (performance.now() > end) throw new Error(`the name entry shows "${text}", not "${name}"`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Every pair of the board found in turn, after `before`; the last one ends the board.
async function solve(game, cursor, pairs) {
  for (const [i, [a, b]] of pairs.entries()) {
    await cursor.pick(a);
    await cursor.pick(b);
    if (i < pairs.length - 1)
      await waitPixels(game, [...clearedPoints(a.c, a.r), ...clearedPoints(b.c, b.r)], `the pair at (${a.c},${a.r}) to clear`);
  }
  await waitScreen(game, 'result');
}

// Two cards of different pairs, the longest texts first, enough of them that their
// picks do not all fit in a response after `prefix`.
function wrongPicksBeyondTheLimit(pairs, prefix) {
  const cards = pairs.map(([a]) => a);
  const candidates = [];
  for (let i = 0; i < cards.length; ++i)
    for (let j = 0; j < cards.length; ++j) if (i !== j) candidates.push([cards[i], cards[j]]);
  candidates.sort((x, y) => (y[0].text.length + y[1].text.length) - (x[0].text.length + x[1].text.length));
  const picks = [];
  let length = prefix.length;
  for (let k = 0; length <= kResponseLimit + 20; ++k) {
    const pick = candidates[k % candidates.length];
    picks.push(pick);
    length += `; ${pick[0].text} ≠ ${pick[1].text}`.length;
  }
  return picks;
}

// The calls a course makes at load in a fresh attempt.
const kStartCalls = ['LMSInitialize ', 'LMSGetValue cmi.core.student_name', 'LMSGetValue cmi.core.lesson_status',
  'LMSGetValue cmi.core.score.raw', 'LMSGetValue cmi.interactions._count', 'LMSSetValue cmi.core.lesson_status incomplete'];

function checkStart(calls) {
  const got = calls.slice(0, kStartCalls.length).map((c) => [c.name, ...c.args].join(' '));
  assert(got.join('\n') === kStartCalls.join('\n') && calls[0].result === 'true',
         `the calls at load:\n${calls.map(shown).join('\n')}`);
}

// A short session wherever the course is: the learner's name, a board given up at once,
// Esc on the title, which ends the session then and there.
async function shortSession(host, game, keys) {
  await waitScreen(game, 'title');
  let calls = await recorded(host);
  checkStart(calls);
  const initializedAt = calls[0].at;
  assert(await game.evaluate(() => KalvoraPage.platform.startName) === kName, 'the start name');
  await keys.keyboard.press('1');
  await waitScreen(game, 'board');
  await keys.keyboard.press('Escape');
  await waitScreen(game, 'title');
  await waitFor(host, () => window.calls.some((c) => c.name === 'LMSCommit'), null, 'LMSCommit');
  const block = (await recorded(host)).slice(kStartCalls.length);
  const latency = block.find((x) => /latency$/.test(x.args[0]))?.args[1] ?? '';
  checkExercise(block, {
    index: 0, id: 'tabla-1-idore', status: 'incomplete', result: 'wrong', latency,
    response: responseFor({ solved: false, practice: false, good: 0, wrong: 0, percent: 0, seconds: secondsOf(latency) }, []),
  }, initializedAt);
  await keys.keyboard.press('Escape');
  await waitFor(game, () => KalvoraPage.ended, null, 'the end of the program');
  calls = await recorded(host);
  const end = calls.slice(kStartCalls.length + block.length);
  assert(end.length === 2 && end[0].args[0] === 'cmi.core.session_time' && end[1].name === 'LMSFinish' &&
         end[1].result === 'true', `at Esc on the title:\n${end.map(shown).join('\n')}`);
  checkForms(calls);
  return calls.length;
}

// No platform reached: the page as it always is, with nothing asked of anybody.
async function checkNoPlatform(game, host) {
  await waitScreen(game, 'title');
  assert(await game.evaluate(() => KalvoraPage.platform === null && KalvoraPlatform === null), 'a platform found');
  if (host) assert((await host.evaluate(() => window.calls)).length === 0, 'the course called the API');
  await game.keyboard.press('1');
  await waitScreen(game, 'board');
  await game.keyboard.press('Escape');
  await waitScreen(game, 'title');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// ---- The run. ---------------------------------------------------------------------------

await checks.run(async () => {
  requireFiles(scorm, ['index.html', 'index.js', 'index.wasm', 'index.data', 'scorm.js', 'imsmanifest.xml']);
  requireFiles(site, ['index.html', 'index.js']);

  await check('the package\'s page links no app manifest and runs the platform\'s report before the game', async () => {
    const page = fs.readFileSync(path.join(scorm, 'index.html'), 'utf8');
    assert(!/rel="manifest"/.test(page), 'the page links a manifest');
    const report = page.indexOf('<script src="scorm.js"></script>');
    const program = page.indexOf('src="index.js"');
    assert(report >= 0 && program > report, 'scorm.js does not come before index.js');
    for (const f of ['sw.js', 'manifest.webmanifest'])
      assert(!fs.existsSync(path.join(scorm, f)), `the package holds ${f}`);
  });

  const root = platformFolder();
  const server = await serve(root);
  const origin = server.url;  // http://127.0.0.1:port/
  const other = origin.replace('127.0.0.1', 'localhost');  // the same files, another origin
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-lms-profile-'));
  const errors = [];
  const browser = await openBrowser(profile, { errors });
  const { page } = browser;
  const press = (key) => page.keyboard.press(key);

  try {
    // ---- One session: a board solved with a wrong pick, a board given up. ----
    let calls = [];
    let initializedAt = 0;
    let game, frame;
    await check('in the platform: LMSInitialize, the learner, the attempt so far, "incomplete"', async () => {
      await page.goto(hostUrl(origin, '../sco/index.html'));
      frame = await courseFrame(page);
      game = inFrame(page, frame);
      await waitScreen(game, 'title');
      calls = await recorded(page);
      initializedAt = calls[0]?.at;
      checkStart(calls);
      assert(calls.length === kStartCalls.length, `more calls at load:\n${calls.map(shown).join('\n')}`);
      assert(await frame.evaluate(() => KalvoraPage.platform.startName) === kName, 'the start name');
    });

    const cursor = () => new Cursor(game);
    let solvedBoard;
    await check('a board solved with one wrong pick: the name entry starts from the learner\'s name', async () => {
      const before = (await recorded(page)).length;
      await focusCourse(page);
      await press('1');
      await waitScreen(game, 'board');
      await cursorOn(game, 0, 0);
      const pairs = await readPairs(game);
      const c = cursor();
      const wrong = [pairs[0][0], pairs[1][0]];
      await c.pick(wrong[0]);
      await c.pick(wrong[1]);
      await solve(game, c, pairs);
      await waitNameEntry(game, kName);
      const panel = await panelFigures(game);
      assert(await frame.evaluate(() => KalvoraPage.nameField.value) === kName, 'the page\'s name field');
      await press('Enter');
      await waitScreen(game, 'list');
      const { frame: list, names } = await hallNames(game);
      assert(names[0] === kName, `place 1 reads "${names[0]}"`);
      const figures = { ...panel, percent: numberBefore(list, 399, rowY(1), colour.kGreen),
                        seconds: numberBefore(list, 499, rowY(1), colour.kGreen) };
      assert(figures.good === 8 && figures.wrong === 1 && panel.percent === figures.percent,
             `the panel shows ${JSON.stringify(panel)}, the list ${figures.percent} %`);
      solvedBoard = { figures, picks: [wrong.map((x) => x.text)], before };
      await press('Space');
      await waitScreen(game, 'title');
    });

    await check('the solved board: score, "completed", its interaction with the game\'s figures, saved at once', async () => {
      const { figures, picks, before } = solvedBoard;
      const block = (await recorded(page)).slice(before);
      checkExercise(block, {
        index: 0, id: 'tabla-1-idore', score: figures.percent, status: 'completed',
        response: responseFor({ solved: true, practice: false, ...figures }, picks),
        result: 'correct', latency: span(figures.seconds),
      }, initializedAt);
    });

    await check('a board given up after a pair and many wrong picks: the picks cut at a whole one within 255', async () => {
      const before = (await recorded(page)).length;
      await press('1');
      await waitScreen(game, 'board');
      await cursorOn(game, 0, 0);
      const pairs = await readPairs(game);
      const c = cursor();
      await c.pick(pairs[0][0]);
      await c.pick(pairs[0][1]);
      await waitPixels(game, clearedPoints(pairs[0][0].c, pairs[0][0].r), 'the first pair to clear');
      const rest = pairs.slice(1);
      const prefix = responseFor({ solved: false, practice: false, good: 1, wrong: 99, percent: 1, seconds: 99 }, []);
      const picks = wrongPicksBeyondTheLimit(rest, prefix);
      for (const [a, b] of picks) {
        await c.pick(a);
        await c.pick(b);
      }
      // The panel once the last wrong pick has counted, then Esc.
      const end = performance.now() + 8000;
      let panel;
      while ((panel = await panelFigures(game)).wrong !== picks.length) {
        if (performance.now() > end) throw new Error(`the panel shows ${JSON.stringify(panel)}`);
        await new Promise((r) => setTimeout(r, 50));
      }
      await press('Escape');
      await waitScreen(game, 'title');
      const block = (await recorded(page)).slice(before);
      const latency = block.find((x) => /latency$/.test(x.args[0]))?.args[1] ?? '';
      const seconds = secondsOf(latency);
      assert(seconds >= panel.seconds && seconds <= panel.seconds + 1, `latency ${latency}, the clock showed ${panel.seconds}`);
      const texts = picks.map(([a, b]) => [a.text, b.text]);
      const response = responseFor({ solved: false, practice: false, ...panel, seconds }, texts);
      assert(response.length <= kResponseLimit && responseFor({ solved: false, practice: false, ...panel, seconds }, []).length +
             texts.reduce((n, [a, b]) => n + `; ${a} ≠ ${b}`.length, 0) > kResponseLimit, 'the picks would have fitted');
      assert(panel.good === 1 && panel.percent === Math.floor((200 + picks.length + 1) / (2 * (picks.length + 1))),
             `the panel shows ${JSON.stringify(panel)}`);
      checkExercise(block, {
        index: 1, id: 'tabla-2-idore', score: solvedBoard.figures.percent, status: 'completed',
        response, result: 'wrong', latency,
      }, initializedAt);
      figure(`the given-up board's response: ${response.length} characters, ${response.split('; ').length - 1} of ${picks.length} wrong picks`);
    });

    await check('pagehide: the session time and one LMSFinish, and nothing after it', async () => {
      const before = (await recorded(page)).length;
      await frame.goto('about:blank');
      await waitFor(page, () => window.calls.some((c) => c.name === 'LMSFinish'), null, 'LMSFinish');
      await new Promise((r) => setTimeout(r, 500));
      calls = await recorded(page);
      const block = calls.slice(before);
      assert(block.length === 2 && block[0].args[0] === 'cmi.core.session_time' && block[1].name === 'LMSFinish' &&
             block[1].result === 'true', `at pagehide:\n${block.map(shown).join('\n')}`);
    });

    await check('the whole session: every value of its form and taken, one LMSFinish, last', async () => {
      assert(calls[0].name === 'LMSInitialize', 'LMSInitialize is not first');
      assert(calls.filter((c) => c.name === 'LMSInitialize').length === 1, 'LMSInitialize more than once');
      const finishes = calls.filter((c) => c.name === 'LMSFinish');
      assert(finishes.length === 1 && calls.at(-1) === finishes[0], 'LMSFinish is not once and last');
      checkForms(calls);
      for (const c of calls) figure(`${((c.at - initializedAt) / 1000).toFixed(2).padStart(6)} s  ${shown(c)}`);
    });

    await check('the learner\'s name in Hungarian order, of what the game can type, whole words within 20 characters', async () => {
      const cases = [
        ['Szabó-Kiss, Anna Mária Erzsébet', 'Szabó-Kiss Anna'],
        ['Ábel', 'Ábel'],
        [' Kovács \u{1F642} ,  Ábel ', 'Kovács Ábel'],
        ['Kisfaludy-Wolkenstein, Ábel', 'Kisfaludy-Wolkenstei'],
        ['', ''],
      ];
      for (const [learner, name] of cases) {
        await page.goto(hostUrl(origin, '../sco/index.html', { learner }));
        const course = await courseFrame(page);
        await waitScreen(inFrame(page, course), 'title');
        const start = await course.evaluate(() => KalvoraPage.platform.startName);
        assert(start === name, `"${learner}" starts the name entry as "${start}", not "${name}"`);
      }
    });

    await check('a practice board by the course\'s link (?gyakorlas=4): an interaction of its own, its hints, no score', async () => {
      await page.goto(hostUrl(origin, '../sco/index.html?gyakorlas=4'));
      const course = await courseFrame(page);
      const game = inFrame(page, course);
      await waitScreen(game, 'title');
      await waitPixels(game, [[210, 395, colour.kYellow], [211, 396, colour.kBrown]], 'the practice button');
      await focusCourse(page);
      checkStart(await recorded(page));
      await press('3');
      await waitScreen(game, 'board');
      await press('F3');
      await new Promise((r) => setTimeout(r, 300));
      await press('Escape');
      await waitScreen(game, 'title');
      await waitFor(page, () => window.calls.some((c) => c.name === 'LMSCommit'), null, 'LMSCommit');
      const block = (await recorded(page)).slice(kStartCalls.length);
      const latency = block.find((x) => /latency$/.test(x.args[0]))?.args[1] ?? '';
      checkExercise(block, {
        index: 0, id: 'tabla-1-gyakorlas', status: 'incomplete', result: 'wrong', latency,
        response: responseFor({ solved: false, practice: true, good: 0, wrong: 0, percent: 0,
                                seconds: secondsOf(latency), hints: 1 }, []),
      }, (await recorded(page))[0].at);
    });

    // ---- Where else the API may be, and where it cannot be reached. ----
    await check('the API two frames up: found; Esc on the title finishes the session, the page going adds nothing', async () => {
      await page.goto(hostUrl(origin, `frame.html?course=${encodeURIComponent('../sco/index.html')}`));
      const course = await courseFrame(page);
      const game = inFrame(page, course);
      await waitScreen(game, 'title');
      await focusCourse(page);
      const n = await shortSession(page, game, page);
      await course.parentFrame().goto('about:blank');
      await new Promise((r) => setTimeout(r, 500));
      assert((await recorded(page)).length === n, 'calls after LMSFinish');
    });

    await check('the API on the opener of a pop-up: found', async () => {
      await page.goto(hostUrl(origin, '../sco/index.html', { popup: true }));
      const [popup] = await Promise.all([browser.context.waitForEvent('page'), page.click('#open')]);
      watchErrors(popup, errors);
      await shortSession(page, popup, popup);
      await popup.close();
    });

    await check('the API past a frame of another origin: found, no exception', async () => {
      const course = `${origin}sco/index.html`;
      await page.goto(hostUrl(origin, `${other}lms/frame.html?course=${encodeURIComponent(course)}`));
      const game = inFrame(page, await courseFrame(page));
      await waitScreen(game, 'title');
      await focusCourse(page);
      await shortSession(page, game, page);
    });

    await check('the API only in a window of another origin: out of reach, the page as always, no exception', async () => {
      await page.goto(hostUrl(other, `${origin}sco/index.html`));
      const game = inFrame(page, await courseFrame(page));
      await waitScreen(game, 'title');
      await focusCourse(page);
      await checkNoPlatform(game, page);
    });

    await check('no API: the package\'s page as always, no offline copy, no console error', async () => {
      await page.goto(`${origin}sco/index.html`);
      await checkNoPlatform(page);
      await new Promise((r) => setTimeout(r, 1000));
      assert(await page.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length) === 0,
             'a service worker registered');
    });

    await check('load: the first title frame inside the host page and on the plain page', async () => {
      // From the host page's navigation, and from the course frame's own.
      const inHost = [], inFrameOnly = [], plain = [];
      for (let i = 0; i < 5; ++i) {
        await page.goto(hostUrl(origin, '../sco/index.html'));
        const course = await courseFrame(page);
        await waitScreen(inFrame(page, course), 'title');
        const hostOrigin = await page.evaluate(() => performance.timeOrigin);
        const [frameOrigin, firstFrame] = await course.evaluate(() => [performance.timeOrigin, KalvoraPage.firstFrameAt]);
        inHost.push(frameOrigin + firstFrame - hostOrigin);
        inFrameOnly.push(firstFrame);
        await page.goto(`${origin}site/index.html`);
        await waitScreen(page, 'title');
        plain.push(await page.evaluate(() => KalvoraPage.firstFrameAt));
      }
      const ms = (list) => `${median(list).toFixed(0)} ms (${list.map((t) => t.toFixed(0)).join(', ')})`;
      figure(`navigation to the first title frame, median of 5: the host page's ${ms(inHost)}, ` +
             `the course frame's own ${ms(inFrameOnly)}; the plain page ${ms(plain)}`);
    });

    await checks.noErrors(errors);
  } finally {
    await browser.context.close().catch(() => {});
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(root, { recursive: true, force: true });
  }
});
