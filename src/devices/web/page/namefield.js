// The name field of the bar, for a system keyboard: what it has typed reaches the game
// as keys, and it shows the name as the game has it.
(function (page) {
  var PLAIN = page.PLAIN;
  var nameField = page.nameField;
  // What the field has typed so far; each change reaches the game as the Backspaces
  // and characters that turn the one text into the other, so that a system keyboard's
  // corrections and compositions type as keys would.
  var sent = '';
  var typeable = null;  // the characters the game can type, from its code page
  nameField.addEventListener('input', function () {
    // A character the game cannot type leaves the field too, so that the field always
    // shows the name as the game has it and a later erase takes the right character.
    var kept = Array.from(nameField.value).filter(function (ch) {
      return !typeable || typeable.has(ch);
    }).join('');
    if (kept !== nameField.value) nameField.value = kept;
    var now = nameField.value, same = 0;
    while (same < now.length && same < sent.length && now[same] === sent[same]) ++same;
    for (var n = Array.from(sent.slice(same)).length; n > 0; --n) page.push(PLAIN | 8);
    Array.from(now.slice(same)).forEach(function (ch) { page.push(ch.codePointAt(0)); });
    sent = now;
  });
  // The bar's erase button: the field loses its last letter as the game does.
  page.eraseLastLetter = function () {
    nameField.value = Array.from(nameField.value).slice(0, -1).join('');
    sent = nameField.value;
  };
  // The field's label says what the name is for: the hall of fame, or who plays next.
  var forHallOfFame = nameField.getAttribute('aria-label');
  var forPlayer = 'Ki játszik? A neved';
  // `typed`: the name the game starts from (one given before, a learning platform's
  // learner), in the field as if typed.
  page.textEntry = function (active, chars, typed, player) {
    if (chars) typeable = new Set(Array.from(chars));
    if (active) nameField.setAttribute('aria-label', player ? forPlayer : forHallOfFame);
    page.naming = active;
    document.body.classList.toggle('naming', active);
    nameField.value = sent = active && typed ? typed : '';
    if (!active && document.activeElement === nameField) {
      nameField.blur();
      page.focusGame();
    }
  };
})(KalvoraPage);
