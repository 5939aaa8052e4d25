// The exercise board as a player sees it on the canvas: where the cells and the
// cursor are, the card texts read with the game's font, and which cards are equal,
// found by working out the expressions in a and b that they show; the cursor moved
// with the arrow keys.

import { TextReader, colour, grabFrame, kGlyphWidth, waitPixels } from './support.mjs';

export const kColumns = 4;
export const kRows = 4;

// The cell's border rectangle, corners included.
export function cellRect(c, r) {
  return { x1: 10 + 157 * c, y1: 60 + 80 * r, x2: 157 + 157 * c, y2: 130 + 80 * r };
}

// The game pixel in the middle of a cell, where a player points at its card.
export function cellMiddle(c, r) {
  const { x1, y1 } = cellRect(c, r);
  return [x1 + 74, y1 + 35];
}

// A point of the cursor frame's top edge (two pixels outside the cell), white while the
// cursor stands on the cell.
export function cursorPoint(c, r) {
  const { x1, y1 } = cellRect(c, r);
  return [x1 + 58, y1 - 2, colour.kWhite];
}

export function cursorOn(page, c, r) {
  return waitPixels(page, [cursorPoint(c, r)], `the cursor on the card at (${c},${r})`);
}

// Points that show the background once the pair on the cell has been taken away: the
// border's corners and the selection frame's corner inside it.
export function clearedPoints(c, r) {
  const { x1, y1, x2, y2 } = cellRect(c, r);
  return [[x1, y1, colour.kDarkGreen], [x2, y2, colour.kDarkGreen], [x1 + 1, y1 + 1, colour.kDarkGreen]];
}

// The rows of a cell that its text occupies.
export function textBand(c, r) {
  const { x1, x2 } = cellRect(c, r);
  return { x1: x1 + 1, x2: x2 - 1, y1: 87 + 80 * r, y2: 102 + 80 * r };
}

const cardReader = new TextReader('0123456789ab²+-.() ');

// A card's text, centred on its cell in the card colour: found by trying each length
// whose glyph cells read as text with no card-coloured pixel left outside them.
export function readCard(frame, c, r) {
  const band = textBand(c, r);
  const width = band.x2 - band.x1 + 1;
  const found = [];
  for (let length = 1; length * kGlyphWidth <= width; ++length) {
    const x = 157 * c + 84 - 4 * length;
    const text = cardReader.read(frame, x, band.y1, length, colour.kPaleYellow);
    if (text === null || text[0] === ' ' || text[length - 1] === ' ') continue;
    const inside = frame.count(x, band.y1, x + kGlyphWidth * length - 1, band.y2, colour.kPaleYellow);
    const all = frame.count(band.x1, band.y1, band.x2, band.y2, colour.kPaleYellow);
    if (inside === all) found.push(text);
  }
  if (found.length !== 1)
    throw new Error(`card (${c},${r}) reads as ${found.length ? found.map((t) => `"${t}"`).join(' or ') : 'no text'}`);
  return found[0];
}

// All 16 cards of a freshly dealt board, as { c, r, text }.
export function readBoard(frame) {
  const cards = [];
  for (let c = 0; c < kColumns; ++c)
    for (let r = 0; r < kRows; ++r) cards.push({ c, r, text: readCard(frame, c, r) });
  return cards;
}

// The eight pairs of equal expressions (see pairsOf) the canvas shows now.
export async function readPairs(page) {
  return pairsOf(readBoard(await grabFrame(page)));
}

// The cursor as the arrow keys move it from the first card, which it starts on; pick()
// moves it to a card and presses Enter.
export class Cursor {
  constructor(page) {
    this.page = page;
    this.c = 0;
    this.r = 0;
  }

  async moveTo(c, r) {
    const press = (key) => this.page.keyboard.press(key);
    while (this.c < c) { await press('ArrowRight'); ++this.c; }
    while (this.c > c) { await press('ArrowLeft'); --this.c; }
    while (this.r < r) { await press('ArrowDown'); ++this.r; }
    while (this.r > r) { await press('ArrowUp'); --this.r; }
  }

