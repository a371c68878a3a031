// The four plots of a run, each an SVG chart with a caption and its data as
// a table for those who cannot see it. Series differ by shape and line
// pattern as well as by colour (a palette that people who do not tell red
// from green still tell apart), so they read in black and white too.
import { chart, svg, mark, polyline, stretches, extent, logExtent, SHAPES } from './svg-chart.js';
import { scrollBox } from './scroll-box.js';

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

/** @param {number | null | undefined} value */
const finite = (value) => (typeof value === 'number' && Number.isFinite(value) ? value : NaN);

/** @param {number} value */
const shown = (value) => (Number.isFinite(value) ? String(Number(value.toPrecision(8))) : '—');

/**
 * The style of the plant at an index (0 to 7): a colour, a line pattern and
 * a mark shape of its own (the style sheet holds the colours and patterns).
 * @param {number} index
 */
export const plantStyle = (index) => ({ className: `plant-${index % SHAPES.length}`, shape: SHAPES[index % SHAPES.length] });

/**
 * An entry of a key: a sample drawn as the chart draws the series, and its name.
 * @typedef {{ sample: 'line' | 'bar' | 'mark' | 'ring' | 'band' | 'flag', className: string, text: string,
 *             shape?: import('./svg-chart.js').Shape, series?: string }} KeyEntry
 */

/**
 * The key of a figure: a list above its charts that names every series,
 * each beside a sample of its line, mark or fill.
 * @param {KeyEntry[]} entries
 */
function key(entries) {
  const list = document.createElement('ul');
  list.className = 'key';
  for (const entry of entries) {
    const item = document.createElement('li');
    if (entry.series) item.dataset.series = entry.series;
    const sample = /** @type {SVGSVGElement} */ (svg('svg', { viewBox: '0 0 28 14', width: 28, height: 14, class: 'chart key-sample', 'aria-hidden': 'true' }));
    if (entry.sample === 'line') sample.append(svg('line', { x1: 1, x2: 27, y1: 7, y2: 7, class: entry.className }));
    if (entry.sample === 'line' && entry.shape) sample.append(mark(entry.shape, 14, 7, { class: `${entry.className} point` }));
    if (entry.sample === 'mark' && entry.shape) sample.append(mark(entry.shape, 14, 7, { class: entry.className }));
    if (entry.sample === 'bar') sample.append(svg('rect', { x: 5, y: 2, width: 18, height: 10, class: entry.className }));
    if (entry.sample === 'band') sample.append(svg('rect', { x: 2, y: 1, width: 24, height: 12, class: entry.className }));
    if (entry.sample === 'ring') sample.append(svg('circle', { cx: 14, cy: 7, r: 6, class: entry.className }));
    if (entry.sample === 'flag') sample.append(svg('text', { x: 14, y: 12, 'text-anchor': 'middle', class: entry.className }, '!'));
    item.append(sample, Object.assign(document.createElement('span'), { textContent: entry.text }));
    list.append(item);
  }
  return list;
}

/**
 * What stands in for a chart that has nothing to draw: a sentence saying so
 * and why, not an empty frame.
 * @param {string} text
 */
function note(text) {
  const paragraph = Object.assign(document.createElement('p'), { className: 'plot-note', textContent: text });
  paragraph.dataset.mark = 'empty-plot';
  return paragraph;
}

/**
 * A figure: the chart, its caption, its key and the same data as a table.
 * @param {string} caption @param {Element} drawing @param {string[]} headers @param {(string | number)[][]} rows
 * @param {Translate} t @param {HTMLElement | null} [legend]
 */
function figure(caption, drawing, headers, rows, t, legend = null) {
  const element = document.createElement('figure');
  const title = document.createElement('figcaption');
  title.textContent = caption;
  const details = document.createElement('details');
  const summary = document.createElement('summary');
  summary.textContent = t('plot.data');
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  for (const header of headers) head.append(Object.assign(document.createElement('th'), { textContent: header, scope: 'col' }));
  const body = table.createTBody();
  for (const row of rows) {
    const line = body.insertRow();
    for (const cell of row) line.insertCell().textContent = typeof cell === 'number' ? shown(cell) : cell;
  }
  details.append(summary, scrollBox(table, `${t('plot.data')}: ${caption}`));
  element.append(title, ...(legend ? [legend] : []), drawing, details);
  return element;
}

