// The picture laid out to fill the window above the bar for keyboardless devices (when
// it shows) or the end view, and the class log's button below them; and full screen.
(function (page) {
  var canvas = page.canvas;
  var body = document.body;
  var bar = document.getElementById('bar');
  var endView = document.getElementById('end');
  var logBox = document.getElementById('log');

  // The picture's place: the largest whole multiple when it covers 80 % of the smaller
  // side, else the largest 4:3 size; a portrait window shows it at the top. The same
  // rule as src/gfx/picture_layout.h, in device pixels.
  function fitPicture(w, h) {
    if (w <= 0 || h <= 0) return { x: 0, y: 0, width: 0, height: 0 };
    var portrait = h > w;
    var whole = Math.min(Math.floor(w / 640), Math.floor(h / 480));
    var covered = whole * (portrait ? 640 : 480);
    var p;
    if (whole >= 1 && covered * 5 >= (portrait ? w : h) * 4) {
      p = { width: 640 * whole, height: 480 * whole };
    } else {
      var unit = Math.min(Math.floor(w / 4), Math.floor(h / 3));
      p = { width: 4 * unit, height: 3 * unit };
    }
    p.x = Math.floor((w - p.width) / 2);
    p.y = portrait ? 0 : Math.floor((h - p.height) / 2);
    return p;
  }
  var kBarHeight = 48;

  page.placePicture = function () {
    var dpr = window.devicePixelRatio || 1;
    var under = page.ended ? endView.offsetHeight + 16 : body.classList.contains('touch') ? kBarHeight : 0;
    var below = under + logBox.offsetHeight;
    // The layout viewport: a phone's visual one can be zoomed out.
    var view = document.documentElement;
    var p = fitPicture(Math.floor(view.clientWidth * dpr),
                       Math.floor(Math.max(0, view.clientHeight - below) * dpr));
    var x = p.x / dpr, y = p.y / dpr, w = p.width / dpr, h = p.height / dpr;
    canvas.style.left = x + 'px';
    canvas.style.top = y + 'px';
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    bar.style.left = x + 'px';
    bar.style.top = (y + h) + 'px';
    bar.style.width = w + 'px';
    endView.style.top = (y + h + 8) + 'px';
    logBox.style.left = x + 'px';
    logBox.style.top = (y + h + under) + 'px';
    logBox.style.width = w + 'px';
    page.layout = { x: x, y: y, width: w, height: h };
  };
  window.addEventListener('resize', page.placePicture);
  // Devices with touch get the bar from the start; others after their first tap.
  if (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(pointer: coarse)').matches))
    body.classList.add('touch');
  page.placePicture();
  page.focusGame();
  page.showBar = function () {
    if (body.classList.contains('touch')) return;
    body.classList.add('touch');
    page.placePicture();
  };

  page.toggleFullScreen = function () {
    var d = document;
    if (d.fullscreenElement) {
      if (d.exitFullscreen) d.exitFullscreen().catch(function () {});
    } else if (d.documentElement.requestFullscreen) {
      d.documentElement.requestFullscreen().catch(function () {});
    }
  };
  // The click gives the focus back to the game (see focusGame).
  document.getElementById('fullscreen').addEventListener('click', function () {
    page.toggleFullScreen();
  });
})(KalvoraPage);
