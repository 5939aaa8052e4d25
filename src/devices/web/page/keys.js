// The keyboard: each key the game can read goes into the input queue as ReadKey would
// give it; F11 and Alt+Enter switch full screen.
(function (page) {
  var body = document.body;
  // Codes of the keys without a character: plain ones as ReadKey gives them, the
  // others as the scan code that follows a 0.
  var PLAIN = page.PLAIN, EXTENDED = page.EXTENDED;
  var special = {
    Enter: PLAIN | 13, Escape: PLAIN | 27, Backspace: PLAIN | 8, Tab: PLAIN | 9,
    ArrowUp: EXTENDED | 72, ArrowDown: EXTENDED | 80,
    ArrowLeft: EXTENDED | 75, ArrowRight: EXTENDED | 77,
    Home: EXTENDED | 71, End: EXTENDED | 79, PageUp: EXTENDED | 73,
    PageDown: EXTENDED | 81, Insert: EXTENDED | 82, Delete: EXTENDED | 83
  };
  for (var f = 1; f <= 10; ++f) special['F' + f] = EXTENDED | (58 + f);
  // The keys some screen of the game acts on, besides the characters: F1 says again where
  // the cursor is, F2 the panel. The others still reach the game (any key closes the
  // list) but keep what the browser does with them: F5 reloads, Tab moves on, F3 finds.
  var gameKeys = {
    Enter: 1, Escape: 1, Backspace: 1, ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, F1: 1, F2: 1
  };

  window.addEventListener('keydown', function (e) {
    if (page.ended) return;
    if (e.target === body) page.focusGame();
    // A button of the page reached with Tab (the class log's) takes Enter and Space.
    if (e.target.tagName === 'BUTTON' && (e.key === 'Enter' || e.key === ' ')) return;
    if (e.target === page.nameField) {
      // The field types its own characters (see namefield.js); Enter ends the name.
      if (e.key === 'Enter' && !e.isComposing) {
        e.preventDefault();
        page.push(PLAIN | 13);
      }
      return;
    }
    if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
      e.preventDefault();
      page.toggleFullScreen();
      return;
    }
    // AltGr arrives as Ctrl+Alt on some systems and gives the layout's characters;
    // other Ctrl, Alt and Meta combinations stay the browser's.
    var altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if (!altGraph && (e.ctrlKey || e.altKey || e.metaKey)) return;
    var event = special[e.key];
    if (event === undefined) {
      var chars = Array.from(e.key);
      if (chars.length !== 1) return;  // Shift, dead keys, F12 and the like
      event = chars[0].codePointAt(0);
      e.preventDefault();
    } else if (gameKeys[e.key]) {
      e.preventDefault();
    }
    page.push(event);
    page.wakeAudio();
  });
})(KalvoraPage);
