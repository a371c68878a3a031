// The case data file's fixed columns: what each field of the form becomes in
// its columns, and what each line of an opened file gives back to the form.
// Pure functions, no page and no program: the form, the tests and the
// checker's field lookup all use them.

/**
 * @typedef {{ name: string, kind: 'int' | 'real', width: number, decimals: number,
 *             min?: number, max?: number }} FieldLayout
 * @typedef {{ ok: true, columns: string } |
 *           { ok: false, problem: FieldProblem, layout: FieldLayout }} FieldResult
 * @typedef {'missing' | 'not_integer' | 'not_number' | 'too_wide' | 'out_of_range'} FieldProblem
 * @typedef {{ N: string, IUNIT: string, MAXITE: string, TOLE: string, PD: string }} GeneralData
 * @typedef {{ K: string, PGMIN: string, PGMAX: string, A: string, B: string, C: string }} PlantData
 * @typedef {{ titles: [string, string], general: GeneralData, plantHeading: string,
 *             plants: PlantData[], lossHeading: string, losses: string[][] }} CaseModel
 * @typedef {{ where: FieldPlace, problem: FieldProblem, layout: FieldLayout }} FieldError
 * @typedef {{ part: 'title', index: number } | { part: 'general', name: string } |
 *           { part: 'plant', row: number, name: string } |
 *           { part: 'loss', row: number, column: number } |
 *           { part: 'heading', name: 'plants' | 'losses' }} FieldPlace
 */

import { CASE_LAYOUT } from './case-layout.js';

export const MAX_PLANTS = CASE_LAYOUT.max_plants;

/**
 * The values the form accepts in a field, beyond what its columns hold.
 * @type {Record<string, { min?: number, max?: number }>}
 */
const RANGES = {
  N: { min: 1, max: MAX_PLANTS },
  IUNIT: { min: 0, max: 1 },
  MAXITE: { min: 1 },
  K: { min: 0, max: MAX_PLANTS },
};

/** @param {import('./case-layout.js').ProgramField} field @returns {FieldLayout} */
const withRange = (field) => ({ ...field, ...RANGES[field.name] });

/** The general data line: N, IUNIT, MAXITE, TOLE, PD. @type {FieldLayout[]} */
export const GENERAL_FIELDS = CASE_LAYOUT.general.map(withRange);

/** A plant line: K, PGMIN, PGMAX, A, B, C. @type {FieldLayout[]} */
export const PLANT_FIELDS = CASE_LAYOUT.plant.map(withRange);

/** One loss coefficient of a loss line. @type {FieldLayout} */
export const LOSS_FIELD = withRange(CASE_LAYOUT.loss);

export const DEFAULT_PLANT_HEADING = 'NUM.PGMIN PGMAX  COEF A  COEF B  COEF C';
export const DEFAULT_LOSS_HEADING = 'COEFICIENTES DE PERDIDAS B(I,J)';

const INTEGER_TEXT = /^[+-]?\d+$/;
const DECIMAL_TEXT = /^([+-]?)(\d*)(?:\.(\d*))?(?:[eEdD]([+-]?\d+))?$/;
const LARGEST_INTEGER = 2147483647;

/**
 * The columns of one field, right-justified to its width, or why the value
 * cannot stand there. A real always carries its decimal point, so that the
 * program never implies one; fraction digits are padded to the descriptor's
 * count when that still fits, and never rounded away.
 * @param {string} typed @param {FieldLayout} layout @returns {FieldResult}
 */
export function writeField(typed, layout) {
  const text = typed.trim();
  if (text === '') return { ok: false, problem: 'missing', layout };
  const written = layout.kind === 'int' ? integerColumns(text, layout) : realColumns(text, layout);
  if ('problem' in written) return { ok: false, problem: written.problem, layout };
  return { ok: true, columns: written.columns.padStart(layout.width, ' ') };
}

/** @typedef {{ columns: string } | { problem: FieldProblem }} Columns */

