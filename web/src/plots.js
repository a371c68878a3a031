// The four plots of a run, each an SVG chart with a caption and its data as
// a table for those who cannot see it. Series differ by shape and line
// pattern as well as by colour (a palette that people who do not tell red
// from green still tell apart), so they read in black and white too.
import { chart, svg, mark, polyline, extent, logExtent } from './svg-chart.js';

/**
 * @typedef {import('./results.js').ResultsRecord} ResultsRecord
 * @typedef {import('./results.js').SweepRow} SweepRow
 * @typedef {(key: string, values?: Record<string, string | number>) => string} Translate
 * @typedef {{ power: string, cost: string }} Units
 */

/** The units of a case, as the report prints them. @param {number} iunit @param {Translate} t @returns {Units} */
export function caseUnits(iunit, t) {
  return iunit === 0 ? { power: t('unit.pu'), cost: '$/h' } : { power: 'MW', cost: '$/MW·h' };
}

/**
 * A value axis with room above the data for the legend, which sits in the
 * chart's top left corner.
 * @param {{ min: number, max: number }} range @param {string} label
 */
const withLegendRoom = (range, label) => ({ min: range.min, max: range.max + (range.max - range.min) * 0.35, label });

/** @param {number | null | undefined} value */
const finite = (value) => (typeof value === 'number' && Number.isFinite(value) ? value : NaN);

/** @param {number} value */
const shown = (value) => (Number.isFinite(value) ? String(Number(value.toPrecision(8))) : '—');

/**
 * A figure: the chart, its caption and the same data as a table.
 * @param {string} caption @param {Element} drawing @param {string[]} headers @param {(string | number)[][]} rows
 * @param {string} dataLabel
 */
function figure(caption, drawing, headers, rows, dataLabel) {
  const element = document.createElement('figure');
  const title = document.createElement('figcaption');
  title.textContent = caption;
  const details = document.createElement('details');
  const summary = document.createElement('summary');
  summary.textContent = dataLabel;
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  for (const header of headers) head.append(Object.assign(document.createElement('th'), { textContent: header, scope: 'col' }));
  const body = table.createTBody();
  for (const row of rows) {
    const line = body.insertRow();
    for (const cell of row) line.insertCell().textContent = typeof cell === 'number' ? shown(cell) : cell;
  }
  details.append(summary, table);
  element.append(title, drawing, details);
  return element;
}

/** @param {SVGElement} area @param {string[][]} entries [class, text, shape] @param {number} x @param {number} y */
function legend(area, entries, x, y) {
  const group = svg('g', { class: 'legend' });
  entries.forEach(([kind, text, shape], index) => {
    const top = y + index * 16;
    const sample = shape === 'line'
      ? svg('line', { x1: x, x2: x + 18, y1: top, y2: top, class: kind })
      : shape === 'bar' ? svg('rect', { x, y: top - 6, width: 18, height: 10, class: kind })
      : shape === 'ring' ? svg('circle', { cx: x + 9, cy: top, r: 6, class: kind }) : mark(/** @type {any} */ (shape), x + 9, top, { class: kind });
    group.append(sample, svg('text', { x: x + 24, y: top + 4 }, text));
  });
  area.append(group);
}

/**
 * Each plant's generation without and with losses against its band of
 * limits: a bar that leaves its band shows a limit not applied.
 * @param {ResultsRecord} record @param {Translate} t @param {Units} units
 */
export function generationFigure(record, t, units) {
  const plants = record.input?.plants ?? [];
  const lossless = record.lossless?.PG ?? [];
  const final = record.final?.PG ?? [];
  const values = plants.flatMap((plant, index) => [plant.PGMIN, plant.PGMAX, finite(lossless[index]), finite(final[index])]);
  const y = withLegendRoom(extent(values, { includeZero: true }), `${t('plot.power')} [${units.power}]`);
  const drawing = chart({ title: t('plot.generation'), x: { min: 0.4, max: plants.length + 0.6, label: t('plot.plant') }, y, xTicks: plants.map((_, index) => index + 1) });
  const width = (drawing.x(1) - drawing.x(0)) * 0.22;
  plants.forEach((plant, index) => {
    const centre = drawing.x(index + 1);
    const group = svg('g', { 'data-mark': 'plant', 'data-plant': plant.plant });
    group.append(svg('rect', { x: centre - width * 1.6, width: width * 3.2, y: drawing.y(plant.PGMAX), height: Math.max(1, drawing.y(plant.PGMIN) - drawing.y(plant.PGMAX)), class: 'band' }));
    [[finite(lossless[index]), 'lossless', -1], [finite(final[index]), 'with-losses', 0]].forEach(([value, kind, offset]) => {
      if (!Number.isFinite(value)) return;
      const top = Math.min(drawing.y(/** @type {number} */ (value)), drawing.y(0));
      const height = Math.abs(drawing.y(0) - drawing.y(/** @type {number} */ (value)));
      group.append(svg('rect', { x: centre + width * /** @type {number} */ (offset) * 1.05, width, y: top, height: Math.max(height, 1), class: `bar ${kind}` }));
    });
    drawing.area.append(group);
  });
  legend(drawing.area, [['band', t('plot.limits'), 'bar'], ['bar lossless', t('plot.lossless'), 'bar'], ['bar with-losses', t('plot.withLosses'), 'bar']], 74, 22);
  const rows = plants.map((plant, index) => [plant.plant, plant.PGMIN, plant.PGMAX, finite(lossless[index]), finite(final[index])]);
  return figure(t('plot.generation'), drawing.element, [t('plot.plant'), 'PGMIN', 'PGMAX', t('plot.lossless'), t('plot.withLosses')], rows, t('plot.data'));
}

