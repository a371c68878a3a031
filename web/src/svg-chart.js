// A small chart drawn in SVG: two axes (linear or logarithmic) with their
// ticks, labels and units, and a plotting area the caller draws marks in.
// The plots need little more than this, and drawn marks stay plain SVG
// elements that assistive tools, tests and printers read alike.

const SVG = 'http://www.w3.org/2000/svg';
const MARGIN = { right: 16, top: 12, bottom: 44 };
/** The tick labels' font size and, generously, the width of one of their characters. */
const TICK_FONT = 11;
const TICK_CHARACTER = 0.66 * TICK_FONT;
/** The least room between two tick labels. */
const TICK_GAP = 6;
/** The room left of the tick labels: the rotated axis label and a space. */
const AXIS_LABEL_ROOM = 28;

/** A window this narrow draws its charts narrower, so that their text stays legible. */
export const NARROW_WINDOW = '(max-width: 640px)';

/** The width a chart is drawn at: on a narrow window about the width it is shown at. */
export function chartWidth() {
  return window.matchMedia(NARROW_WINDOW).matches ? 340 : 460;
}

/**
 * @param {string} name @param {Record<string, string | number>} [attributes] @param {string} [text]
 * @returns {SVGElement}
 */
export function svg(name, attributes = {}, text) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return /** @type {SVGElement} */ (element);
}

/**
 * `integer`: the axis counts (iterations, periods), its ticks are whole numbers.
 * @typedef {{ min: number, max: number, log?: boolean, integer?: boolean, label: string }} Axis
 * @typedef {{ element: SVGSVGElement, area: SVGElement, x: (value: number) => number,
 *             y: (value: number) => number, width: number, height: number,
 *             frame: { left: number, right: number, top: number, bottom: number } }} Chart
 */

/**
 * An empty chart with its axes; `title` is its accessible name. Tick labels
 * that would touch are thinned out (every tick keeps its mark), and the left
 * margin takes the widest label, so that no two texts overlap.
 * @param {{ title: string, x: Axis, y: Axis, width?: number, height?: number, xTicks?: number[] }} options
 * @returns {Chart}
 */
export function chart({ title, x, y, width = chartWidth(), height = 260, xTicks }) {
  const element = /** @type {SVGSVGElement} */ (svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', class: 'chart' }));
  element.setAttribute('aria-label', title);
  element.append(svg('title', {}, title));
  const yTicks = ticks(y);
  const left = AXIS_LABEL_ROOM + Math.max(3, ...yTicks.map((tick) => tickText(tick).length)) * TICK_CHARACTER + 8;
  const inner = { left, right: width - MARGIN.right, top: MARGIN.top, bottom: height - MARGIN.bottom };
  const xScale = scale(x, inner.left, inner.right);
  const yScale = scale(y, inner.bottom, inner.top);
  const axes = svg('g', { class: 'axes' });
  axes.append(svg('rect', { x: inner.left, y: inner.top, width: inner.right - inner.left, height: inner.bottom - inner.top, class: 'frame' }));
  const xValues = xTicks ?? ticks(x);
  const widest = Math.max(...xValues.map((tick) => tickText(tick).length)) * TICK_CHARACTER;
  const xLabelled = labelled(xValues, xScale, widest + TICK_GAP);
  for (const tick of xValues) {
    const at = xScale(tick);
    axes.append(svg('line', { x1: at, x2: at, y1: inner.bottom, y2: inner.bottom + (xLabelled.has(tick) ? 5 : 3) }));
    if (xLabelled.has(tick)) axes.append(svg('text', { x: at, y: inner.bottom + 17, 'text-anchor': 'middle', class: 'tick', 'data-axis': 'x' }, tickText(tick)));
  }
  const yLabelled = labelled(yTicks, yScale, TICK_FONT + TICK_GAP);
  for (const tick of yTicks) {
    const at = yScale(tick);
    axes.append(svg('line', { x1: inner.left - 5, x2: inner.right, y1: at, y2: at, class: 'grid' }));
    if (yLabelled.has(tick)) axes.append(svg('text', { x: inner.left - 8, y: at + 4, 'text-anchor': 'end', class: 'tick', 'data-axis': 'y' }, tickText(tick)));
  }
  axes.append(svg('text', { x: (inner.left + inner.right) / 2, y: height - 6, 'text-anchor': 'middle', class: 'axis-label' }, x.label));
  const middle = (inner.top + inner.bottom) / 2;
  axes.append(svg('text', { x: 14, y: middle, transform: `rotate(-90 14 ${middle})`, 'text-anchor': 'middle', class: 'axis-label' }, y.label));
  const area = svg('g', { class: 'marks' });
  element.append(axes, area);
  return { element, area, x: xScale, y: yScale, width, height, frame: inner };
}

/**
 * The ticks that get a label: every one when there is room, else every
 * second, fifth, tenth… (a count by ones keeps the multiples: 5, 10, 15).
 * @param {number[]} values @param {(value: number) => number} at @param {number} room
 */
function labelled(values, at, room) {
  if (values.length < 2) return new Set(values);
  const spacing = Math.abs(at(values[1]) - at(values[0]));
  const needed = Math.ceil(room / spacing);
  const every = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000].find((step) => step >= needed) ?? needed;
  const counting = values.every(Number.isInteger) && values[1] - values[0] === 1;
  const kept = values.filter((value, index) => (counting ? value % every === 0 : index % every === 0));
  return new Set(kept.length >= 2 || every === 1 ? kept : values.filter((_, index) => index % every === 0));
}

