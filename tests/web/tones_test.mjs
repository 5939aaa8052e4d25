// Browser test of the tones and of the page at rest: plays a wrong pick and a good
// pick in headless Chromium and hears the audio context's output sample by sample (a
// tap wrapped around AudioContext before the page loads), each tone timed on the
// audio clock; checks that the context is suspended once the tones have ended; and
// prints how busy the page's main thread and the renderer process are while the title
// and the play loop wait (CDP Performance metrics, /proc). Prints "N passed, N failed"
// and exits non-zero on any failure.
//
//   node tests/web/tones_test.mjs [site folder]     (default: build/web/site)

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Cursor, cursorOn, kColumns, kRows } from './board.mjs';
import {
  Checks, assert, load, openBrowser, requireFiles, restShares, serve, siteFolder, waitFor,
} from './support.mjs';

const site = siteFolder();
const checks = new Checks();
const { check, figure } = checks;
const kToleranceMs = 2;
const kRestMs = 5000;

// Runs in the page before its own scripts: every AudioContext gets a tap beside its
// destination, an AudioWorklet on the audio thread that counts, on the context's own
// sample clock, the samples of each run of sound. A run ends after 2 ms of silence (a
// band-limited square wave passes exactly through zero now and then).
function hearing() {
  const tapSource = `
    class Tap extends AudioWorkletProcessor {
      constructor() { super(); this.run = null; }
      process(inputs) {
        // Nothing connected (the tone's nodes are gone) is silence too.
        const d = (inputs[0] && inputs[0][0]) || this.silence || (this.silence = new Float32Array(128));
        for (let i = 0; i < d.length; ++i) {
          const n = currentFrame + i;
          if (d[i] !== 0) {
            if (!this.run) this.run = { start: n, end: n, changes: 0, high: d[i] > 0 };
            else if ((d[i] > 0) !== this.run.high) { this.run.high = !this.run.high; ++this.run.changes; }
            this.run.end = n + 1;
          } else if (this.run && n - this.run.end > sampleRate * 0.002) {
            const seconds = (this.run.end - this.run.start) / sampleRate;
            this.port.postMessage({ ms: seconds * 1000, hz: this.run.changes / (2 * seconds) });
            this.run = null;
          }
        }
        return true;
      }
    }
    registerProcessor('kalvora-tap', Tap);`;
  const tapUrl = URL.createObjectURL(new Blob([tapSource], { type: 'text/javascript' }));
  const Native = window.AudioContext;
  const connect = AudioNode.prototype.connect;
  window.kalvoraHeard = [];
  window.kalvoraContexts = [];
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      window.kalvoraContexts.push(this);
      this.audioWorklet.addModule(tapUrl).then(() => {
        const tap = new AudioWorkletNode(this, 'kalvora-tap');
        tap.port.onmessage = (e) => window.kalvoraHeard.push(e.data);
        connect.call(tap, this.destination);
        this.kalvoraTap = tap;
      });
    }
  };
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    const tap = this.context.kalvoraTap;
    if (tap && target === this.context.destination && this !== tap) connect.call(this, tap);
    return result;
  };
}

async function rest(cdp, profile, what) {
  const { main, renderer } = await restShares(cdp, profile, kRestMs);
  figure(`${what}: page main thread busy ${main.toFixed(2)} %, renderer ${renderer.toFixed(2)} % of a core`);
  return { main, renderer };
}

await checks.run(async () => {
  requireFiles(site, ['index.html']);
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvora-tones-'));
  const { context, page, cdp } = await openBrowser(profile, { initScript: hearing });
  await cdp.send('Performance.enable');
  try {
    await load(page, server.url, 10000);
    await rest(cdp, profile, 'title, before any key');
    await check('"1" starts an exercise', async () => {
      await page.keyboard.press('1');
      await cursorOn(page, 0, 0);
    });

    // The cursor starts on (0, 0); each pick moves there with arrows and presses Enter.
    const cursor = new Cursor(page);
    // Two cards picked: the tone they sound (150 for a wrong pick, 500 for a pair),
    // once it has ended.
    const pickTwo = async (a, b) => {
      await cursor.pick(a);
      await cursor.pick(b);
      await waitFor(page, () => KalvoraPage.toneHz !== 0, null, 'a tone', { polling: 1 });
      const hz = await page.evaluate(() => KalvoraPage.toneHz);
      // Polled each frame, so the next pick follows as soon: polled every 20 ms, a tone
      // now and then played up to 7 ms short.
      await waitFor(page, () => KalvoraPage.toneHz === 0, null, 'the end of the tone', { polling: 'raf' });
      return hz;
    };
    // Along the board until two wrong picks and two pairs have sounded, with a pause
    // after the first pair (the context asleep meanwhile).
    const cells = [];
    for (let c = 0; c < kColumns; ++c) for (let r = 0; r < kRows; ++r) cells.push({ c, r });
    const matched = new Set();
    const played = [];
    const count = (hz) => played.filter(([h]) => h === hz).length;
    for (let i = 0; i < cells.length && (count(150) < 2 || count(500) < 2); ++i) {
      if (matched.has(i)) continue;
      for (let j = i + 1; j < cells.length && (count(150) < 2 || count(500) < 2); ++j) {
        if (matched.has(j)) continue;
        const hz = await pickTwo(cells[i], cells[j]);
        played.push([hz, hz === 500 ? 70 : 300]);
        if (count(500) === 1 && hz === 500) {
          await new Promise((r) => setTimeout(r, 1500));
          await check('the audio context sleeps once the tones have ended', async () => {
            const state = await page.evaluate(() => window.kalvoraContexts.map((c) => c.state));
            assert(state.length === 1 && state[0] === 'suspended', `contexts: ${JSON.stringify(state)}`);
          });
        }
        if (hz === 500) {
          matched.add(i).add(j);
          break;
        }
      }
    }
    // The context went to sleep right after the last tone, before the tap heard the
    // silence that ends it: let it run a moment more.
    await new Promise((r) => setTimeout(r, 1000));
    await page.evaluate(() => window.kalvoraContexts[0].resume());
    await new Promise((r) => setTimeout(r, 200));

    await check('every tone heard for its length on the audio clock, within 2 ms', async () => {
      const heard = await page.evaluate(() => window.kalvoraHeard);
      figure(`heard: ${heard.map((h) => `${h.hz.toFixed(0)} Hz ${h.ms.toFixed(2)} ms`).join(', ')}`);
      assert(heard.length === played.length, `${heard.length} tones heard for ${played.length} played`);
      played.forEach(([hz, ms], i) => {
        assert(Math.abs(heard[i].ms - ms) <= kToleranceMs, `tone ${i}: ${heard[i].ms.toFixed(2)} ms for ${ms}`);
        assert(Math.abs(heard[i].hz - hz) < hz * 0.05, `tone ${i}: ${heard[i].hz.toFixed(1)} Hz for ${hz}`);
      });
    });

    // Take the tap away and let the context sleep again, so that the figures below are
    // those of the page alone.
    await page.evaluate(() => window.kalvoraContexts.forEach((c) => {
      if (c.kalvoraTap) c.kalvoraTap.disconnect();
      return c.suspend();
    }));
    // Figures to read (targets: main thread under 0.3 % in the play loop and 0.1 % on
    // the title, renderer under 0.5 % while silent), not checks: no test hangs on time.
    await rest(cdp, profile, 'play loop waiting, after the tones');
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 500));
    await rest(cdp, profile, 'title, after an exercise');
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
