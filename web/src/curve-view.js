// The load curve as the page shows it: the program's table of periods read,
// the cost of the day, how the periods ended, the periods with plants
// outside their limits, and the curve's charts. Loaded when a curve first
// runs, so that the page is usable before it is parsed.
import { parseSweep } from './results.js';
import { caseUnits, loadCurveFigure } from './plots.js';

/**
 * @typedef {import('./results.js').SweepRow} SweepRow
 * @typedef {(key: string, values?: Record<string, string | number>) => string} Translate
 * @typedef {{ name: string, revision: number, rows: SweepRow[], message: string | null }} Curve
 */

/**
 * The curve a run of `zav --pd-file` gave: its periods, or, when it gave
 * none, the program's message.
 * @param {string} name @param {number} revision @param {{ status: number, output: string, stderr: string }} reply
 * @returns {Curve}
 */
export function readCurve(name, revision, reply) {
  const rows = reply.output.trim() === '' ? [] : parseSweep(reply.output);
  const message = rows.length === 0 ? (reply.stderr.trim() || reply.output.trim() || String(reply.status)) : null;
  return { name, revision, rows, message };
}

/** @param {string} key @param {Translate} t @param {Record<string, string | number>} [values] */
function paragraph(key, t, values) {
  return Object.assign(document.createElement('p'), { textContent: t(key, values) });
}

/**
 * @param {HTMLElement} box @param {Curve} curve @param {Translate} t
 * @param {number} iunit the units of the case on screen
 */
export function renderCurve(box, curve, t, iunit) {
  box.dataset.state = curve.message ? 'failed' : 'drawn';
  if (curve.message) {
    box.replaceChildren(paragraph('curve.failed', t, { message: curve.message }));
    return;
  }
  const units = caseUnits(iunit, t);
  const costs = curve.rows.map((row) => row.total_cost);
  const known = costs.every((cost) => cost !== null);
  const total = costs.reduce((sum, cost) => /** @type {number} */ (sum) + (cost ?? 0), 0);
  const day = known
    ? paragraph('curve.dayCost', t, { cost: /** @type {number} */ (total).toFixed(4), unit: units.cost.replace(/\/MW·h$/, '/h'), periods: curve.rows.length })
    : paragraph('curve.dayCostUnknown', t);
  day.className = 'day-cost';
  day.dataset.value = known ? String(total) : '';
  /** @type {HTMLElement[]} */
  const parts = [day];
  /** @type {Map<string, number>} */
  const endings = new Map();
  for (const row of curve.rows) endings.set(row.ending, (endings.get(row.ending) ?? 0) + 1);
  if ([...endings.keys()].some((ending) => ending !== 'normal')) {
    const list = [...endings].map(([ending, count]) => `${count} × ${t(`ending.${ending}`)}`).join('; ');
    parts.push(Object.assign(paragraph('curve.endings', t, { list }), { className: 'curve-endings' }));
  }
  const leaving = curve.rows.map((row, index) => ({ period: row.period ?? index + 1, left: row.limits.length > 0 })).filter((row) => row.left).map((row) => row.period);
  if (leaving.length > 0) parts.push(Object.assign(paragraph('curve.limits', t, { periods: leaving.join(', ') }), { className: 'limits-broken' }));
  const figure = loadCurveFigure(curve.rows, t, units);
  figure.querySelector('details')?.setAttribute('open', '');
  parts.push(figure);
  box.replaceChildren(...parts);
}
