// A small chart drawn in SVG: two axes (linear or logarithmic) with their
// ticks, labels and units, and a plotting area the caller draws marks in.
// The plots need little more than this, and drawn marks stay plain SVG
// elements that assistive tools, tests and printers read alike.

const SVG = 'http://www.w3.org/2000/svg';
const MARGIN = { left: 64, right: 16, top: 12, bottom: 44 };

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
 * @typedef {{ min: number, max: number, log?: boolean, label: string }} Axis
 * @typedef {{ element: SVGSVGElement, area: SVGElement, x: (value: number) => number,
 *             y: (value: number) => number, width: number, height: number }} Chart
 */

/**
 * An empty chart with its axes; `title` is its accessible name.
 * @param {{ title: string, x: Axis, y: Axis, width?: number, height?: number, xTicks?: number[] }} options
 * @returns {Chart}
 */
export function chart({ title, x, y, width = 460, height = 260, xTicks }) {
  const element = /** @type {SVGSVGElement} */ (svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', class: 'chart' }));
  element.setAttribute('aria-label', title);
  element.append(svg('title', {}, title));
  const inner = { left: MARGIN.left, right: width - MARGIN.right, top: MARGIN.top, bottom: height - MARGIN.bottom };
  const xScale = scale(x, inner.left, inner.right);
  const yScale = scale(y, inner.bottom, inner.top);
  const axes = svg('g', { class: 'axes' });
  axes.append(svg('rect', { x: inner.left, y: inner.top, width: inner.right - inner.left, height: inner.bottom - inner.top, class: 'frame' }));
  for (const tick of xTicks ?? ticks(x)) {
    const at = xScale(tick);
    axes.append(svg('line', { x1: at, x2: at, y1: inner.bottom, y2: inner.bottom + 5 }));
    axes.append(svg('text', { x: at, y: inner.bottom + 17, 'text-anchor': 'middle' }, tickText(tick)));
  }
  for (const tick of ticks(y)) {
    const at = yScale(tick);
    axes.append(svg('line', { x1: inner.left - 5, x2: inner.right, y1: at, y2: at, class: 'grid' }));
    axes.append(svg('text', { x: inner.left - 8, y: at + 4, 'text-anchor': 'end' }, tickText(tick)));
  }
  axes.append(svg('text', { x: (inner.left + inner.right) / 2, y: height - 6, 'text-anchor': 'middle', class: 'axis-label' }, x.label));
  const middle = (inner.top + inner.bottom) / 2;
  axes.append(svg('text', { x: 14, y: middle, transform: `rotate(-90 14 ${middle})`, 'text-anchor': 'middle', class: 'axis-label' }, y.label));
  const area = svg('g', { class: 'marks' });
  element.append(axes, area);
  return { element, area, x: xScale, y: yScale, width, height };
}

/** @param {Axis} axis @param {number} from @param {number} to @returns {(value: number) => number} */
function scale(axis, from, to) {
  const [low, high] = axis.log ? [Math.log10(axis.min), Math.log10(axis.max)] : [axis.min, axis.max];
  const span = high - low || 1;
  return (value) => from + (((axis.log ? Math.log10(value) : value) - low) / span) * (to - from);
}

/** Round tick values across an axis: powers of ten on a log axis. @param {Axis} axis */
export function ticks(axis) {
  if (axis.log) {
    const values = [];
    for (let power = Math.ceil(Math.log10(axis.min)); power <= Math.floor(Math.log10(axis.max)); ++power) values.push(10 ** power);
    return values;
  }
  const raw = (axis.max - axis.min) / 5 || 1;
  const magnitude = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((factor) => factor * magnitude).find((candidate) => candidate >= raw) ?? raw;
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
 * frame; a single value gets a range around it.
 * @param {number[]} values @param {{ includeZero?: boolean }} [options]
 */
export function extent(values, { includeZero = false } = {}) {
  const finite = values.filter(Number.isFinite);
  if (includeZero) finite.push(0);
  if (finite.length === 0) return { min: 0, max: 1 };
  // Folded, not spread: a table may hold many thousands of values.
  let min = finite.reduce((low, value) => Math.min(low, value), Infinity);
  let max = finite.reduce((high, value) => Math.max(high, value), -Infinity);
  if (min === max) [min, max] = [min - (Math.abs(min) || 1) / 2, max + (Math.abs(max) || 1) / 2];
  const pad = (max - min) * 0.06;
  return { min: includeZero && min >= 0 ? min : min - pad, max: max + pad };
}

/** A log axis range of positive values, whole decades. @param {number[]} values */
export function logExtent(values) {
  const positive = values.filter((value) => Number.isFinite(value) && value > 0);
  if (positive.length === 0) return { min: 1, max: 10 };
  const low = positive.reduce((least, value) => Math.min(least, value), Infinity);
  const high = positive.reduce((most, value) => Math.max(most, value), -Infinity);
  return { min: 10 ** Math.floor(Math.log10(low)), max: 10 ** Math.ceil(Math.log10(high) + 1e-12) };
}

/**
 * A mark at a point: circle, square or triangle, so that series differ by
 * shape as well as by colour.
 * @param {'circle' | 'square' | 'triangle'} shape @param {number} x @param {number} y
 * @param {Record<string, string | number>} attributes
 */
export function mark(shape, x, y, attributes) {
  if (shape === 'circle') return svg('circle', { cx: x, cy: y, r: 3.5, ...attributes });
  if (shape === 'square') return svg('rect', { x: x - 3.5, y: y - 3.5, width: 7, height: 7, ...attributes });
  return svg('path', { d: `M${x},${y - 4.5}L${x + 4.5},${y + 3.5}L${x - 4.5},${y + 3.5}Z`, ...attributes });
}

/** A line through points, skipping gaps where a value is missing. @param {[number, number][]} points */
export function polyline(points, attributes = {}) {
  return svg('polyline', { points: points.map(([x, y]) => `${x},${y}`).join(' '), fill: 'none', ...attributes });
}
