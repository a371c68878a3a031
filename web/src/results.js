// The program's results record (one JSON line per case) and its demand sweep
// (a CSV table), read into what the plots draw.

/**
 * @typedef {{ plant: number, PGMIN: number, PGMAX: number, A: number, B: number, C: number }} PlantInput
 * @typedef {{ ITER: number, LAMBDA: number | null, PG: (number | null)[], PL: number | null,
 *             SUMPG: number | null, BAL: number | null, DELTA_LAMBDA: number | null }} Iteration
 * @typedef {{ case: string, ending: string, message: string | null, line: number | null,
 *   limits?: 'enforced' | 'ignored',
 *   input: { N: number, IUNIT: number, TOLE: number | null, PD: number, plants: PlantInput[] } | null,
 *   lossless: { LAMBDA: number | null, PG: (number | null)[], at_limit: (string | null)[] } | null,
 *   iterations: { count: number, omitted: number, kept: Iteration[] } | null,
 *   cause?: { kind: string, held: { plant: number, limit: string, limit_value: number, pass: number } | null } | null,
 *   final: { LAMBDA: number | null, PG: (number | null)[], PL: number | null, cost: (number | null)[] | null,
 *            total_cost: number | null, total_variable_cost: number | null } | null,
 *   limits_exceeded: { plant: number, limit: string, limit_value: number, PG: number, excess: number }[] }} ResultsRecord
 * @typedef {{ plant: number, limit: string }} LimitLeft
 * @typedef {{ period: number | null, PD: number | null, LAMBDA_lossless: number | null, LAMBDA: number | null,
 *             PL: number | null, PG: (number | null)[], total_cost: number | null, ending: string,
 *             limits: LimitLeft[] }} SweepRow
 */

/**
 * The record of the first case in the program's JSON Lines output, or null
 * when there is none in the expected format.
 * @param {string} output @returns {ResultsRecord | null}
 */
export function parseResults(output) {
  const line = output.split('\n').find((text) => text.trim() !== '');
  if (line === undefined) return null;
  try {
    const record = JSON.parse(line);
    return record && record.format === 'zav-results' ? record : null;
  } catch {
    return null;
  }
}

/**
 * The rows of the sweep table, or of a load curve's (RFC 4180, a header
 * row; a load curve's first column is the period); a number field that is
 * empty or not a number becomes null. The plants left outside their
 * limits come as PLANT:LIMIT;PLANT:LIMIT (an older program has no such
 * column: none).
 * @param {string} csv @returns {SweepRow[]}
 */
export function parseSweep(csv) {
  const [header, ...rows] = csvRecords(csv);
  if (!header) return [];
  const column = (/** @type {string[]} */ row, /** @type {string} */ name) => row[header.indexOf(name)] ?? '';
  const number = (/** @type {string[]} */ row, /** @type {string} */ name) => {
    const text = column(row, name);
    const value = Number(text);
    return text === '' || !Number.isFinite(value) ? null : value;
  };
  const plants = header.filter((name) => /^PG\d+$/.test(name));
  return rows.map((row) => ({
    period: number(row, 'period'),
    PD: number(row, 'PD'),
    LAMBDA_lossless: number(row, 'LAMBDA_lossless'),
    LAMBDA: number(row, 'LAMBDA'),
    PL: number(row, 'PL'),
    PG: plants.map((name) => number(row, name)),
    total_cost: number(row, 'total_cost'),
    ending: column(row, 'ending'),
    limits: column(row, 'limits_exceeded').split(';').filter(Boolean).map((entry) => {
      const [plant, limit] = entry.split(':');
      return { plant: Number(plant), limit: limit ?? '' };
    }),
  }));
}

/**
 * Splits CSV text into records of fields: quoted fields may hold commas,
 * line ends and doubled quotes; records end in CR LF or LF.
 * @param {string} text @returns {string[][]}
 */
export function csvRecords(text) {
  /** @type {string[][]} */
  const records = [];
  /** @type {string[]} */
  let record = [];
  let field = '';
  let quoted = false;
  for (let at = 0; at < text.length; ++at) {
    const character = text[at];
    if (quoted) {
      if (character === '"' && text[at + 1] === '"') field += text[++at];
      else if (character === '"') quoted = false;
      else field += character;
    } else if (character === '"') quoted = true;
    else if (character === ',') {
      record.push(field);
      field = '';
    } else if (character === '\n' || character === '\r') {
      if (character === '\r' && text[at + 1] === '\n') ++at;
      record.push(field);
      records.push(record);
      record = [];
      field = '';
    } else field += character;
  }
  if (field !== '' || record.length > 0) records.push([...record, field]);
  return records;
}