/** Two charts, or a chart and the note that stands for the other, one above the other. @param {Element[]} parts */
function pair(...parts) {
  const both = document.createElement('div');
  both.className = 'chart-pair';
  both.append(...parts);
  return both;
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
  const range = extent(values, { includeZero: true }) ?? { min: 0, max: 1 };
  const drawing = chart({
    title: t('plot.generation'),
    x: { min: 0.4, max: plants.length + 0.6, label: t('plot.plant') },
    y: { ...range, label: `${t('plot.power')} [${units.power}]` },
    xTicks: plants.map((_, index) => index + 1),
  });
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
  const legend = key([
    { sample: 'band', className: 'band', text: t('plot.limits') },
    { sample: 'bar', className: 'bar lossless', text: t('plot.lossless') },
    { sample: 'bar', className: 'bar with-losses', text: t('plot.withLosses') },
  ]);
  const rows = plants.map((plant, index) => [plant.plant, plant.PGMIN, plant.PGMAX, finite(lossless[index]), finite(final[index])]);
  return figure(t('plot.generation'), drawing.element, [t('plot.plant'), 'PGMIN', 'PGMAX', t('plot.lossless'), t('plot.withLosses')], rows, t, legend);
}

/**
 * LAMBDA at each iteration, and the power balance's magnitude on a log scale.
 * @param {ResultsRecord} record @param {Translate} t @param {Units} units
 */
export function iterationFigure(record, t, units) {
  const kept = record.iterations?.kept ?? [];
  const xAxis = { .../** @type {{ min: number, max: number }} */ (extent(kept.map((step) => step.ITER))), integer: true, label: t('plot.iteration') };
  const lambdas = kept.map((step) => finite(step.LAMBDA));
  const balances = kept.map((step) => Math.abs(finite(step.BAL)));
  // Where iterations were left out of the record, the line is broken and
  // the gap is marked on both charts.
  const leftOut = (/** @type {number} */ index) => index > 0 && kept[index].ITER > kept[index - 1].ITER + 1;
  const gaps = kept.flatMap((step, index) => (leftOut(index) ? [[kept[index - 1].ITER, step.ITER]] : []));
  /** @param {import('./svg-chart.js').Chart} drawing */
  const markGaps = (drawing) => {
    for (const [from, to] of gaps) {
      const [left, right] = [drawing.x(from), drawing.x(to)];
      const group = svg('g', { 'data-mark': 'gap', class: 'gap' });
      group.append(svg('rect', { x: left + 2, width: Math.max(1, right - left - 4), y: drawing.frame.top, height: drawing.frame.bottom - drawing.frame.top }));
      group.append(svg('text', { x: (left + right) / 2, y: drawing.frame.top + 12, 'text-anchor': 'middle' }, t('plot.gap', { count: gaps.length === 1 ? record.iterations?.omitted ?? to - from - 1 : to - from - 1 })));
      drawing.area.prepend(group);
    }
  };
  const lambdaRange = extent(lambdas);
  /** @type {Element} */
  let top = note(t('plot.nothing', { what: t('plot.lambdaByIteration') }));
  if (lambdaRange) {
    const drawing = chart({ title: t('plot.lambdaByIteration'), x: xAxis, y: { ...lambdaRange, label: `LAMBDA [${units.cost}]` }, height: 200 });
    // A stretch ends where the record leaves iterations out (the null).
    const steps = kept.flatMap((step, index) => (leftOut(index) ? [null, step] : [step]));
    for (const run of stretches(steps, (step) => (step && Number.isFinite(finite(step.LAMBDA)) ? [drawing.x(step.ITER), drawing.y(finite(step.LAMBDA))] : null))) {
      if (run.length > 1) drawing.area.append(polyline(run, { class: 'series-a' }));
    }
    kept.forEach((step, index) => {
      if (Number.isFinite(lambdas[index])) drawing.area.append(mark('circle', drawing.x(step.ITER), drawing.y(lambdas[index]), { class: 'series-a', 'data-mark': 'iteration' }));
    });
    markGaps(drawing);
    top = drawing.element;
  }
  const balanceRange = logExtent(balances);
  /** @type {Element} */
  let bottom = note(t('plot.nothing', { what: t('plot.balanceByIteration') }));
  if (balanceRange) {
    const drawing = chart({ title: t('plot.balanceByIteration'), x: xAxis, y: { ...balanceRange, log: true, label: `|BAL| [${units.power}]` }, height: 200 });
    kept.forEach((step, index) => {
      if (balances[index] > 0) drawing.area.append(mark('square', drawing.x(step.ITER), drawing.y(balances[index]), { class: 'series-b', 'data-mark': 'balance' }));
    });
    markGaps(drawing);
    bottom = drawing.element;
  }
  const rows = kept.map((step, index) => [step.ITER, lambdas[index], finite(step.BAL)]);
  const omitted = record.iterations?.omitted ? ` (${t('plot.omitted', { count: record.iterations.omitted })})` : '';
  return figure(t('plot.iterations') + omitted, pair(top, bottom), ['ITER', 'LAMBDA', 'BAL'], rows, t);
}

