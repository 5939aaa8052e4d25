// Each visit also asks whether the site was published again with any file changed: its
// worker (sw.js) then fetches it whole, and the next start is the new publication. The
// offline copy is made once the game is up, never in its way. A page that links no
// manifest (the learning platform's package) is no app and keeps no copy: a worker
// would outlive the course.
KalvoraPage.afterFirstFrame.push(function () {
  if (!('serviceWorker' in navigator) || !document.querySelector('link[rel="manifest"]')) return;
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    return registration.update();
  }).catch(function (e) {
    console.warn('Kalvora: no offline copy', e);
  });
});