/** @param {string} text @param {FieldLayout} layout @returns {Columns} */
function integerColumns(text, layout) {
  if (!INTEGER_TEXT.test(text)) return { problem: 'not_integer' };
  const negative = text.startsWith('-');
  const digits = text.replace(/^[+-]/, '').replace(/^0+(?=\d)/, '');
  const value = Number((negative ? '-' : '') + digits);
  if (Math.abs(value) > LARGEST_INTEGER) return { problem: 'too_wide' };
  if ((layout.min !== undefined && value < layout.min) || (layout.max !== undefined && value > layout.max)) {
    return { problem: 'out_of_range' };
  }
  const columns = (negative && value !== 0 ? '-' : '') + digits;
  return columns.length > layout.width ? { problem: 'too_wide' } : { columns };
}

/** @param {string} text @param {FieldLayout} layout @returns {Columns} */
function realColumns(text, layout) {
  const parts = DECIMAL_TEXT.exec(text);
  if (!parts || (parts[2] === '' && (parts[3] ?? '') === '')) return { problem: 'not_number' };
  const sign = parts[1] === '-' ? '-' : '';
  const whole = parts[2].replace(/^0+(?=\d)/, '');
  const fraction = parts[3] ?? '';
  const exponent = parts[4] === undefined ? '' : 'E' + parts[4];
  const candidates = [
    sign + (whole || '0') + '.' + fraction.padEnd(layout.decimals, '0') + exponent,
    sign + (whole || '0') + '.' + fraction + exponent,
    sign + whole.replace(/^0$/, '') + '.' + fraction + exponent,
  ];
  const fitting = candidates.find((candidate) => candidate.length <= layout.width);
  return fitting === undefined ? { problem: 'too_wide' } : { columns: fitting };
}

/**
 * The text of a case file as the form holds it: lines end in LF (or CR LF), the
 * headings are kept as given, and a field in error is left blank in its
 * columns (and listed) so that the other fields keep their places.
 * @param {CaseModel} model @param {string} [lineEnd] what ends each line
 * @returns {{ text: string, errors: FieldError[] }}
 */
export function writeCase(model, lineEnd = '\n') {
  /** @type {FieldError[]} */
  const errors = [];
  /** @param {string} typed @param {FieldLayout} layout @param {FieldPlace} where */
  const column = (typed, layout, where) => {
    const result = writeField(typed, layout);
    if (result.ok) return result.columns;
    errors.push({ where, problem: result.problem, layout });
    return ' '.repeat(layout.width);
  };
  const general = GENERAL_FIELDS.map((layout) =>
    column(model.general[/** @type {keyof GeneralData} */ (layout.name)], layout, { part: 'general', name: layout.name }),
  ).join('');
  const plants = model.plants.map((plant, row) =>
    PLANT_FIELDS.map((layout) =>
      column(plant[/** @type {keyof PlantData} */ (layout.name)], layout, { part: 'plant', row, name: layout.name }),
    ).join(''),
  );
  const losses = model.losses.map((values, row) =>
    values.map((value, index) => column(value, LOSS_FIELD, { part: 'loss', row, column: index })).join(''),
  );
  const lines = [model.titles[0], model.titles[1], general, model.plantHeading, ...plants, model.lossHeading, ...losses];
  return { text: lines.map((line) => line + lineEnd).join(''), errors };
}

/**
 * The case of an opened file, each field as the program would take it from
 * its columns (a comma ends a field early; blanks inside a number count for
 * nothing; a real without a point gets the point its descriptor implies).
 * @param {string} text
 * @returns {CaseModel}
 */
export function readCase(text) {
  const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
  const line = (/** @type {number} */ index) => lines[index] ?? '';
  const [n, iunit, maxite, tole, pd] = takeFields(line(2), GENERAL_FIELDS);
  const count = Math.max(0, Math.min(MAX_PLANTS, Number.parseInt(n, 10) || 0));
  const plants = [];
  for (let row = 0; row < count; ++row) {
    const [K, PGMIN, PGMAX, A, B, C] = takeFields(line(4 + row), PLANT_FIELDS);
    plants.push({ K, PGMIN, PGMAX, A, B, C });
  }
  const lossFields = Array(MAX_PLANTS).fill(LOSS_FIELD);
  const losses = [];
  for (let row = 0; row < count; ++row) {
    losses.push(takeFields(line(5 + count + row), lossFields).slice(0, count));
  }
  return {
    titles: [line(0), line(1)],
    general: { N: n, IUNIT: iunit, MAXITE: maxite, TOLE: tole, PD: pd },
    plantHeading: line(3),
    plants,
    lossHeading: line(4 + count),
    losses,
  };
}

