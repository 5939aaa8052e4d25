// A pupil's desktop with a screen reader, for a whole-page run: a virtual X screen, a
// session bus with accessibility on, Debian's Orca speaking Hungarian (a Hungarian
// locale compiled into the run's own folder and used through LOCPATH, so the machine
// is not changed) into a speech-dispatcher of the run's own that writes down every
// sentence (tests/speech/capture-speechd.sh), and Chromium as a user starts it, with
// its accessibility on and a fresh profile. Keys are real X key events (xdotool); what
// Orca said is read back from the capture.
//
//   const desk = await Desktop.start(folder);   // throws Desktop.Missing without Orca
//   await desk.openBrowser(url);
//   await desk.press('1', (said) => said.some((u) => u.startsWith('Új feladat')));
//   await desk.stop();

import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { ROOT, findChromium } from './support.mjs';

const kCapture = path.join(ROOT, 'tests/speech/capture-speechd.sh');
// What Orca says once it is up and listening.
const kOrcaReady = 'A képernyőolvasó bekapcsolva.';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function which(program) {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    if (fs.existsSync(path.join(dir, program))) return path.join(dir, program);
  }
  return null;
}

// Waits until fn() gives something other than undefined, every 50 ms.
async function poll(fn, timeout, what) {
  const end = performance.now() + timeout;
  for (;;) {
    const v = fn();
    if (v !== undefined) return v;
    if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

export class Desktop {
  static Missing = class extends Error {};

  constructor(folder) {
    this.folder = folder;
    this.children = [];
    this.env = null;
  }

  // Starts the X screen, the bus, the speech capture and Orca, in the folder.
  static async start(folder) {
    for (const program of ['Xvfb', 'dbus-daemon', 'orca', 'xdotool', 'localedef', 'speech-dispatcher'])
      if (!which(program)) throw new Desktop.Missing(`${program} is not installed`);
    const desk = new Desktop(folder);
    try {
      await desk.startSession();
    } catch (e) {
      await desk.stop();
      throw e;
    }
    return desk;
  }

  async startSession() {
    const dir = this.folder;
    const home = path.join(dir, 'home');
    const runtime = path.join(dir, 'run');
    const locales = path.join(dir, 'locale');
    for (const d of [home, runtime, locales]) fs.mkdirSync(d, { recursive: true });
    fs.chmodSync(runtime, 0o700);
    execFileSync('localedef', ['-i', 'hu_HU', '-f', 'UTF-8', path.join(locales, 'hu_HU.UTF-8')]);

    const display = await this.startX();
    // Only what a desktop session sets: nothing of the machine's or the caller's
    // configuration, language or buses.
    this.env = {
      PATH: process.env.PATH,
      HOME: home,
      XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_DATA_HOME: path.join(home, '.local/share'),
      XDG_CACHE_HOME: path.join(home, '.cache'),
      XDG_RUNTIME_DIR: runtime,
      DISPLAY: `:${display}`,
      LOCPATH: locales,
      LANG: 'hu_HU.UTF-8',
      LC_ALL: 'hu_HU.UTF-8',
      ACCESSIBILITY_ENABLED: '1',
    };
    this.env.DBUS_SESSION_BUS_ADDRESS = await this.startBus();
    execFileSync('gsettings', ['set', 'org.gnome.desktop.interface', 'toolkit-accessibility', 'true'],
                 { env: this.env, stdio: 'ignore' });

    const speech = path.join(dir, 'speech');
    execFileSync(kCapture, [speech, '0.2'], { stdio: ['ignore', 'ignore', 'inherit'] });
    this.speechPid = Number(fs.readFileSync(path.join(speech, 'daemon.pid'), 'utf8'));
    this.saidFile = path.join(speech, 'said.txt');
    this.env.SPEECHD_ADDRESS = `unix_socket:${path.join(speech, 'run/speech-dispatcher/speechd.sock')}`;

    this.debugFile = path.join(dir, 'orca-debug.txt');
    // --replace: Orca will not start beside another one of the same user.
    this.spawn('orca', ['--replace', `--debug-file=${this.debugFile}`], 'orca.out');
    await poll(() => (this.utterances().includes(kOrcaReady) ? true : undefined), 30000, 'Orca to start');
    await this.settle(500, 5000);
  }

  // Xvfb on a display number it picks itself.
  async startX() {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    this.children.push(x);
    let out = '';
    x.stdio[3].on('data', (d) => { out += d; });
    return poll(() => (/\d+\n/.test(out) ? Number(out.trim()) : undefined), 10000, 'Xvfb');
  }

  async startBus() {
    const log = fs.openSync(path.join(this.folder, 'bus.out'), 'w');
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'],
                      { env: this.env, stdio: ['ignore', 'pipe', log] });
    fs.closeSync(log);
    this.children.push(bus);
    let out = '';
    bus.stdout.on('data', (d) => { out += d; });
    return poll(() => (out.includes('\n') ? out.trim() : undefined), 10000, 'the session bus');
  }

  spawn(program, args, log) {
    const out = fs.openSync(path.join(this.folder, log), 'w');
    const child = spawn(program, args, { env: this.env, stdio: ['ignore', out, out] });
    fs.closeSync(out);
    this.children.push(child);
    return child;
  }

  // Chromium as a pupil's desktop starts it, on the page, with accessibility on.
  async openBrowser(url) {
    const args = [
      '--force-renderer-accessibility', '--no-first-run', '--no-default-browser-check',
      `--user-data-dir=${path.join(this.folder, 'profile')}`, '--window-position=0,0',
      '--window-size=1280,1024', '--disable-gpu', '--disable-quic', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--password-store=basic',
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    this.browser = this.spawn(findChromium(), [...args, url], 'chromium.out');
    this.window = await poll(() => {
      try {
        return execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'chromium'],
                            { env: this.env, encoding: 'utf8' }).trim().split('\n')[0] || undefined;
      } catch (e) {
        return undefined;
      }
    }, 30000, 'the browser window');
  }

  // ---- What Orca said. -------------------------------------------------------------

  // Every sentence handed to the speech-dispatcher so far, in order, as [language, text];
  // a sentence cut by a key is there too.
  said() {
    let text = '';
    try {
      text = fs.readFileSync(this.saidFile, 'utf8');
    } catch (e) {
      return [];
    }
    return text.split('\n').filter((l) => l && !l.startsWith('end|')).map((l) => {
      const at = l.indexOf('|');
      return [l.slice(0, at), l.slice(at + 1).trim()];
    });
  }

  utterances() {
    return this.said().map(([, text]) => text);
  }

  // Waits until nothing new has been said for quietMs (at most timeout); gives the
  // sentences said since `from`.
  async settle(quietMs, timeout = 20000, from = 0) {
    const end = performance.now() + timeout;
    let count = this.said().length;
    let since = performance.now();
    while (performance.now() - since < quietMs && performance.now() < end) {
      await sleep(50);
      const now = this.said().length;
      if (now !== count) {
        count = now;
        since = performance.now();
      }
    }
    return this.utterances().slice(from);
  }

  // Presses an X key (xdotool's names: "1", "Right", "Return", "F5", "Insert+a") and
  // waits until what is said after it satisfies `heard` (given the sentences since the
  // key, it returns anything but undefined or false), then for the capture to settle:
  // Orca echoes the key first and the page answers after it. Gives { said, answer }.
  async press(key, heard = null, { timeout = 8000, quietMs = 400 } = {}) {
    const from = this.said().length;
    execFileSync('xdotool', ['key', key], { env: this.env });
    return this.afterKey(from, key, heard, timeout, quietMs);
  }

  async type(text, heard, options = {}) {
    const from = this.said().length;
    execFileSync('xdotool', ['type', '--delay', '50', text], { env: this.env });
    return this.afterKey(from, `"${text}"`, heard, options.timeout ?? 8000, options.quietMs ?? 400);
  }

  async afterKey(from, what, heard, timeout, quietMs) {
    let answer;
    if (heard) {
      const end = performance.now() + timeout;
      for (;;) {
        answer = heard(this.utterances().slice(from));
        if (answer !== undefined && answer !== false) break;
        if (performance.now() > end) {
          const e = new Error(`after ${what}: heard ${JSON.stringify(this.utterances().slice(from))}`);
          e.said = this.utterances().slice(from);
          throw e;
        }
        await sleep(50);
      }
    }
    const said = await this.settle(quietMs, timeout, from);
    return { said, answer };
  }

  // ---- The end. ----------------------------------------------------------------------

  // Ends every process of the run, by its id: those it started and those they started
  // in turn (the accessibility bus, Chromium's helpers), known by the run's folder in
  // their environment.
  async stop() {
    const pids = new Set(this.children.filter((c) => c.exitCode === null).map((c) => c.pid));
    if (this.speechPid) pids.add(this.speechPid);
    for (const entry of fs.readdirSync('/proc')) {
      if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue;
      try {
        if (fs.readFileSync(`/proc/${entry}/environ`, 'latin1').includes(this.folder)) pids.add(Number(entry));
      } catch (e) {
        // gone meanwhile, or not ours to read
      }
    }
    // The browser and the reader first, the buses and the screen after them.
    const order = [this.browser?.pid, ...pids];
    for (const pid of order) {
      if (!pid) continue;
      try {
        process.kill(pid, 'SIGTERM');
      } catch (e) {
        // already ended
      }
    }
    await sleep(300);
    for (const pid of pids) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch (e) {
        // ended
      }
    }
  }
}
