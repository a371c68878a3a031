// The case text as the program will read it, line by line with numbers and
// a column ruler, each finding of the checker shown under its line with a
// caret at its column.

/** @typedef {import('./checker-findings.js').Finding} Finding */

const RULER = Array.from({ length: 8 }, (_, index) => `${'.'.repeat(9)}${(index + 1) % 10}`).join('');

/** @param {HTMLElement} ruler */
export function showRuler(ruler) {
  ruler.textContent = `${RULER}\n${'1234567890'.repeat(8)}`;
}

/**
 * @param {HTMLElement} view @param {string} text @param {Finding[]} findings
 */
export function showCaseText(view, text, findings) {
  const lines = text.replace(/\n$/, '').split('\n');
  const rows = lines.flatMap((content, index) => {
    const number = index + 1;
    const line = document.createElement('span');
    line.className = 'line';
    line.dataset.line = String(number);
    line.append(Object.assign(document.createElement('span'), { className: 'number', textContent: String(number) }), content.replace(/\r$/, ''));
    const here = findings.filter((finding) => finding.line === number);
    if (here.length) {
      line.classList.add('flagged');
      line.dataset.findingLine = String(number);
    }
    return [line, ...here.map((finding) => caret(finding))];
  });
  const beyond = findings.filter((finding) => finding.line > lines.length).map((finding) => caret(finding));
  view.replaceChildren(...rows, ...beyond);
}

/** @param {Finding} finding */
function caret(finding) {
  const mark = document.createElement('span');
  mark.className = 'caret';
  mark.dataset.findingLine = String(finding.line);
  mark.dataset.findingColumn = String(finding.column);
  mark.textContent = `${' '.repeat(4 + Math.max(0, finding.column - 1))}^ ${finding.text}`;
  return mark;
}
