// The case text as the program will read it, line by line with numbers and
// a column ruler that follows the text when it scrolls sideways, each
// finding of the checker shown under its line with a caret at its column.
// The text is a byte string; lines are shown decoded, and a finding's
// column (a byte count) becomes the column people see.

/**
 * @typedef {import('./checker-findings.js').Finding} Finding
 * @typedef {import('./case-bytes.js').CaseCodec} CaseCodec
 * @typedef {(key: string, values?: Record<string, string | number>) => string} Translate
 */

/** Lines shown at most: the program reads 21 at most; the rest is only looked at. */
export const SHOWN_LINES = 400;
const RULER_COLUMNS = 80;
const LONGEST_RULER = 4000;

/** @param {HTMLElement} ruler @param {number} columns */
export function showRuler(ruler, columns = RULER_COLUMNS) {
  const tens = Math.ceil(Math.min(LONGEST_RULER, Math.max(RULER_COLUMNS, columns)) / 10);
  const marks = Array.from({ length: tens }, (_, index) => `${'.'.repeat(9)}${(index + 1) % 10}`).join('');
  ruler.textContent = `${marks}\n${'1234567890'.repeat(tens)}`;
}

/** Keeps the ruler over the text's columns as the text scrolls sideways. @param {HTMLElement} ruler @param {HTMLElement} view */
export function followScroll(ruler, view) {
  view.addEventListener('scroll', () => {
    ruler.scrollLeft = view.scrollLeft;
  }, { passive: true });
}

/**
 * @param {HTMLElement} view @param {HTMLElement} ruler @param {string} text a byte string
 * @param {CaseCodec} codec @param {Finding[]} findings @param {Translate} t
 */
export function showCaseText(view, ruler, text, codec, findings, t) {
  const lines = text.replace(/\n$/, '').split('\n');
  const shown = lines.slice(0, SHOWN_LINES);
  let widest = 0;
  const rows = shown.flatMap((bytes, index) => {
    const number = index + 1;
    const record = bytes.replace(/\r$/, '');
    widest = Math.max(widest, record.length);
    const { mark, text: readable } = codec.readLine(record, index);
    const line = document.createElement('span');
    line.className = 'line';
    line.dataset.line = String(number);
    line.append(Object.assign(document.createElement('span'), { className: 'number', textContent: String(number) }));
    if (mark) {
      const badge = Object.assign(document.createElement('abbr'), { className: 'byte-order-mark', textContent: 'BOM', title: t('text.byteOrderMark') });
      line.append(badge);
    }
    line.append(readable);
    const here = findings.filter((finding) => finding.line === number);
    if (here.length) {
      line.classList.add('flagged');
      line.dataset.findingLine = String(number);
    }
    return [line, ...here.map((finding) => caret(finding, codec.visibleColumns(record, finding.column - 1)))];
  });
  const beyond = findings.filter((finding) => finding.line > shown.length).map((finding) => caret(finding, finding.column - 1));
  if (lines.length > shown.length) {
    rows.push(Object.assign(document.createElement('span'), { className: 'more', textContent: t('text.moreLines', { count: lines.length - shown.length }) }));
  }
  view.replaceChildren(...rows, ...beyond);
  showRuler(ruler, widest);
  // The ruler takes the text's scroll once the new lines are laid out, with
  // the next frame: asked now, the scroll would lay out the whole page at
  // once, at every change (at the page's start, the longest wait).
  requestAnimationFrame(() => {
    ruler.scrollLeft = view.scrollLeft;
  });
}

/** @param {Finding} finding @param {number} column 0-based, as people see the line */
function caret(finding, column) {
  const mark = document.createElement('span');
  mark.className = 'caret';
  mark.dataset.findingLine = String(finding.line);
  mark.dataset.findingColumn = String(finding.column);
  mark.textContent = `${' '.repeat(4 + Math.max(0, Math.min(column, LONGEST_RULER)))}^ ${finding.text}`;
  return mark;
}
