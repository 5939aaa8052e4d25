// What the web device asks of the browser: the canvas, the page's key queue, sleeping
// until a key or a deadline, the tone, the console view, and the IndexedDB folder; and
// what the web entry tells the learning platform.
// The page itself (page/*.js, at the head of index.js) provides KalvoraPage.

mergeInto(LibraryManager.library, {
  $KalvoraWeb: {
    ctx: null,
    // The folder the program runs in, kept in IndexedDB, and the read-only copy of
    // the font that is placed in it at every start.
    folder: '/kalvora',
    fontSource: '/rom/MYFONT.DAT',
    fontName: 'MYFONT.DAT',
    // Whether the folder lives in IndexedDB, and how to let go of the lock held.
    stored: false,
    releaseLock: null,
    page: function () {
      return typeof KalvoraPage == 'object' ? KalvoraPage : null;
    },
    // The stored folder could not be read or written (storage refused or full): from
    // then on the folder lives in memory alone, for this tab, and the page says so where
    // it matters (the class log's button). A read-back would drop what storage did not
    // take, and a later store of a folder that was never read would delete what it holds.
    notKept: function (what, err) {
      console.warn('Kalvora: ' + what, err || '');
      KalvoraWeb.stored = false;
      var page = KalvoraWeb.page();
      if (page && page.notKept) page.notKept();
    },
    // Brings the folder up to date from IndexedDB: what other tabs stored meanwhile.
    readBack: function (then) {
      FS.syncfs(true, function (err) {
        if (err) KalvoraWeb.notKept('stored results could not be read', err);
        then();
      });
    },
    // Runs f(release) under the page's lock on the stored folder, shared by its tabs.
    // Without the Web Locks API, or where the lock is refused before it is held (a frame
    // of another site where the browser keeps no storage: a learning platform's player,
    // with nothing to share), f runs at once.
    underLock: function (exclusive, f) {
      var locks = typeof navigator == 'object' && navigator.locks;
      if (!locks) return f(function () {});
      var held = false;
      locks.request('kalvora-hall-of-fame', { mode: exclusive ? 'exclusive' : 'shared' },
        function () {
          held = true;
          return new Promise(f);
        }).catch(function (e) {
          if (held) return;
          console.warn('Kalvora: the stored results cannot be locked', e);
          f(function () {});
        });
    }
  },

  kalvora_open_display__deps: ['$KalvoraWeb'],
  kalvora_open_display: function () {
    var page = KalvoraWeb.page();
    if (!page || !page.canvas || !page.canvas.getContext) return 0;
    KalvoraWeb.ctx = page.canvas.getContext('2d', { alpha: false });
    return KalvoraWeb.ctx ? 1 : 0;
  },

  kalvora_close_display__deps: ['$KalvoraWeb'],
  kalvora_close_display: function () {
    var ctx = KalvoraWeb.ctx;
    if (!ctx) return;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, 640, 480);
    KalvoraWeb.ctx = null;
  },

  kalvora_present__deps: ['$KalvoraWeb'],
  // The whole frame's pixels, of which the rectangle changed.
  kalvora_present: function (rgba, x, y, width, height) {
    var ctx = KalvoraWeb.ctx;
    if (!ctx) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4);
    ctx.putImageData(new ImageData(pixels, 640, 480), 0, 0, x, y, width, height);
    var page = KalvoraWeb.page();
    page.presented();
  },

  // The oldest input event the page queued, or -1.
  kalvora_next_input__deps: ['$KalvoraWeb'],
  kalvora_next_input: function () {
    var page = KalvoraWeb.page();
    return page && page.keys.length ? page.keys.shift() : -1;
  },

  // Sleeps ms milliseconds (none when negative: until a key), or until the next key
  // when wakeOnInput. Keys that arrive meanwhile wait in the page's queue.
  kalvora_sleep__deps: ['$KalvoraWeb'],
  kalvora_sleep: function (ms, wakeOnInput) {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = KalvoraWeb.page();
      if (wakeOnInput && page && page.keys.length) return wakeUp();
      var timer = 0;
      function done() {
        clearTimeout(timer);
        if (page) page.wake = null;
        wakeUp();
      }
      if (wakeOnInput && page) page.wake = done;
      if (ms >= 0) timer = setTimeout(done, ms);
    });
  },

  kalvora_tone_start__deps: ['$KalvoraWeb'],
  kalvora_tone_start: function (hz) {
    var page = KalvoraWeb.page();
    if (page) page.startTone(hz);
  },

  kalvora_tone_stop__deps: ['$KalvoraWeb'],
  kalvora_tone_stop: function (dueMs) {
    var page = KalvoraWeb.page();
    if (page) page.stopTone(dueMs);
  },

  // A sentence for the pupil's screen reader: the page's kalvoraSpeak(text, assertive,
  // queued) puts it into its live region. A page without one says nothing.
  kalvora_speak: function (utf8, length, assertive, queued) {
    if (typeof globalThis.kalvoraSpeak === 'function') {
      globalThis.kalvoraSpeak(UTF8ToString(utf8, length), assertive !== 0, queued !== 0);
    }
  },

  kalvora_console__deps: ['$KalvoraWeb'],
  kalvora_console: function (utf8, length) {
    var page = KalvoraWeb.page();
    if (page) page.consoleText += UTF8ToString(utf8, length);
  },

  // The program has ended: the page shows the console lines and a way to start again,
  // and the program sleeps for good (there is nothing to return to).
  kalvora_end__deps: ['$KalvoraWeb'],
  kalvora_end: function (code) {
    var page = KalvoraWeb.page();
    if (!page) return;
    page.exitCode = code;
    // A program stopped under a lock must not keep the other tabs waiting.
    if (KalvoraWeb.releaseLock) KalvoraWeb.releaseLock();
    KalvoraWeb.releaseLock = null;
    page.stopTone();
    page.showEnd();
  },

  kalvora_halt: function () {
    return Asyncify.handleSleep(function () {});
  },

  // Mounts the IndexedDB folder, fills it from storage, puts the font beside the
  // table and makes it the current folder. Without IndexedDB the folder stays in
  // memory: the game runs, its table just does not last.
  kalvora_mount_storage__deps: ['$KalvoraWeb', '$FS', '$IDBFS', '$PATH'],
  kalvora_mount_storage: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var folder = KalvoraWeb.folder;
      var font = folder + '/' + KalvoraWeb.fontName;
      FS.mkdir(folder);
      function placeFont() {
        FS.chdir(folder);
        try {
          FS.writeFile(font, FS.readFile(KalvoraWeb.fontSource));
        } catch (e) {
          // No font shipped: the program reports it itself.
        }
        wakeUp();
      }
      var page = KalvoraWeb.page();
      // The page reads a stored file as it stands for all its tabs (the class log's
      // download): under the shared lock, once brought up to date.
      if (page) page.readStored = function (name, done) {
        function read() {
          try {
            done(FS.readFile(folder + '/' + name));
          } catch (e) {
            done(null);
          }
        }
        if (!KalvoraWeb.stored) return read();
        KalvoraWeb.underLock(false, function (release) {
          KalvoraWeb.readBack(function () {
            read();
            release();
          });
        });
      };
      if (typeof indexedDB == 'undefined' || !indexedDB) {
        KalvoraWeb.notKept('no IndexedDB, results last only until the page closes');
        return placeFont();
      }
      FS.mount(IDBFS, {}, folder);
      KalvoraWeb.stored = true;
      // The font is the program's, not the player's: it never goes to storage, and
      // a stored copy would not replace the one shipped. Nor does the hidden fresh
      // file of a replacement still under way (an fsync syncs too).
      var localSet = IDBFS.getLocalSet;
      IDBFS.getLocalSet = function (mount, callback) {
        localSet(mount, function (err, set) {
          if (set) {
            delete set.entries[font];
            for (var path in set.entries)
              if (PATH.basename(path).charAt(0) == '.') delete set.entries[path];
          }
          callback(err, set);
        });
      };
      // IDBFS copies only files whose modification time differs, in whole
      // milliseconds. The table's safe replace (attributes, fresh file, rename, each
      // fsync a sync of its own) easily lands in the millisecond of the copy stored
      // a moment before, and the new table would never be stored. The folder holds
      // a few hundred bytes: every sync copies all of it.
      var remoteSet = IDBFS.getRemoteSet;
      IDBFS.getRemoteSet = function (mount, callback) {
        remoteSet(mount, function (err, set) {
          if (set) for (var path in set.entries) set.entries[path].timestamp = new Date(NaN);
          callback(err, set);
        });
      };
      function readStored() {
        FS.syncfs(true, function (err) {
          if (err) KalvoraWeb.notKept('stored results could not be read', err);
          placeFont();
        });
      }
      // The page opened the database while the program was still on its way; the
      // storage takes that connection if it is the one it would open itself.
      if (!page || !page.storage) return readStored();
      page.storage.whenOpen(function (db) {
        if (db && page.storage.name == folder && db.version == IDBFS.DB_VERSION &&
            db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
          IDBFS.dbs[folder] = db;
        else if (db)
          db.close();  // IDBFS opens its own, which this one must not block
        readStored();
      });
    });
  },

  // Waits for the page's lock on the stored folder (shared by the tabs of the page),
  // then reads the folder back from IndexedDB, so that what another tab stored meanwhile
  // is there. The lock is held until kalvora_unlock_storage. Without the Web Locks API
  // the folder is still read back.
  kalvora_lock_storage__deps: ['$KalvoraWeb', '$FS'],
  kalvora_lock_storage: function (exclusive) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (!KalvoraWeb.stored) return wakeUp();
      KalvoraWeb.underLock(exclusive, function (release) {
        KalvoraWeb.releaseLock = release;
        KalvoraWeb.readBack(wakeUp);
      });
    });
  },

  kalvora_unlock_storage__deps: ['$KalvoraWeb'],
  kalvora_unlock_storage: function () {
    var release = KalvoraWeb.releaseLock;
    KalvoraWeb.releaseLock = null;
    if (release) release();
  },

  // The program starts or stops reading a name: the page offers a text field, holding
  // the name the program starts from and labelled by what the name is for.
  kalvora_text_entry__deps: ['$KalvoraWeb'],
  kalvora_text_entry: function (active, typeable, count, typed, typedLength, forPlayer) {
    var page = KalvoraWeb.page();
    if (!page) return;
    var chars = '';
    for (var i = 0; i < count; ++i) chars += String.fromCodePoint(HEAPU32[(typeable >> 2) + i]);
    page.textEntry(!!active, chars, typedLength ? UTF8ToString(typed, typedLength) : '', !!forPlayer);
  },

  // The learning platform the page found (page/scorm.js), if any: the name the name
  // entry starts from, made of the characters the game can type, into the buffer.
  kalvora_platform_learner__deps: ['$KalvoraWeb'],
  kalvora_platform_learner: function (typeable, count, utf8, size) {
    var page = KalvoraWeb.page();
    var platform = page && page.platform;
    if (!platform) return -1;
    var chars = new Set();
    for (var i = 0; i < count; ++i) chars.add(String.fromCodePoint(HEAPU32[(typeable >> 2) + i]));
    return stringToUTF8(platform.learnerName(chars), utf8, size);
  },

  // An ended exercise, reported to the learning platform.
  kalvora_exercise_ended__deps: ['$KalvoraWeb'],
  kalvora_exercise_ended: function (solved, practice, good, wrong, percent, seconds, hints, picks, length) {
    var page = KalvoraWeb.page();
    var platform = page && page.platform;
    if (!platform) return;
    var lines = length ? UTF8ToString(picks, length).split('\n') : [];
    platform.exerciseEnded({
      solved: !!solved, practice: !!practice, good: good, wrong: wrong, percent: percent,
      seconds: seconds, hints: hints,
      wrongPicks: lines.filter(Boolean).map(function (line) { return line.split('\t'); })
    });
  },

  // Makes the current folder's files lasting; waits until IndexedDB has them.
  kalvora_sync_storage__deps: ['$KalvoraWeb'],
  kalvora_sync_storage: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      if (!KalvoraWeb.stored) return wakeUp();
      FS.syncfs(false, function (err) {
        if (err) KalvoraWeb.notKept('results could not be stored', err);
        wakeUp();
      });
    });
  },

  // Whether the page keeps the class log (opened with ?naplo).
  kalvora_class_log__deps: ['$KalvoraWeb'],
  kalvora_class_log: function () {
    var page = KalvoraWeb.page();
    return page && page.classLog ? 1 : 0;
  }
});
