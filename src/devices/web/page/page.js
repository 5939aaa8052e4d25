// The page around the game: the state the device and the other parts of the page share,
// the input queue the device drains, the keyboard focus kept on the game, the first
// frame, and the view shown once the program has ended. The other files of this folder
// each add one concern to KalvoraPage; the build puts them, in order, at the head of
// index.js (--pre-js), so that the page is one script and needs no request of its own.
var KalvoraPage = (function () {
  var canvas = document.getElementById('screen');
  var page = {
    canvas: canvas,
    nameField: document.getElementById('name'),
    keys: [],      // input events the device has not taken yet (see kalvora_next_input)
    wake: null,    // set while the program sleeps until the next input
    ended: false,
    naming: false, // the program reads a name
    consoleText: '',
    toneHz: 0,     // the tone the program plays now, 0 for silence
    firstFrameAt: 0,
    frames: 0,
    tapToFrame: [], // ms from a tap or click to the frame it changed
    layout: null,
    afterFirstFrame: [], // work that waits until the game is up, never in its way
    // The learning platform's report (scorm.js, in the platform's package), or null.
    platform: typeof KalvoraPlatform == 'object' ? KalvoraPlatform : null
  };

  // The keys go to the game from anywhere on the page, but a screen reader passes them
  // on only while the focus is on the game: it goes there at load and back there after
  // a click elsewhere, but stays in the name field while a name is typed there.
  page.focusGame = function () {
    var active = document.activeElement;
    if (page.ended || active === canvas || (page.naming && active === page.nameField)) return;
    canvas.focus({ preventScroll: true });
  };
  // Last of a click's events, once the browser has moved the focus.
  window.addEventListener('click', page.focusGame);

  // An input event as the device reads it: a character's code point, a key without one
  // (PLAIN | the code ReadKey gives, EXTENDED | the scan code that follows a 0), or a
  // game pixel clicked or tapped (POINTER | x << 10 | y).
  page.PLAIN = 0x1000000;
  page.EXTENDED = 0x2000000;
  page.POINTER = 0x4000000;
  page.push = function (event) {
    page.keys.push(event);
    if (page.wake) page.wake();
  };

  page.presented = function () {
    if (page.frames++ === 0) {
      page.firstFrameAt = performance.now();
      page.afterFirstFrame.forEach(function (f) { setTimeout(f, 0); });
    }
  };

  page.showEnd = function () {
    page.ended = true;
    document.getElementById('console').textContent = page.consoleText;
    document.body.classList.add('ended');
    page.placePicture();
    document.getElementById('restart').focus();
    if (page.platform) page.platform.finish();
  };
  document.getElementById('restart').addEventListener('click', function () {
    location.reload();
  });

  return page;
})();

Module.canvas = KalvoraPage.canvas;
