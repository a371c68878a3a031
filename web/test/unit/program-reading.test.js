// The page writes a case from its form, and reads an opened case file, with
// its own copy of the program's columns and reading rules (the fixed
// columns, a comma ending a field early, blanks counting for nothing, the
// implied point, exponents with E or D). These tests give the same files to
// the program itself, built for WebAssembly
// and run under node by zav-node, and compare what both read, field by
// field. They need the WebAssembly build beside the page: ZAV_SITE_DIR names
// build-web/site, or ZAV_NODE names zav-node.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { readCase, writeCase, emptyCase } from '../../src/case-columns.js';

const started = process.env.INIT_CWD ?? process.cwd();
const zavNode = process.env.ZAV_NODE
  ? resolve(started, process.env.ZAV_NODE)
  : process.env.ZAV_SITE_DIR ? resolve(started, process.env.ZAV_SITE_DIR, '..', 'zav-node') : '';
const skip = existsSync(zavNode) ? false : 'no WebAssembly build: set ZAV_SITE_DIR or ZAV_NODE';

/** The program's record of a case text (its "input" member). @param {string} text */
function programInput(text) {
  const dir = mkdtempSync(join(tmpdir(), 'zav-reading-'));
  try {
    writeFileSync(join(dir, 'CASO.ZAV'), text, 'latin1');
    const run = spawnSync(zavNode, ['--json', 'CASO'], { cwd: dir, encoding: 'utf8' });
    const record = JSON.parse(run.stdout.split('\n')[0]);
    assert.ok(record.input, `the program read the whole case (${record.ending}: ${record.message})`);
    return record.input;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** A value as a 4-byte real holds it. @param {string | number} value */
const real = (value) => Math.fround(Number(value));

/** Lines of a case from fields laid out column by column. @param {string[][]} lines */
const caseText = (lines, end = '\n') => lines.map((fields) => fields.join('') + end).join('');

const CASES = [
  ['commas end fields early',
    'CASO\r\nCOMAS\r\n2,1,10,0.0001,400\r\nP\r\n1,50,250,.004,8,500\r\n2,50,350,.006,7,400\r\nB\r\n.0001,.00001\r\n.00001,.00015\r\n'],
  ['implied points, blanks inside numbers, exponents with E and D, signs, empty fields',
    caseText([
      ['CASO'], ['PUNTOS'],
      // N, IUNIT, MAXITE (I8); TOLE, PD (F8.4)
      ['       3', '       0', '     100', '     1 5', '  1 8E1 '],
      ['P'],
      // K (I4); PGMIN, PGMAX (F6.2); A, B, C (F8.4)
      ['   1', '  5   ', '150  0', ' 4    8 ', '   5  D2', '        '],
      ['   2', ' -1.5 ', ' 2E2  ', '     -6 ', '   +7.0 ', ' 3.5D+1 '],
      ['   3', '      ', '  9999', '  .00125', '       6'],
      ['B'],
      // B(I,J) (F10.6)
      ['    1 E-4 ', ' .00002   ', '    -3D-6 '],
      ['          ', '  2.5E-4  ', '   4      '],
      ['          ', '          ', '  12      '],
    ])],
  ['a short line leaves its last fields blank',
    caseText([['CASO'], ['CORTAS'], ['       1', '       1', '       5', '  0.01'], ['P'], ['   1', ' 10.00'], ['B'], ['  0.0002']])],
];

for (const [name, text] of CASES) {
  test(`the page reads a case as the program does: ${name}`, { skip }, () => {
    const page = readCase(text);
    const program = programInput(text);
    assert.equal(Number(page.general.N), program.N);
    assert.equal(Number(page.general.IUNIT), program.IUNIT);
    assert.equal(Number(page.general.MAXITE), program.MAXITE);
    assert.equal(real(page.general.TOLE), real(program.TOLE), 'TOLE');
    assert.equal(real(page.general.PD), real(program.PD), 'PD');
    page.plants.forEach((plant, row) => {
      for (const field of /** @type {const} */ (['PGMIN', 'PGMAX', 'A', 'B', 'C'])) {
        assert.equal(real(plant[field]), real(program.plants[row][field]), `plant ${row + 1} ${field}`);
      }
    });
    // The program completes the lower triangle from the upper one.
    page.losses.forEach((values, i) => {
      for (let j = i; j < values.length; ++j) {
        assert.equal(real(values[j]), real(program.B[i][j]), `B(${i + 1},${j + 1})`);
      }
    });
  });
}

test('a case the form writes reads as it was typed', { skip }, () => {
  const model = emptyCase(2);
  Object.assign(model.general, { IUNIT: '0', MAXITE: '12345678', TOLE: '.00005', PD: '+3.75' });
  Object.assign(model.plants[0], { PGMIN: '0', PGMAX: '1234.5', A: '12345.67', B: '-.0008', C: '1e-5' });
  Object.assign(model.plants[1], { PGMIN: '.5', PGMAX: '3', A: '0.004', B: '8', C: '-0' });
  model.losses = [['1e-5', '-.000800'], ['0.25', '0.0000001']];
  const { text, errors } = writeCase(model);
  assert.deepEqual(errors, []);
  const program = programInput(text);
  assert.equal(program.MAXITE, 12345678);
  assert.equal(real(program.TOLE), real('.00005'));
  assert.equal(real(program.PD), real('3.75'));
  model.plants.forEach((plant, row) => {
    for (const field of /** @type {const} */ (['PGMIN', 'PGMAX', 'A', 'B', 'C'])) {
      assert.equal(real(program.plants[row][field]), real(plant[field]), `plant ${row + 1} ${field}`);
    }
  });
  assert.equal(real(program.B[0][0]), real('1e-5'));
  assert.equal(real(program.B[0][1]), real('-.0008'));
  assert.equal(real(program.B[1][1]), real('0.0000001'));
});