/** @param {Axis} axis @param {number} from @param {number} to @returns {(value: number) => number} */
function scale(axis, from, to) {
  const [low, high] = axis.log ? [Math.log10(axis.min), Math.log10(axis.max)] : [axis.min, axis.max];
  const span = high - low || 1;
  return (value) => from + (((axis.log ? Math.log10(value) : value) - low) / span) * (to - from);
}

/** Round tick values across an axis: powers of ten on a log axis, whole numbers on a counting one. @param {Axis} axis */
export function ticks(axis) {
  if (axis.log) {
    const values = [];
    for (let power = Math.ceil(Math.log10(axis.min)); power <= Math.floor(Math.log10(axis.max)); ++power) values.push(10 ** power);
    return values;
  }
  const raw = (axis.max - axis.min) / 5 || 1;
  const magnitude = 10 ** Math.floor(Math.log10(raw));
  const round = [1, 2, 5, 10].map((factor) => factor * magnitude).find((candidate) => candidate >= raw) ?? raw;
  const step = axis.integer ? Math.max(1, Math.round(round)) : round;
  const values = [];
  for (let value = Math.ceil(axis.min / step) * step; value <= axis.max + step * 1e-9; value += step) {
    values.push(Number(value.toPrecision(12)));
  }
  return values;
}

/** @param {number} value */
function tickText(value) {
  if (value !== 0 && (Math.abs(value) >= 1e5 || Math.abs(value) < 1e-3)) return value.toExponential(0);
  return String(Number(value.toPrecision(6)));
}

/**
 * The range of some values, widened a little so that marks stay inside the
 * frame; a single value gets a range around it. Null when there is no
 * finite value to draw.
 * @param {number[]} values @param {{ includeZero?: boolean }} [options]
 */
export function extent(values, { includeZero = false } = {}) {
  const finite = values.filter(Number.isFinite);
  if (finite.length === 0) return null;
  if (includeZero) finite.push(0);
  // Folded, not spread: a table may hold many thousands of values.
  let min = finite.reduce((low, value) => Math.min(low, value), Infinity);
  let max = finite.reduce((high, value) => Math.max(high, value), -Infinity);
  if (min === max) [min, max] = [min - (Math.abs(min) || 1) / 2, max + (Math.abs(max) || 1) / 2];
  const pad = (max - min) * 0.06;
  return { min: includeZero && min >= 0 ? min : min - pad, max: max + pad };
}

/** A log axis range of positive values, whole decades; null when there is none. @param {number[]} values */
export function logExtent(values) {
  const positive = values.filter((value) => Number.isFinite(value) && value > 0);
  if (positive.length === 0) return null;
  const low = positive.reduce((least, value) => Math.min(least, value), Infinity);
  const high = positive.reduce((most, value) => Math.max(most, value), -Infinity);
  return { min: 10 ** Math.floor(Math.log10(low)), max: 10 ** Math.ceil(Math.log10(high) + 1e-12) };
}

/**
 * The shapes of marks, one per series of a plot with up to eight, so that
 * series differ by shape as well as by colour.
 * @typedef {'circle' | 'square' | 'triangle' | 'diamond' | 'triangle-down' | 'plus' | 'cross' | 'hexagon'} Shape
 */
/** @type {Shape[]} */
export const SHAPES = ['circle', 'square', 'triangle', 'diamond', 'triangle-down', 'plus', 'cross', 'hexagon'];

/**
 * A mark at a point, of one of the shapes.
 * @param {Shape} shape @param {number} x @param {number} y
 * @param {Record<string, string | number>} attributes
 */
export function mark(shape, x, y, attributes) {
  const at = { 'data-shape': shape, ...attributes };
  if (shape === 'circle') return svg('circle', { cx: x, cy: y, r: 3.5, ...at });
  if (shape === 'square') return svg('rect', { x: x - 3.5, y: y - 3.5, width: 7, height: 7, ...at });
  const outline = {
    triangle: [[0, -4.5], [4.5, 3.5], [-4.5, 3.5]],
    'triangle-down': [[0, 4.5], [4.5, -3.5], [-4.5, -3.5]],
    diamond: [[0, -4.5], [4.5, 0], [0, 4.5], [-4.5, 0]],
    hexagon: [[0, -4.5], [3.9, -2.25], [3.9, 2.25], [0, 4.5], [-3.9, 2.25], [-3.9, -2.25]],
    plus: [[-1.5, -4.5], [1.5, -4.5], [1.5, -1.5], [4.5, -1.5], [4.5, 1.5], [1.5, 1.5], [1.5, 4.5], [-1.5, 4.5], [-1.5, 1.5], [-4.5, 1.5], [-4.5, -1.5], [-1.5, -1.5]],
    cross: [[-4, -2], [-2, -4], [0, -2], [2, -4], [4, -2], [2, 0], [4, 2], [2, 4], [0, 2], [-2, 4], [-4, 2], [-2, 0]],
  }[shape];
  return svg('path', { d: `M${outline.map(([dx, dy]) => `${x + dx},${y + dy}`).join('L')}Z`, ...at });
}

/** A line through points. @param {[number, number][]} points */
export function polyline(points, attributes = {}) {
  return svg('polyline', { points: points.map(([x, y]) => `${x},${y}`).join(' '), fill: 'none', ...attributes });
}

/**
 * The stretches of a series between its missing points: a line is drawn
 * through each stretch and never across a point without a value.
 * @template T @param {T[]} items @param {(item: T, index: number) => [number, number] | null} point
 * @returns {[number, number][][]}
 */
export function stretches(items, point) {
  /** @type {[number, number][][]} */
  const runs = [[]];
  items.forEach((item, index) => {
    const at = point(item, index);
    if (at) runs[runs.length - 1].push(at);
    else if (runs[runs.length - 1].length > 0) runs.push([]);
  });
  return runs.filter((run) => run.length > 0);
}