  async pick(card) {
    await this.moveTo(card.c, card.r);
    await this.page.keyboard.press('Enter');
  }
}

// ---- Expressions in a and b. --------------------------------------------------------
// A polynomial is a Map from "i,j" (the powers of a and b) to its non-zero integer
// coefficient. The card texts use +, -, "." and writing side by side for products,
// brackets, and ² for a square; a leading minus negates the first term.

function constant(n) {
  return n === 0 ? new Map() : new Map([['0,0', n]]);
}

function variable(name) {
  return new Map([[name === 'a' ? '1,0' : '0,1', 1]]);
}

function add(p, q, sign = 1) {
  const out = new Map(p);
  for (const [k, v] of q) {
    const sum = (out.get(k) ?? 0) + sign * v;
    if (sum === 0) out.delete(k);
    else out.set(k, sum);
  }
  return out;
}

function multiply(p, q) {
  let out = new Map();
  for (const [k1, v1] of p) {
    const [i1, j1] = k1.split(',').map(Number);
    for (const [k2, v2] of q) {
      const [i2, j2] = k2.split(',').map(Number);
      out = add(out, new Map([[`${i1 + i2},${j1 + j2}`, v1 * v2]]));
    }
  }
  return out;
}

// The polynomial a text shows; throws on a text that is no such expression.
export function evaluate(text) {
  const tokens = text.replace(/ /g, '').match(/\d+|./gu) ?? [];
  let at = 0;
  const peek = () => tokens[at];
  const fail = (why) => {
    throw new Error(`"${text}" is no expression in a and b: ${why} at token ${at}`);
  };
  const take = (t) => {
    if (peek() !== t) fail(`expected "${t}"`);
    ++at;
  };

  function atom() {
    const t = peek();
    if (t === undefined) fail('unexpected end');
    let value;
    if (/^\d+$/.test(t)) {
      ++at;
      value = constant(Number(t));
    } else if (t === 'a' || t === 'b') {
      ++at;
      value = variable(t);
    } else if (t === '(') {
      ++at;
      value = sum();
      take(')');
    } else {
      fail(`unexpected "${t}"`);
    }
    if (peek() === '²') {
      ++at;
      value = multiply(value, value);
    }
    return value;
  }

  function product() {
    let value = atom();
    for (;;) {
      if (peek() === '.') {
        ++at;
        value = multiply(value, atom());
      } else if (peek() !== undefined && /^(\d+|a|b|\()$/.test(peek())) {
        value = multiply(value, atom());  // side by side: 2ab, 3(a+b)
      } else {
        return value;
      }
    }
  }

  function sum() {
    let sign = 1;
    if (peek() === '-') {
      ++at;
      sign = -1;
    }
    let value = add(new Map(), product(), sign);
    while (peek() === '+' || peek() === '-') {
      sign = tokens[at++] === '+' ? 1 : -1;
      value = add(value, product(), sign);
    }
    return value;
  }

  const value = sum();
  if (at !== tokens.length) fail('left over');
  return value;
}

// A polynomial written out in one fixed order, so equal ones compare equal as text.
export function canonical(p) {
  return [...p].sort(([a], [b]) => a.localeCompare(b)).map(([k, v]) => `${v}[${k}]`).join(' ') || '0';
}

// The cards grouped by the expression they show: throws unless they form pairs of
// equal expressions with no two pairs equal to each other.
export function pairsOf(cards) {
  const groups = new Map();
  for (const card of cards) {
    const key = canonical(evaluate(card.text));
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(card);
  }
  const pairs = [...groups.values()];
  const odd = pairs.filter((g) => g.length !== 2);
  if (odd.length)
    throw new Error(`cards that are not one of a pair: ${odd.map((g) => g.map((x) => `"${x.text}"`).join(' = ')).join('; ')}`);
  return pairs;
}
