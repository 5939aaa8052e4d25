// Sentences for the pupil's screen reader, in two live regions beside the canvas: a
// polite one (it waits until the reader is done) and an assertive one for what must be
// heard at once. Each sentence is a line of its own, and only new lines are read. A
// sentence that cuts off the one before takes the region's place; one that waits for
// it (`queued`: the next card after a pair, the list after the name) is added below,
// so that both are there for the reader even when they come before the page is next
// drawn. A sentence said again just as before gets an invisible mark, alternately on
// and off, so that the region changes and the reader says it again. Nothing here asks
// for a timer or a frame: the page sleeps as before when nothing is said.
(function (page) {
  var kKeptLines = 32;
  function liveRegion(id) {
    return { element: document.getElementById(id), last: null, marked: false };
  }
  var quiet = liveRegion('said'), loud = liveRegion('alert');
  page.speak = function (text, assertive, queued) {
    var region = assertive ? loud : quiet;
    var lines = region.element;
    var sentence = String(text);
    if (!queued) lines.textContent = '';
    while (lines.childNodes.length >= kKeptLines) lines.removeChild(lines.firstChild);
    region.marked = sentence === region.last && !region.marked;
    region.last = sentence;
    var line = document.createElement('div');
    line.textContent = region.marked ? sentence + '\u00a0' : sentence;
    lines.appendChild(line);
  };
})(KalvoraPage);

// What the game says, for the page's screen reader: `assertive` for a pair or a wrong
// pick, `queued` when it waits for the sentence before it rather than cutting it off.
// The device looks it up by name at every sentence.
globalThis.kalvoraSpeak = function (text, assertive, queued) {
  KalvoraPage.speak(text, assertive, queued);
};
