// Clicks and taps, and the bar under the picture for devices without a keyboard: "Vége"
// (Esc) and, for the name entry, the field's erase and OK buttons.
(function (page) {
  var canvas = page.canvas;
  var PLAIN = page.PLAIN;

  // A click or a tap is the game pixel under it; the game's areas make keys of it.
  window.addEventListener('pointerdown', function (e) {
    if (e.pointerType !== 'mouse') page.showBar();
  }, true);
  canvas.addEventListener('pointerdown', function (e) {
    if (page.ended || (e.pointerType === 'mouse' && e.button !== 0)) return;
    var start = performance.now();
    e.preventDefault();
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * 640 / r.width);
    var y = Math.floor((e.clientY - r.top) * 480 / r.height);
    if (x >= 0 && y >= 0 && x < 640 && y < 480) {
      var frames = page.frames;
      page.push(page.POINTER | (x << 10) | y);
      // The program ran while push woke it: a changed picture is already on the canvas.
      var now = performance.now();
      if (page.frames !== frames) page.tapToFrame.push([now - e.timeStamp, now - start]);
    }
    page.wakeAudio();
  });
  canvas.addEventListener('pointerup', page.wakeAudio);

  // The bar: what only a key can do, for devices without a keyboard.
  function barButton(id, code, keepFocus) {
    var button = document.getElementById(id);
    // Pressing a button of the name entry leaves the field focused: the system
    // keyboard stays up.
    if (keepFocus) button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    button.addEventListener('click', function () {
      page.wakeAudio();
      if (id === 'erase') page.eraseLastLetter();
      page.push(code);
    });
  }
  barButton('giveup', PLAIN | 27, false);
  barButton('erase', PLAIN | 8, true);
  barButton('ok', PLAIN | 13, true);
})(KalvoraPage);