/**
 * Each plant's incremental cost dF/dPG = 2·A·PG + B over its range, with
 * LAMBDA without and with losses as horizontal lines. Each plant has its
 * colour, line pattern and mark (at both ends of its range), and the key
 * names every plant.
 * @param {ResultsRecord} record @param {Translate} t @param {Units} units
 */
export function incrementalCostFigure(record, t, units) {
  const plants = record.input?.plants ?? [];
  const cost = (/** @type {import('./results.js').PlantInput} */ plant, /** @type {number} */ power) => 2 * plant.A * power + plant.B;
  const lambdas = [finite(record.lossless?.LAMBDA), finite(record.final?.LAMBDA)];
  const x = { .../** @type {{ min: number, max: number }} */ (extent(plants.flatMap((plant) => [plant.PGMIN, plant.PGMAX]))), label: `PG [${units.power}]` };
  const y = { .../** @type {{ min: number, max: number }} */ (extent([...plants.flatMap((plant) => [cost(plant, plant.PGMIN), cost(plant, plant.PGMAX)]), ...lambdas])), label: `dF/dPG [${units.cost}]` };
  const drawing = chart({ title: t('plot.incrementalCost'), x, y });
  /** @type {KeyEntry[]} */
  const entries = [];
  // By plant number, so that the key reads 1 to N whatever the file's order.
  const order = plants.map((plant, index) => ({ plant, index })).sort((a, b) => a.plant.plant - b.plant.plant);
  order.forEach(({ plant }, rank) => {
    const style = plantStyle(rank);
    const group = svg('g', { 'data-mark': 'plant-cost', 'data-plant': plant.plant, 'data-series': style.className });
    const [x1, y1, x2, y2] = [drawing.x(plant.PGMIN), drawing.y(cost(plant, plant.PGMIN)), drawing.x(plant.PGMAX), drawing.y(cost(plant, plant.PGMAX))];
    group.append(svg('line', { x1, y1, x2, y2, class: `plant-line ${style.className}` }));
    for (const [at, height] of [[x1, y1], [x2, y2]]) group.append(mark(style.shape, at, height, { class: `plant-point ${style.className}` }));
    drawing.area.append(group);
    entries.push({ sample: 'line', className: `plant-line ${style.className}`, shape: style.shape, text: `${t('plot.plant')} ${plant.plant}`, series: style.className });
  });
  const [lossless, withLosses] = lambdas;
  if (Number.isFinite(lossless)) {
    drawing.area.append(svg('line', { x1: drawing.x(x.min), x2: drawing.x(x.max), y1: drawing.y(lossless), y2: drawing.y(lossless), class: 'lambda lossless' }));
    entries.push({ sample: 'line', className: 'lambda lossless', text: t('plot.lambdaLossless') });
  }
  if (Number.isFinite(withLosses)) {
    drawing.area.append(svg('line', { x1: drawing.x(x.min), x2: drawing.x(x.max), y1: drawing.y(withLosses), y2: drawing.y(withLosses), class: 'lambda with-losses' }));
    entries.push({ sample: 'line', className: 'lambda with-losses', text: t('plot.lambdaWithLosses') });
  }
  const rows = order.map(({ plant }) => [plant.plant, plant.PGMIN, cost(plant, plant.PGMIN), plant.PGMAX, cost(plant, plant.PGMAX)]);
  return figure(t('plot.incrementalCost'), drawing.element, [t('plot.plant'), 'PGMIN', 'dF/dPG (PGMIN)', 'PGMAX', 'dF/dPG (PGMAX)'], rows, t, key(entries));
}

/**
 * LAMBDA and the losses against the demand across the feasible range. A
 * case without network has no losses to draw: a note says so.
 * @param {SweepRow[]} rows @param {Translate} t @param {Units} units
 */
