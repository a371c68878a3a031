// The summary of a run, read from the program's results record: how the run
// ended in words, LAMBDA, the losses, each plant's generation with the limit
// it breaks, and the costs.
import { caseUnits } from './plots.js';
import { scrollBox } from './scroll-box.js';

/**
 * @typedef {import('./results.js').ResultsRecord} ResultsRecord
 * @typedef {(key: string, values?: Record<string, string | number>) => string} Translate
 */

/** @param {number | null | undefined} value @param {number} decimals @param {Translate} t */
function number(value, decimals, t) {
  return typeof value === 'number' && Number.isFinite(value) ? value.toFixed(decimals) : t('summary.notFinite');
}

/**
 * How the run ended, in a sentence: the ending, the line the reading
 * refused, the program's message, and for an iteration that did not
 * converge the balance it was left with.
 * @param {ResultsRecord} record @param {Translate} t
 */
export function endingText(record, t) {
  const parts = [t(`ending.${record.ending}`)];
  if (record.line !== null && record.line !== undefined) parts.push(t('summary.atLine', { line: record.line }));
  if (record.message) parts.push(record.message.trim());
  const held = record.cause?.held;
  if (record.cause?.kind === 'held_never_released' && held) {
    parts.push(t('cause.held_never_released', { plant: held.plant, limit: held.limit, value: held.limit_value, pass: held.pass }));
  }
  if (record.ending === 'not_converged' && record.iterations && record.input) {
    const last = record.iterations.kept[record.iterations.kept.length - 1];
    parts.push(t('summary.notConverged', {
      count: record.iterations.count,
      balance: last ? number(last.BAL === null ? null : Math.abs(last.BAL), 6, t) : '—',
      tolerance: number(record.input.TOLE, 6, t),
    }));
  }
  return parts.join(' — ');
}

/** Whether a run that ended normally left a value that is not a number. @param {ResultsRecord} record */
export function hasNonFinite(record) {
  const final = record.final;
  if (!final) return false;
  return [final.LAMBDA, ...final.PG, record.ending === 'no_network' ? 0 : final.PL].some((value) => value === null);
}

/**
 * @param {HTMLElement} box @param {ResultsRecord} record @param {Translate} t
 * @param {import('./results.js').SweepRow[] | null} sweep the demand sweep, once it came
 */
export function showSummary(box, record, t, sweep) {
  const ending = document.createElement('p');
  ending.className = `ending ending-${record.ending === 'normal' || record.ending === 'no_network' ? 'ok' : 'failed'}`;
  ending.dataset.ending = record.ending;
  ending.dataset.limits = record.limits ?? '';
  ending.textContent = endingText(record, t) + (hasNonFinite(record) ? ` ${t('summary.nonFinite')}` : '');
  /** @type {HTMLElement[]} */
  const parts = [ending];
  // The limits were applied whatever the ending: a case they cannot meet
  // ends without convergence.
  if (record.limits === 'enforced') parts.push(Object.assign(document.createElement('p'), { className: 'limits-enforced', textContent: t('summary.enforced') }));
  const final = record.final;
  const plants = record.input?.plants ?? [];
  if (final && record.input) {
    const units = caseUnits(record.input.IUNIT, t);
    const facts = document.createElement('dl');
    facts.className = 'facts';
    /** @type {[string, string, string][]} */
    const entries = [
      ['LAMBDA', number(final.LAMBDA, 6, t), units.cost],
      ['PL', final.PL === null && record.ending === 'no_network' ? t('summary.noNetwork') : number(final.PL, 4, t), units.power],
      [t('summary.totalCost'), number(final.total_cost, 4, t), units.cost.replace(/\/MW·h$/, '/h')],
      [t('summary.variableCost'), number(final.total_variable_cost, 4, t), units.cost.replace(/\/MW·h$/, '/h')],
    ];
    for (const [name, value, unit] of entries) {
      const fact = document.createElement('div');
      fact.className = 'fact';
      const term = Object.assign(document.createElement('dt'), { textContent: name });
      const detail = Object.assign(document.createElement('dd'), { textContent: /\d/.test(value) ? `${value} ${unit}` : value });
      detail.dataset.value = name;
      fact.append(term, detail);
      facts.append(fact);
    }
    const table = document.createElement('table');
    table.className = 'plants-summary';
    table.createCaption().textContent = t('summary.plants');
    const head = table.createTHead().insertRow();
    for (const header of [t('plot.plant'), `PG [${units.power}]`, 'PGMIN–PGMAX', t('summary.limit'), `${t('summary.cost')} [${units.cost.replace(/\/MW·h$/, '/h')}]`]) {
      head.append(Object.assign(document.createElement('th'), { textContent: header, scope: 'col' }));
    }
    const body = table.createTBody();
    plants.forEach((plant, index) => {
      const row = body.insertRow();
      row.dataset.plant = String(plant.plant);
      const broken = record.limits_exceeded.find((excess) => excess.plant === plant.plant);
      const cells = [
        String(plant.plant),
        number(final.PG[index], 4, t),
        `${number(plant.PGMIN, 2, t)}–${number(plant.PGMAX, 2, t)}`,
        broken ? t(broken.limit === 'PGMAX' ? 'summary.above' : 'summary.below', { limit: broken.limit, excess: number(broken.excess, 4, t) }) : '—',
        number(final.cost?.[index], 4, t),
      ];
      for (const text of cells) row.insertCell().textContent = text;
      row.cells[2].className = 'range';
      row.cells[3].className = 'limit';
      if (broken) row.classList.add('broken');
    });
    if (record.limits_exceeded.length > 0) {
      const broken = record.limits_exceeded.map((excess) => excess.plant).join(', ');
      parts.push(Object.assign(document.createElement('p'), { className: 'limits-broken', textContent: t('summary.limitsBroken', { plants: broken }) }));
    }
    // On a narrow window the table fits; when it cannot, its box scrolls and is reachable by keyboard.
    const scroller = scrollBox(table, t('summary.plants'));
    parts.push(facts, scroller);
    const leaving = (sweep ?? []).filter((row) => row.limits.length > 0 && row.PD !== null);
    if (sweep && leaving.length > 0) {
      const demands = leaving.map((row) => String(Number(/** @type {number} */ (row.PD).toPrecision(8)))).join(', ');
      parts.push(Object.assign(document.createElement('p'), {
        className: 'sweep-limits',
        textContent: t('summary.sweepLimits', { count: leaving.length, total: sweep.length, demands }),
      }));
    }
  }
  box.replaceChildren(...parts);
}
