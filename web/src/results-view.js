// The results of a run as the page shows them: the program's record and
// sweep read, the summary and the plots drawn. Loaded when a run first
// needs it, so that the page is usable before it is parsed.
import { parseResults, parseSweep, csvRecords } from './results.js';
import { caseUnits, generationFigure, iterationFigure, incrementalCostFigure, sweepFigure } from './plots.js';
import { showSummary, endingText, hasNonFinite } from './summary.js';
import { NARROW_WINDOW } from './svg-chart.js';

/**
 * @typedef {import('./results.js').ResultsRecord} ResultsRecord
 * @typedef {import('./results.js').SweepRow} SweepRow
 * @typedef {(key: string, values?: Record<string, string | number>) => string} Translate
 * @typedef {{ name: string, revision: number, status: number, console: Uint8Array, stderr: Uint8Array,
 *             report: Uint8Array | null, runMs: number, iterations: number, record: ResultsRecord | null,
 *             recordState: 'waiting' | 'read' | 'unavailable' | 'stopped',
 *             sweep: SweepRow[] | null, sweepMessage: string | null,
 *             sweepState: 'waiting' | 'read' | 'none' | 'stopped' | 'refused' }} Results
 */

export { parseResults as readRecord };

/** Calls `redraw` whenever the window crosses the width below which the charts are drawn narrower. @param {() => void} redraw */
export function redrawOnWidthChange(redraw) {
  window.matchMedia(NARROW_WINDOW).addEventListener('change', redraw);
}

/**
 * A sweep's table: its rows, and whether it names the plants each demand
 * leaves outside their limits (an older program has no such column).
 * @param {string} output
 */
export function readSweep(output) {
  const header = csvRecords(output.split('\n')[0] ?? '')[0] ?? [];
  return { rows: parseSweep(output), limitsColumn: header.includes('limits_exceeded') };
}

/** How the run ended, in words, with a note when a value is not finite. @param {ResultsRecord} record @param {Translate} t */
export function endedText(record, t) {
  return endingText(record, t) + (hasNonFinite(record) ? ` ${t('summary.nonFinite')}` : '');
}

/** @param {string} key @param {Translate} t @param {Record<string, string | number>} [values] */
function paragraph(key, t, values) {
  return Object.assign(document.createElement('p'), { textContent: t(key, values) });
}

/** The summary of a run once its record is asked for. @param {HTMLElement} box @param {Results} results @param {Translate} t */
export function renderSummary(box, results, t) {
  if (results.record) showSummary(box, results.record, t, results.sweep);
  else box.replaceChildren(paragraph(results.recordState === 'waiting' ? 'summary.waiting' : results.recordState === 'stopped' ? 'plots.stopped' : 'summary.unavailable', t));
}

/** The plots of a run, or why there are none yet. @param {HTMLElement} plots @param {Results} results @param {Translate} t */
export function renderPlots(plots, results, t) {
  const record = results.record;
  plots.dataset.state = results.sweepState === 'read' ? 'swept'
    : results.sweepState === 'stopped' || results.recordState === 'stopped' ? 'stopped' : record ? 'drawn' : results.recordState;
  if (!record || !record.input || !record.lossless) {
    const message = results.recordState === 'waiting' ? paragraph('plots.waiting', t)
      : results.recordState === 'stopped' ? paragraph('plots.stopped', t)
      : !record ? paragraph('plots.unavailable', t)
      : paragraph('plots.noResults', t, { ending: endingText(record, t) });
    plots.replaceChildren(message);
    return;
  }
  const units = caseUnits(record.input.IUNIT, t);
  /** @type {Element[]} */
  const figures = [generationFigure(record, t, units), incrementalCostFigure(record, t, units)];
  if (record.iterations && record.iterations.kept.length > 0) figures.splice(1, 0, iterationFigure(record, t, units));
  if (results.sweep && results.sweep.length > 0) figures.push(sweepFigure(results.sweep, t, units));
  else if (results.sweepState === 'refused') figures.push(paragraph('sweep.failed', t, { message: results.sweepMessage ?? '' }));
  else if (results.sweepState === 'waiting' || results.sweepState === 'stopped') figures.push(paragraph(results.sweepState === 'waiting' ? 'plots.waiting' : 'plots.stopped', t));
  plots.replaceChildren(...figures);
}