export function sweepFigure(rows, t, units) {
  const points = rows.filter((row) => row.PD !== null);
  const demand = points.map((row) => /** @type {number} */ (row.PD));
  const x = { .../** @type {{ min: number, max: number }} */ (extent(demand)), label: `PD [${units.power}]` };
  const lambdas = points.map((row) => finite(row.LAMBDA));
  const losslessLambdas = points.map((row) => finite(row.LAMBDA_lossless));
  const lambdaRange = extent([...lambdas, ...losslessLambdas]);
  /** @type {Element} */
  let top = note(t('plot.nothing', { what: t('plot.sweepLambda') }));
  if (lambdaRange) {
    const drawing = chart({ title: t('plot.sweepLambda'), x, y: { ...lambdaRange, label: `LAMBDA [${units.cost}]` }, height: 200 });
    points.forEach((row, index) => {
      if (Number.isFinite(losslessLambdas[index])) drawing.area.append(mark('triangle', drawing.x(demand[index]), drawing.y(losslessLambdas[index]), { class: 'series-b', 'data-mark': 'sweep-lossless' }));
      if (Number.isFinite(lambdas[index])) drawing.area.append(mark('circle', drawing.x(demand[index]), drawing.y(lambdas[index]), { class: 'series-a', 'data-mark': 'sweep' }));
      if (row.limits.length > 0 && Number.isFinite(lambdas[index])) {
        drawing.area.append(svg('circle', { cx: drawing.x(demand[index]), cy: drawing.y(lambdas[index]), r: 7, class: 'limit-ring', 'data-mark': 'sweep-limit' }));
      }
    });
    top = drawing.element;
  }
  /** @type {KeyEntry[]} */
  const entries = [
    { sample: 'mark', className: 'series-a', shape: 'circle', text: t('plot.lambdaWithLosses') },
    { sample: 'mark', className: 'series-b', shape: 'triangle', text: t('plot.lambdaLossless') },
  ];
  if (points.some((row) => row.limits.length > 0)) entries.push({ sample: 'ring', className: 'limit-ring', text: t('plot.limitsLeft') });
  const losses = points.map((row) => finite(row.PL));
  const lossRange = extent(losses, { includeZero: true });
  /** @type {Element} */
  let bottom = note(points.length > 0 && points.every((row) => row.ending === 'no_network') ? t('plot.noNetwork') : t('plot.nothing', { what: t('plot.sweepLosses') }));
  if (lossRange) {
    const drawing = chart({ title: t('plot.sweepLosses'), x, y: { ...lossRange, label: `PL [${units.power}]` }, height: 200 });
    points.forEach((row, index) => {
      if (Number.isFinite(losses[index])) drawing.area.append(mark('square', drawing.x(demand[index]), drawing.y(losses[index]), { class: 'series-c', 'data-mark': 'sweep-losses' }));
    });
    bottom = drawing.element;
    entries.push({ sample: 'mark', className: 'series-c', shape: 'square', text: t('plot.losses') });
  }
  const table = points.map((row, index) => [demand[index], losslessLambdas[index], lambdas[index], losses[index], endingWords(row, t), limitsText(row, t)]);
  return figure(t('plot.sweep'), pair(top, bottom), ['PD', t('plot.lambdaLossless'), t('plot.lambdaWithLosses'), 'PL', t('plot.ending'), t('plot.limitsLeft')], table, t, key(entries));
}

/** How a row ended, in words. @param {SweepRow} row @param {Translate} t */
const endingWords = (row, t) => t(`ending.${row.ending}`);

/** The plants a row leaves outside their limits, in words: plant 1 above PGMAX. @param {SweepRow} row @param {Translate} t */
const limitsText = (row, t) => row.limits.map((left) => t(left.limit === 'PGMIN' ? 'plot.leftBelow' : 'plot.leftAbove', { plant: left.plant, limit: left.limit })).join('; ');

/**
 * A load curve: each plant's generation per period, stacked, and LAMBDA per
 * period; a period without a result is marked on both charts, and the
 * LAMBDA line is not drawn across it. The table has every period's row.
 * @param {SweepRow[]} rows @param {Translate} t @param {Units} units
 */
