// The class log of a page opened with ?naplo (the link a teacher shares): the program
// asks "Ki játszik?" before every board and adds each ended exercise's row to
// eredmenyek.csv in the stored folder, as the desktop does. The button below the game
// saves that file as it stands, for the pupil to hand in: eredmenyek-<név>-<date>.csv,
// named by the last name given in it. Where the browser keeps nothing (storage refused
// or full) the button says so; the rows of the visit can still be saved.
(function (page) {
  // A learning platform names the learner and keeps the results itself.
  page.classLog = !page.platform && new URLSearchParams(location.search).has('naplo');
  var note = document.getElementById('notkept');
  page.notKept = function () {
    if (!note.hidden) return;
    note.hidden = false;
    if (page.placePicture) page.placePicture();
  };
  if (!page.classLog) return;
  document.body.classList.add('naplo');
  // The keys' help, for a screen reader, tells of the button.
  document.getElementById('howto').textContent += ' Tab, majd Enter: az eredményeid letöltése.';

  // The name of the last row that has one, as the log's reader takes it: the quotes
  // undone, the apostrophe that keeps a spreadsheet from taking it for a formula off.
  function lastName(text) {
    var found = '', value = '', field = 0, header = true, quoted = false;
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (quoted) {
        if (c !== '"') value += c;
        else if (text[i + 1] === '"') value += text[++i];
        else quoted = false;
      } else if (c === '"') {
        quoted = true;
      } else if (c === ';' || c === '\n') {
        if (field === 1 && !header && value) found = value;
        value = '';
        if (c === ';') ++field;
        else field = 0, header = false;
      } else if (c !== '\r') {
        value += c;
      }
    }
    return /^'[=+\-@\t\r']/.test(found) ? found.slice(1) : found;
  }

  // A name as every file system takes it within a file name: no control or invisible
  // formatting characters (a direction mark would turn the name round), none of
  // Windows' reserved characters, no blanks or dots at its ends, at most 40 characters;
  // letters with accents stay. Windows' reserved device names (CON, NUL, ...) cannot
  // arise: the name never stands alone.
  function safeName(name) {
    var safe = Array.from(name.normalize('NFC')
      .replace(/[\u0000-\u001f\u007f-\u009f\u00ad\u061c\u180e\u200b-\u200f\u202a-\u202e\u2060-\u206f\ufeff]/g, '')
      .replace(/[<>:"\/\\|?*]/g, '_')
      .replace(/\s+/g, ' ')).slice(0, 40).join('').replace(/^[\s.]+|[\s.]+$/g, '');
    return safe || 'névtelen';
  }

  function fileName(text, day) {
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return 'eredmenyek-' + safeName(lastName(text)) + '-' + day.getFullYear() + '-' +
           two(day.getMonth() + 1) + '-' + two(day.getDate()) + '.csv';
  }

  document.getElementById('download').addEventListener('click', function () {
    if (!page.readStored) return;  // the program is not up yet
    page.readStored('eredmenyek.csv', function (bytes) {
      if (!bytes) return;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
      link.download = fileName(new TextDecoder().decode(bytes), new Date());
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    });
  });
})(KalvoraPage);
