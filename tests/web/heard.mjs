// The board as a pupil hears it from the page's live regions: the cursor's sentence
// taken apart into its row, column and card, and a card's Hungarian reading turned
// back into the expression it names, written as the cards write them (board.mjs works
// them out). Hungarian numerals and ordinals are read here from their own rules.

const kUnits = { egy: 1, kettő: 2, két: 2, három: 3, négy: 4, öt: 5, hat: 6, hét: 7, nyolc: 8, kilenc: 9 };
const kTens = {
  tíz: 10, tizen: 10, húsz: 20, huszon: 20, harminc: 30, negyven: 40, ötven: 50, hatvan: 60,
  hetven: 70, nyolcvan: 80, kilencven: 90,
};
const unitPattern = Object.keys(kUnits).join('|');
const tensPattern = Object.keys(kTens).join('|');
const below1000 = new RegExp(`^(?:(${unitPattern})?(száz))?(${tensPattern})?(${unitPattern})?$`, 'u');

function smallNumber(word) {
  const m = word.match(below1000);
  if (!m || word === '') return null;
  const [, hundredsUnit, hundred, tens, unit] = m;
  // "tizen" and "huszon" need a unit after them, "tíz" and "húsz" stand alone.
  if ((tens === 'tizen' || tens === 'huszon') && !unit) return null;
  if ((tens === 'tíz' || tens === 'húsz') && unit) return null;
  return (hundred ? 100 * (hundredsUnit ? kUnits[hundredsUnit] : 1) : 0) + (tens ? kTens[tens] : 0) +
         (unit ? kUnits[unit] : 0);
}

// A Hungarian whole number written as one word ("negyvenkilenc", "kétezer-egy"), or null.
export function numberOf(word) {
  if (word === 'nulla') return 0;
  const at = word.indexOf('ezer');
  if (at < 0) return smallNumber(word);
  const thousands = at === 0 ? 1 : smallNumber(word.slice(0, at));
  const rest = word.slice(at + 4).replace(/^-/, '');
  const below = rest === '' ? 0 : smallNumber(rest);
  return thousands === null || below === null ? null : 1000 * thousands + below;
}

const kOrdinals = ['első', 'második', 'harmadik', 'negyedik', 'ötödik', 'hatodik', 'hetedik', 'nyolcadik',
                   'kilencedik', 'tizedik'];

// 1 for "első" (or "Első"), up to 10; null for another word.
export function ordinalOf(word) {
  const n = kOrdinals.indexOf(word.toLowerCase());
  return n < 0 ? null : n + 1;
}

// The expression a card's reading names, as a card text: "a mínusz b, az egész
// négyzeten" is "(a-b)²", "három a szorozva zárójelben két a plusz öt b" is
// "3a.(2a+5b)". Throws on a word that is no part of such a reading.
export function unread(reading) {
  const words = reading.replace(/,/g, ' , ').split(/\s+/).filter(Boolean);
  let out = '';
  let open = 0;       // brackets opened by "zárójelben" and not yet closed
  let closed = false; // the last thing said closed a bracket
  const at = (i, ...expected) => expected.every((w, k) => words[i + k] === w);
  for (let i = 0; i < words.length;) {
    const w = words[i];
    let next = '';
    if (at(i, ',', 'zárójel', 'bezárva', ',')) {
      next = ')';
      --open;
      i += 4;
    } else if (at(i, ',', 'az', 'egész', 'négyzeten')) {
      i += 4;
      if (open > 0 && !closed) {
        next = ')²';
        --open;
      } else {
        out = `(${out})²`;  // the whole expression said so far
      }
    } else if (at(i, ',', 'szorozva')) {
      // The pause closes a bracket still open.
      next = open > 0 && !closed ? ').' : '.';
      if (open > 0 && !closed) --open;
      i += 2;
    } else if (w === 'zárójelben') {
      next = '(';
      ++open;
      ++i;
    } else if (w === 'plusz' || w === 'mínusz' || w === 'szorozva' || w === 'négyzet') {
      next = { plusz: '+', mínusz: '-', szorozva: '.', négyzet: '²' }[w];
      ++i;
    } else if (w === 'a' || w === 'b') {
      next = w;
      ++i;
    } else if (numberOf(w) !== null) {
      // Two numbers side by side are a product, not one longer number.
      next = `${/\d$/.test(out) ? '.' : ''}${numberOf(w)}`;
      ++i;
    } else {
      throw new Error(`"${reading}": "${w}" at word ${i} is no part of a reading`);
    }
    out += next;
    closed = next.startsWith(')') || out.endsWith(')²');
  }
  return out + ')'.repeat(Math.max(0, open));
}

// The sentence the cursor's cell is said with: "Második sor, harmadik oszlop: <card>."
// as { c, r, reading, selected, empty } (column and row from 0), or null for another
// sentence.
export function cellSentence(sentence) {
  const m = sentence.match(/(\p{L}+) sor, (\p{L}+) oszlop: (.*)\.$/u);
  if (!m) return null;
  const r = ordinalOf(m[1]), c = ordinalOf(m[2]);
  if (r === null || c === null) return null;
  let reading = m[3];
  const selected = reading.endsWith(', kiválasztva');
  if (selected) reading = reading.slice(0, -', kiválasztva'.length);
  return { c: c - 1, r: r - 1, reading, selected, empty: reading === 'üres' };
}