export function loadCurveFigure(rows, t, units) {
  const periods = rows.map((row, index) => row.period ?? index + 1);
  const plants = rows.reduce((most, row) => Math.max(most, row.PG.length), 0);
  const totals = rows.map((row) => row.PG.map((value) => Math.max(0, finite(value) || 0)).reduce((sum, power) => sum + power, 0));
  const lambdas = rows.map((row) => finite(row.LAMBDA));
  const noGeneration = rows.map((row) => !row.PG.some((value) => Number.isFinite(finite(value))));
  const noLambda = lambdas.map((lambda) => !Number.isFinite(lambda));
  const x = { min: 0.4, max: rows.length + 0.6, integer: true, label: t('curve.period') };
  const ticks = periods.length <= 24 ? periods.map((_, index) => index + 1) : undefined;
  /** @param {import('./svg-chart.js').Chart} drawing @param {boolean[]} missing */
  const markMissing = (drawing, missing) => {
    const step = drawing.x(1) - drawing.x(0);
    missing.forEach((none, index) => {
      if (!none) return;
      drawing.area.prepend(svg('rect', {
        x: drawing.x(index + 1) - step / 2, width: step, y: drawing.frame.top, height: drawing.frame.bottom - drawing.frame.top,
        class: 'no-result', 'data-mark': 'curve-missing', 'data-period': periods[index],
      }));
    });
  };
  const top = chart({ title: t('curve.generation'), x, y: { .../** @type {{ min: number, max: number }} */ (extent(totals, { includeZero: true })), label: `PG [${units.power}]` }, xTicks: ticks });
  const width = Math.max(2, (top.x(1) - top.x(0)) * 0.7);
  rows.forEach((row, index) => {
    const group = svg('g', { 'data-mark': 'curve-period', 'data-period': periods[index] });
    let base = 0;
    row.PG.forEach((value, plant) => {
      const power = Math.max(0, finite(value) || 0);
      if (power === 0) return;
      group.append(svg('rect', { x: top.x(index + 1) - width / 2, width, y: top.y(base + power), height: Math.max(0.5, top.y(base) - top.y(base + power)), class: `stack ${plantStyle(plant).className}` }));
      base += power;
    });
    if (row.limits.length > 0) group.append(svg('text', { x: top.x(index + 1), y: top.y(base) - 3, 'text-anchor': 'middle', class: 'limit-flag' }, '!'));
    top.area.append(group);
  });
  markMissing(top, noGeneration);
  const lambdaRange = extent(lambdas);
  /** @type {Element} */
  let bottom = note(t('plot.nothing', { what: t('curve.lambda') }));
  if (lambdaRange) {
    const drawing = chart({ title: t('curve.lambda'), x, y: { ...lambdaRange, label: `LAMBDA [${units.cost}]` }, height: 200, xTicks: ticks });
    for (const run of stretches(rows, (_, index) => (Number.isFinite(lambdas[index]) ? [drawing.x(index + 1), drawing.y(lambdas[index])] : null))) {
      if (run.length > 1) drawing.area.append(polyline(run, { class: 'series-a', 'data-mark': 'curve-line' }));
    }
    rows.forEach((_, index) => {
      if (Number.isFinite(lambdas[index])) drawing.area.append(mark('circle', drawing.x(index + 1), drawing.y(lambdas[index]), { class: 'series-a', 'data-mark': 'curve-lambda' }));
    });
    markMissing(drawing, noLambda);
    bottom = drawing.element;
  }
  /** @type {KeyEntry[]} */
  const entries = Array.from({ length: plants }, (_, plant) => ({ sample: /** @type {const} */ ('bar'), className: `stack ${plantStyle(plant).className}`, text: `${t('plot.plant')} ${plant + 1}`, series: plantStyle(plant).className }));
  if (rows.some((row) => row.limits.length > 0)) entries.push({ sample: 'flag', className: 'limit-flag', text: t('plot.limitsLeft') });
  if (noLambda.some(Boolean)) entries.push({ sample: 'band', className: 'no-result', text: t('curve.noResult') });
  const both = pair(top.element, bottom);
  both.classList.add('curve-charts');
  const headers = [t('curve.period'), 'PD', 'LAMBDA', 'PL', ...Array.from({ length: plants }, (_, plant) => `PG${plant + 1}`), t('curve.cost'), t('plot.ending'), t('plot.limitsLeft')];
  const table = rows.map((row, index) => [periods[index], finite(row.PD), finite(row.LAMBDA), finite(row.PL), ...row.PG.map(finite), finite(row.total_cost), endingWords(row, t), limitsText(row, t)]);
  return figure(t('curve.figure'), both, headers, table, t, key(entries));
}
