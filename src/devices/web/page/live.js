// Sentences for the pupil's screen reader, in two live regions beside the canvas: a
// polite one (it waits until the reader is done) and an assertive one for what must be
// heard at once. The regions are there from the start and stay; only their lines
// change, and a reader says each new line. A sentence that cuts off the one before
// takes the region's place; one that waits for it (`queued`: the next card after a
// pair, the list after the name) is added below, so that both are there for the reader
// even when they come before the page is next drawn. Sentences said together, in one
// run of the program between two waits, make one line: a reader hears the lines added
// at one moment in no particular order, but a line's sentences in theirs. A sentence
// said again just as before gets an invisible mark, alternately on and off, so that the
// region changes and the reader says it again. Nothing here asks for a timer or a
// frame: the page sleeps as before when nothing is said.
(function (page) {
  var kKeptLines = 32;
  function liveRegion(id) {
    return { element: document.getElementById(id), last: null, marked: false, open: null };
  }
  var quiet = liveRegion('said'), loud = liveRegion('alert');
  page.speak = function (text, assertive, queued) {
    var region = assertive ? loud : quiet;
    var lines = region.element;
    var sentence = String(text);
    region.marked = sentence === region.last && !region.marked;
    region.last = sentence;
    if (region.marked) sentence += '\u00a0';
    if (!queued) {
      lines.textContent = '';
      region.open = null;
    }
    if (region.open) {
      region.open.appendChild(document.createTextNode(' ' + sentence));
      return;
    }
    while (lines.childNodes.length >= kKeptLines) lines.removeChild(lines.firstChild);
    var line = document.createElement('div');
    line.textContent = sentence;
    lines.appendChild(line);
    // The line takes the sentences that follow until the program waits: its run ends
    // with the script, before any later event of the page.
    region.open = line;
    Promise.resolve().then(function () {
      if (region.open === line) region.open = null;
    });
  };
})(KalvoraPage);

// What the game says, for the page's screen reader: `assertive` for a pair or a wrong
// pick, `queued` when it waits for the sentence before it rather than cutting it off.
// The device looks it up by name at every sentence.
globalThis.kalvoraSpeak = function (text, assertive, queued) {
  KalvoraPage.speak(text, assertive, queued);
};