/**
 * Takes consecutive fields of a record, a comma ending a field early, and
 * gives each as the value it reads as.
 * @param {string} record @param {FieldLayout[]} layouts @returns {string[]}
 */
export function takeFields(record, layouts) {
  return fieldSpans(record, layouts).map(({ start, end }, index) => fieldValue(record.slice(start, end), layouts[index]));
}

/**
 * Where each field of a record lies: from its first character up to the
 * record's end, its width, or a comma (which is taken with it but not part
 * of the value). Positions are 0-based, end excluded.
 * @param {string} record @param {FieldLayout[]} layouts
 * @returns {{ start: number, end: number, next: number }[]}
 */
export function fieldSpans(record, layouts) {
  let position = 0;
  return layouts.map((layout) => {
    const start = Math.min(position, record.length);
    const limit = Math.min(start + layout.width, record.length);
    const comma = record.slice(start, limit).indexOf(',');
    const end = comma < 0 ? limit : start + comma;
    position = comma < 0 ? limit : end + 1;
    return { start, end, next: position };
  });
}

/**
 * What a field's characters read as, written so that the form shows the
 * same value: blanks dropped, an empty field 0, the implied point placed.
 * Text that is no plain number is given back as it stands.
 * @param {string} field @param {FieldLayout} layout @returns {string}
 */
export function fieldValue(field, layout) {
  const packed = field.replace(/ /g, '');
  if (packed === '' || packed === '+' || packed === '-') return '0';
  if (layout.kind === 'int') return packed;
  const parts = DECIMAL_TEXT.exec(packed);
  if (!parts || parts[3] !== undefined) return packed.replace(/[dD]/, 'E');
  const [, sign, digits, , exponent] = parts;
  if (exponent !== undefined) {
    return `${sign === '-' ? '-' : ''}${digits || '0'}.E${Number(exponent) - layout.decimals}`;
  }
  const padded = digits.padStart(layout.decimals + 1, '0');
  const point = padded.length - layout.decimals;
  return `${sign === '-' ? '-' : ''}${padded.slice(0, point)}.${padded.slice(point)}`;
}

/**
 * Which field of the form a line and column of the case text belong to,
 * following the fields as the program takes them from that line (a comma
 * moves the later fields to the left); null for a place outside every field.
 * @param {string[]} lines the case text's lines @param {number} line 1-based
 * @param {number} column 1-based @param {number} plants
 * @returns {FieldPlace | null}
 */
export function fieldAt(lines, line, column, plants) {
  const record = (lines[line - 1] ?? '').replace(/\r$/, '');
  if (line === 1 || line === 2) return { part: 'title', index: line - 1 };
  if (line === 3) {
    const layout = layoutAtColumn(record, GENERAL_FIELDS, column);
    return layout ? { part: 'general', name: layout.name } : null;
  }
  if (line === 4) return { part: 'heading', name: 'plants' };
  if (line <= 4 + plants) {
    const layout = layoutAtColumn(record, PLANT_FIELDS, column);
    return layout ? { part: 'plant', row: line - 5, name: layout.name } : null;
  }
  if (line === 5 + plants) return { part: 'heading', name: 'losses' };
  if (line <= 5 + 2 * plants) {
    const index = fieldIndexAt(record, Array(plants).fill(LOSS_FIELD), column);
    return index < 0 ? null : { part: 'loss', row: line - 6 - plants, column: index };
  }
  return null;
}

/** @param {string} record @param {FieldLayout[]} layouts @param {number} column */
function layoutAtColumn(record, layouts, column) {
  return layouts[fieldIndexAt(record, layouts, column)];
}