/**
 * LAMBDA at each iteration, and the power balance's magnitude on a log scale.
 * @param {ResultsRecord} record @param {Translate} t @param {Units} units
 */
export function iterationFigure(record, t, units) {
  const kept = record.iterations?.kept ?? [];
  const iterations = kept.map((step) => step.ITER);
  const xAxis = { ...extent(iterations), label: t('plot.iteration') };
  const lambdas = kept.map((step) => finite(step.LAMBDA));
  const balances = kept.map((step) => Math.abs(finite(step.BAL)));
  const top = chart({ title: t('plot.lambdaByIteration'), x: xAxis, y: { ...extent(lambdas), label: `LAMBDA [${units.cost}]` }, height: 200 });
  // The line is broken where iterations were left out of the record (or a
  // value is not finite), and the gap is marked on both charts.
  /** @type {[number, number][][]} */
  const runs = [[]];
  kept.forEach((step, index) => {
    const previous = kept[index - 1];
    if (previous && step.ITER > previous.ITER + 1 && runs[runs.length - 1].length > 0) runs.push([]);
    if (Number.isFinite(lambdas[index])) runs[runs.length - 1].push([top.x(step.ITER), top.y(lambdas[index])]);
    else if (runs[runs.length - 1].length > 0) runs.push([]);
  });
  for (const run of runs) if (run.length > 1) top.area.append(polyline(run, { class: 'series-a' }));
  const gaps = kept.flatMap((step, index) => (index > 0 && step.ITER > kept[index - 1].ITER + 1 ? [[kept[index - 1].ITER, step.ITER]] : []));
  kept.forEach((step, index) => {
    if (Number.isFinite(lambdas[index])) top.area.append(mark('circle', top.x(step.ITER), top.y(lambdas[index]), { class: 'series-a', 'data-mark': 'iteration' }));
  });
  const bottom = chart({ title: t('plot.balanceByIteration'), x: xAxis, y: { ...logExtent(balances), log: true, label: `|BAL| [${units.power}]` }, height: 200 });
  kept.forEach((step, index) => {
    if (balances[index] > 0) bottom.area.append(mark('square', bottom.x(step.ITER), bottom.y(balances[index]), { class: 'series-b', 'data-mark': 'balance' }));
  });
  for (const drawing of [top, bottom]) {
    for (const [from, to] of gaps) {
      const [left, right] = [drawing.x(from), drawing.x(to)];
      const group = svg('g', { 'data-mark': 'gap', class: 'gap' });
      const frame = drawing.element.querySelector('.frame');
      const [y1, y2] = [Number(frame?.getAttribute('y')), Number(frame?.getAttribute('y')) + Number(frame?.getAttribute('height'))];
      group.append(svg('rect', { x: left + 2, width: Math.max(1, right - left - 4), y: y1, height: y2 - y1 }));
      group.append(svg('text', { x: (left + right) / 2, y: y1 + 12, 'text-anchor': 'middle' }, t('plot.gap', { count: gaps.length === 1 ? record.iterations?.omitted ?? to - from - 1 : to - from - 1 })));
      drawing.area.prepend(group);
    }
  }
  const both = document.createElement('div');
  both.className = 'chart-pair';
  both.append(top.element, bottom.element);
  const rows = kept.map((step, index) => [step.ITER, lambdas[index], finite(step.BAL)]);
  const omitted = record.iterations?.omitted ? ` (${t('plot.omitted', { count: record.iterations.omitted })})` : '';
  return figure(t('plot.iterations') + omitted, both, ['ITER', 'LAMBDA', 'BAL'], rows, t('plot.data'));
}

