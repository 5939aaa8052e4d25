// The page in a school's learning platform (SCORM 1.2), in the platform's package only:
// a script of its own before index.js, where the page takes it up as KalvoraPage.platform.
// The platform's API is looked for up the frames that hold the page and then up the
// window that opened it; the learner's name goes to the name entry; every ended exercise
// is reported and saved at once; the session is finished once, at the game's end or when
// the page goes. Without an API the page is as it always was: KalvoraPlatform is null
// and nothing here runs again.
var KalvoraPlatform = (function () {
  // How many windows of each chain are looked in.
  var kLevels = 7;

  // The API of the first window up from `win` that has one. A frame of another origin
  // throws at every look; the one above it may still be ours.
  function apiAbove(win) {
    for (var level = 0; win && level < kLevels; ++level) {
      try {
        if (win.API && typeof win.API.LMSInitialize == 'function') return win.API;
      } catch (e) { /* another origin */ }
      var parent = null;
      try { parent = win.parent; } catch (e) { /* none to reach */ }
      if (!parent || parent === win) break;
      win = parent;
    }
    return null;
  }
  var api = apiAbove(window);
  try {
    if (!api) api = apiAbove(window.top.opener);
  } catch (e) { /* no opener to reach */ }
  if (!api) return null;

  function warn(what) {
    console.warn('Kalvora: ' + what);
  }
  // One call of the API with the arguments after the name; an exception is a line on the
  // console and null.
  function call(name) {
    try {
      return String(api[name].apply(api, Array.prototype.slice.call(arguments, 1)));
    } catch (e) {
      warn(name + ' failed: ' + e);
      return null;
    }
  }
  function lastError() {
    return call('LMSGetLastError');
  }
  // A value the platform keeps, or '' when it has none to give.
  function get(element) {
    var value = call('LMSGetValue', element);
    return lastError() === '0' && value !== null ? value : '';
  }
  var finished = false;
  // Writes one value; one that the platform refuses is a line on the console, and the
  // game goes on.
  function set(element, value) {
    if (finished) return;
    var result = call('LMSSetValue', element, value);
    var error = lastError();
    if (result !== 'true' || error !== '0')
      warn('the learning platform did not take ' + element + ' = "' + value + '": ' + result + ', error ' + error);
  }

  if (call('LMSInitialize', '') !== 'true') {
    warn('the learning platform did not start a session, error ' + lastError());
    return null;
  }
  var startedAt = performance.now();
  var learner = get('cmi.core.student_name');
  // An attempt carried on keeps what it had: a completed lesson stays so, a best score is
  // not lowered.
  var status = get('cmi.core.lesson_status');
  var kept = /^(completed|passed)$/.test(status) ? status : '';
  var stored = get('cmi.core.score.raw');
  var best = /^\d+(\.\d*)?$/.test(stored) ? Math.round(Number(stored)) : -1;
  var solvedTimed = false;
  // The interactions of the attempt's earlier sessions stay; this session's follow them.
  var board = parseInt(get('cmi.interactions._count'), 10) || 0;
  // Nothing done yet: a platform would count a session closed now as completed.
  if (!kept) set('cmi.core.lesson_status', 'incomplete');

  function two(n) {
    return n < 10 ? '0' + n : String(n);
  }
  // A span of whole seconds as HH:MM:SS, the hours from two digits up.
  function span(seconds) {
    return two(Math.floor(seconds / 3600)) + ':' + two(Math.floor(seconds / 60) % 60) + ':' + two(seconds % 60);
  }
  function sessionTime() {
    return span(Math.floor((performance.now() - startedAt) / 1000));
  }

  var platform = {
    startName: '', // the name every name entry starts from, once the program has asked
    // The learner's name in Hungarian order ("Family, Given" becomes "Family Given"),
    // of the characters the game can type and as many whole words as the name entry
    // holds.
    learnerName: function (typeable) {
      var comma = learner.indexOf(',');
      var name = comma < 0 ? learner : learner.slice(0, comma) + ' ' + learner.slice(comma + 1);
      var words = Array.from(name).filter(function (ch) { return typeable.has(ch); }).join('')
        .split(/\s+/).filter(Boolean);
      var room = document.getElementById('name').maxLength;
      var fits = '';
      for (var i = 0; i < words.length; ++i) {
        var longer = fits ? fits + ' ' + words[i] : words[i];
        if (Array.from(longer).length > room) break;
        fits = longer;
      }
      // A first word longer than the whole entry is cut.
      if (!fits && words.length) fits = Array.from(words[0]).slice(0, room).join('');
      platform.startName = fits;
      return fits;
    },

    // The score, the status, the time so far and the board as one interaction, saved at
    // once: a page that goes cannot save any more.
    exerciseEnded: function (r) {
      if (finished) return;
      if (r.solved && !r.practice) {
        solvedTimed = true;
        best = Math.max(best, r.percent);
      }
      if (best >= 0) {
        set('cmi.core.score.raw', String(best));
        set('cmi.core.score.min', '0');
        set('cmi.core.score.max', '100');
      }
      set('cmi.core.lesson_status', kept || (solvedTimed ? 'completed' : 'incomplete'));
      set('cmi.core.session_time', sessionTime());
      var n = 'cmi.interactions.' + board + '.';
      ++board;
      var dealt = new Date(Date.now() - r.seconds * 1000);
      // Solved or given up, timed or practice, the panel's figures, then the wrong picks
      // (see the README); non-ASCII letters escaped, for a platform may serve this file
      // under a character set of its own.
      var response = (r.solved ? 'megoldva, ' : 'feladva, ') + (r.practice ? 'gyakorl\u00e1s: ' : 'id\u0151re: ') +
        r.good + ' j\u00f3, ' + r.wrong + ' rossz, ' + r.percent + ' %, ' + r.seconds + ' mp' +
        (r.practice ? ', ' + r.hints + ' s\u00fag\u00f3' : '');
      // The wrong picks that fit in the 255 characters a response may have.
      for (var i = 0; i < r.wrongPicks.length; ++i) {
        var pick = '; ' + r.wrongPicks[i][0] + ' \u2260 ' + r.wrongPicks[i][1];
        if (response.length + pick.length > 255) break;
        response += pick;
      }
      set(n + 'id', 'tabla-' + board + (r.practice ? '-gyakorlas' : '-idore'));
      set(n + 'type', 'performance');
      set(n + 'time', two(dealt.getHours()) + ':' + two(dealt.getMinutes()) + ':' + two(dealt.getSeconds()));
      set(n + 'student_response', response);
      set(n + 'result', r.solved ? 'correct' : 'wrong');
      set(n + 'latency', span(r.seconds));
      if (call('LMSCommit', '') !== 'true') warn('the learning platform did not save the board, error ' + lastError());
    }
  };

  // The session ends once: at the game's own end (Esc on the title, see page.js) or
  // when the page goes, whichever comes first; nothing is written after it.
  function finish() {
    if (finished) return;
    set('cmi.core.session_time', sessionTime());
    finished = true;
    if (call('LMSFinish', '') !== 'true') warn('the learning platform did not end the session, error ' + lastError());
  }
  platform.finish = finish;
  window.addEventListener('pagehide', finish);
  return platform;
})();