/**
 * The field a 1-based column falls in as the record is taken; a column
 * beyond what the record holds belongs to the field of its nominal columns.
 * @param {string} record @param {FieldLayout[]} layouts @param {number} column
 */
function fieldIndexAt(record, layouts, column) {
  const position = column - 1;
  const taken = fieldSpans(record, layouts).findIndex(({ start, next }) => position >= start && position < next);
  if (taken >= 0) return taken;
  let end = 0;
  return layouts.findIndex((layout) => {
    end += layout.width;
    return position >= 0 && position < end;
  });
}

/**
 * A case of N plants with every field empty but the headings and the
 * numbering, the losses all zero.
 * @param {number} plants @returns {CaseModel}
 */
export function emptyCase(plants) {
  return {
    titles: ['', ''],
    general: { N: String(plants), IUNIT: '1', MAXITE: '10', TOLE: '0.0001', PD: '' },
    plantHeading: DEFAULT_PLANT_HEADING,
    plants: Array.from({ length: plants }, (_, row) => ({
      K: String(row + 1), PGMIN: '', PGMAX: '', A: '', B: '', C: '',
    })),
    lossHeading: DEFAULT_LOSS_HEADING,
    losses: Array.from({ length: plants }, () => Array(plants).fill('0')),
  };
}

/**
 * The text with one field set to new columns and everything else left as
 * it was: the other fields, text past the columns, line ends. A field that a
 * comma ends gets its value without padding, so that the comma still ends it
 * and the later fields keep their places; a missing line or column is
 * filled with blanks. Titles are whole lines. Positions count the text's
 * characters, one per byte in a byte string.
 * @param {string} text @param {FieldPlace} place @param {string} columns
 * @param {number} plants the case's N, which places the loss lines
 */
export function setField(text, place, columns, plants) {
  const lineEnd = text.includes('\r\n') ? '\r\n' : '\n';
  const lines = text.split('\n');
  const finished = lines.length > 1 && lines[lines.length - 1] === '';
  if (finished) lines.pop();
  const { line, layouts, index } = fieldLine(place, plants);
  while (lines.length <= line) lines.push(lineEnd === '\r\n' ? '\r' : '');
  const carriage = lines[line].endsWith('\r') ? '\r' : '';
  const record = lines[line].slice(0, lines[line].length - carriage.length);
  let changed = columns;
  if (layouts.length > 0) {
    // Where the field starts as the program takes the record, counting the
    // blanks it reads past a short record's end.
    let start = 0;
    for (const layout of layouts.slice(0, index)) {
      const comma = record.slice(start, start + layout.width).indexOf(',');
      start = comma < 0 ? start + layout.width : start + comma + 1;
    }
    const comma = record.slice(start, start + layouts[index].width).indexOf(',');
    const end = comma < 0 ? Math.min(start + layouts[index].width, Math.max(record.length, start)) : start + comma;
    const padded = record.padEnd(start, ' ');
    changed = padded.slice(0, start) + (comma < 0 ? columns : columns.trim()) + padded.slice(end);
  }
  lines[line] = changed + carriage;
  return lines.join('\n') + (finished || lines.length === 1 ? '\n' : '');
}

/**
 * The line of a field (0-based), the fields of that line, and the field's
 * index among them; a title or a heading is a whole line.
 * @param {FieldPlace} place @param {number} plants
 * @returns {{ line: number, layouts: FieldLayout[], index: number }}
 */
function fieldLine(place, plants) {
  switch (place.part) {
    case 'title': return { line: place.index, layouts: [], index: 0 };
    case 'general': return { line: 2, layouts: GENERAL_FIELDS, index: GENERAL_FIELDS.findIndex((layout) => layout.name === place.name) };
    case 'plant': return { line: 4 + place.row, layouts: PLANT_FIELDS, index: PLANT_FIELDS.findIndex((layout) => layout.name === place.name) };
    case 'loss': return { line: 5 + plants + place.row, layouts: Array(plants).fill(LOSS_FIELD), index: place.column };
    default: return { line: place.name === 'plants' ? 3 : 4 + plants, layouts: [], index: 0 };
  }
}