/**
 * Each plant's incremental cost dF/dPG = 2·A·PG + B over its range, with
 * LAMBDA without and with losses as horizontal lines.
 * @param {ResultsRecord} record @param {Translate} t @param {Units} units
 */
export function incrementalCostFigure(record, t, units) {
  const plants = record.input?.plants ?? [];
  const cost = (/** @type {import('./results.js').PlantInput} */ plant, /** @type {number} */ power) => 2 * plant.A * power + plant.B;
  const lambdas = [finite(record.lossless?.LAMBDA), finite(record.final?.LAMBDA)];
  const x = { ...extent(plants.flatMap((plant) => [plant.PGMIN, plant.PGMAX])), label: `PG [${units.power}]` };
  const y = withLegendRoom(extent([...plants.flatMap((plant) => [cost(plant, plant.PGMIN), cost(plant, plant.PGMAX)]), ...lambdas]), `dF/dPG [${units.cost}]`);
  const drawing = chart({ title: t('plot.incrementalCost'), x, y });
  plants.forEach((plant, index) => {
    const group = svg('g', { 'data-mark': 'plant-cost', 'data-plant': plant.plant });
    const [x1, y1, x2, y2] = [drawing.x(plant.PGMIN), drawing.y(cost(plant, plant.PGMIN)), drawing.x(plant.PGMAX), drawing.y(cost(plant, plant.PGMAX))];
    group.append(svg('line', { x1, y1, x2, y2, class: `plant-line pattern-${index % 4}` }));
    group.append(svg('text', { x: x2 + 3, y: y2 + 4, class: 'plant-label' }, String(plant.plant)));
    drawing.area.append(group);
  });
  const [lossless, withLosses] = lambdas;
  const entries = [];
  if (Number.isFinite(lossless)) {
    drawing.area.append(svg('line', { x1: drawing.x(x.min), x2: drawing.x(x.max), y1: drawing.y(lossless), y2: drawing.y(lossless), class: 'lambda lossless' }));
    entries.push(['lambda lossless', t('plot.lambdaLossless'), 'line']);
  }
  if (Number.isFinite(withLosses)) {
    drawing.area.append(svg('line', { x1: drawing.x(x.min), x2: drawing.x(x.max), y1: drawing.y(withLosses), y2: drawing.y(withLosses), class: 'lambda with-losses' }));
    entries.push(['lambda with-losses', t('plot.lambdaWithLosses'), 'line']);
  }
  legend(drawing.area, entries, 74, 22);
  const rows = plants.map((plant) => [plant.plant, plant.PGMIN, cost(plant, plant.PGMIN), plant.PGMAX, cost(plant, plant.PGMAX)]);
  return figure(t('plot.incrementalCost'), drawing.element, [t('plot.plant'), 'PGMIN', 'dF/dPG (PGMIN)', 'PGMAX', 'dF/dPG (PGMAX)'], rows, t('plot.data'));
}

/**
 * LAMBDA and the losses against the demand across the feasible range.
 * @param {SweepRow[]} rows @param {Translate} t @param {Units} units
 */
export function sweepFigure(rows, t, units) {
  const points = rows.filter((row) => row.PD !== null);
  const demand = points.map((row) => /** @type {number} */ (row.PD));
  const x = { ...extent(demand), label: `PD [${units.power}]` };
  const lambdas = points.map((row) => finite(row.LAMBDA));
  const losslessLambdas = points.map((row) => finite(row.LAMBDA_lossless));
  const top = chart({ title: t('plot.sweepLambda'), x, y: withLegendRoom(extent([...lambdas, ...losslessLambdas]), `LAMBDA [${units.cost}]`), height: 200 });
  points.forEach((row, index) => {
    if (Number.isFinite(losslessLambdas[index])) top.area.append(mark('triangle', top.x(demand[index]), top.y(losslessLambdas[index]), { class: 'series-b', 'data-mark': 'sweep-lossless' }));
    if (Number.isFinite(lambdas[index])) top.area.append(mark('circle', top.x(demand[index]), top.y(lambdas[index]), { class: 'series-a', 'data-mark': 'sweep' }));
    if (row.limits.length > 0 && Number.isFinite(lambdas[index])) {
      top.area.append(svg('circle', { cx: top.x(demand[index]), cy: top.y(lambdas[index]), r: 7, class: 'limit-ring', 'data-mark': 'sweep-limit' }));
    }
  });
  const entries = [['series-a', t('plot.lambdaWithLosses'), 'circle'], ['series-b', t('plot.lambdaLossless'), 'triangle']];
  if (points.some((row) => row.limits.length > 0)) entries.push(['limit-ring', t('plot.limitsLeft'), 'ring']);
  legend(top.area, entries, 74, 22);
  const losses = points.map((row) => finite(row.PL));
  const bottom = chart({ title: t('plot.sweepLosses'), x, y: { ...extent(losses, { includeZero: true }), label: `PL [${units.power}]` }, height: 200 });
  points.forEach((row, index) => {
    if (Number.isFinite(losses[index])) bottom.area.append(mark('square', bottom.x(demand[index]), bottom.y(losses[index]), { class: 'series-c', 'data-mark': 'sweep-losses' }));
  });
  const both = document.createElement('div');
  both.className = 'chart-pair';
  both.append(top.element, bottom.element);
  const table = points.map((row, index) => [demand[index], losslessLambdas[index], lambdas[index], losses[index], row.ending, limitsText(row)]);
  return figure(t('plot.sweep'), both, ['PD', t('plot.lambdaLossless'), t('plot.lambdaWithLosses'), 'PL', t('plot.ending'), t('plot.limitsLeft')], table, t('plot.data'));
}

/** The plants a row leaves outside their limits, as 1:PGMAX 3:PGMIN. @param {SweepRow} row */
const limitsText = (row) => row.limits.map((left) => `${left.plant}:${left.limit}`).join(' ');

/**
 * A load curve: each plant's generation per period, stacked, and LAMBDA per
 * period; the table has every period's row.
 * @param {SweepRow[]} rows @param {Translate} t @param {Units} units
 */
export function loadCurveFigure(rows, t, units) {
  const periods = rows.map((row, index) => row.period ?? index + 1);
  const plants = rows.reduce((most, row) => Math.max(most, row.PG.length), 0);
  const totals = rows.map((row) => row.PG.map((value) => Math.max(0, finite(value) || 0)).reduce((sum, power) => sum + power, 0));
  const x = { min: 0.4, max: rows.length + 0.6, label: t('curve.period') };
  const ticks = periods.length <= 24 ? periods.map((_, index) => index + 1) : undefined;
  const top = chart({ title: t('curve.generation'), x, y: { ...extent(totals, { includeZero: true }), label: `PG [${units.power}]` }, xTicks: ticks });
  const width = Math.max(2, (top.x(1) - top.x(0)) * 0.7);
  rows.forEach((row, index) => {
    const group = svg('g', { 'data-mark': 'curve-period', 'data-period': periods[index] });
    let base = 0;
    row.PG.forEach((value, plant) => {
      const power = Math.max(0, finite(value) || 0);
      if (power === 0) return;
      group.append(svg('rect', { x: top.x(index + 1) - width / 2, width, y: top.y(base + power), height: Math.max(0.5, top.y(base) - top.y(base + power)), class: `stack stack-${plant}` }));
      base += power;
    });
    if (row.limits.length > 0) group.append(svg('text', { x: top.x(index + 1), y: top.y(base) - 3, 'text-anchor': 'middle', class: 'limit-flag' }, '!'));
    top.area.append(group);
  });
  // Up to eight plants: the key is a list beside the charts, not inside one.
  const key = document.createElement('ul');
  key.className = 'swatches';
  key.setAttribute('aria-hidden', 'true');
  for (let plant = 0; plant < plants; ++plant) {
    const item = document.createElement('li');
    item.append(Object.assign(document.createElement('span'), { className: `swatch stack-${plant}` }), `${t('plot.plant')} ${plant + 1}`);
    key.append(item);
  }
  const lambdas = rows.map((row) => finite(row.LAMBDA));
  const bottom = chart({ title: t('curve.lambda'), x, y: { ...extent(lambdas), label: `LAMBDA [${units.cost}]` }, height: 200, xTicks: ticks });
  /** @type {[number, number][]} */
  const points = [];
  rows.forEach((_, index) => {
    if (!Number.isFinite(lambdas[index])) return;
    points.push([bottom.x(index + 1), bottom.y(lambdas[index])]);
    bottom.area.append(mark('circle', bottom.x(index + 1), bottom.y(lambdas[index]), { class: 'series-a', 'data-mark': 'curve-lambda' }));
  });
  if (points.length > 1) bottom.area.prepend(polyline(points, { class: 'series-a' }));
  const both = document.createElement('div');
  both.className = 'chart-pair curve-charts';
  both.append(key, top.element, bottom.element);
  const headers = [t('curve.period'), 'PD', 'LAMBDA', 'PL', ...Array.from({ length: plants }, (_, plant) => `PG${plant + 1}`), t('curve.cost'), t('plot.ending'), t('plot.limitsLeft')];
  const table = rows.map((row, index) => [periods[index], finite(row.PD), finite(row.LAMBDA), finite(row.PL), ...row.PG.map(finite), finite(row.total_cost), row.ending, limitsText(row)]);
  return figure(t('curve.figure'), both, headers, table, t('plot.data'));
}
