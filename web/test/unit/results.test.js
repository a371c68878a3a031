import { test } from 'node:test';
import assert from 'node:assert/strict';
import { csvRecords, parseSweep, parseResults, feasibleSweep } from '../../src/results.js';

test('CSV records: quotes, doubled quotes, commas and line ends inside a field, CR LF', () => {
  assert.deepEqual(csvRecords('a,"b,c","d""e"\r\n"f\ng",,h\n'), [['a', 'b,c', 'd"e'], ['f\ng', '', 'h']]);
  assert.deepEqual(csvRecords('x,y'), [['x', 'y']]);
});

test('a sweep row gives its numbers by column name, an empty field as null', () => {
  const rows = parseSweep('PD,LAMBDA_lossless,LAMBDA,PL,PG1,PG2,total_cost,iterations,ending\r\n400,9.52,10.115669,11.3989,1,2,,7,normal\r\n');
  assert.deepEqual(rows, [{ PD: 400, LAMBDA_lossless: 9.52, LAMBDA: 10.115669, PL: 11.3989, total_cost: null, ending: 'normal' }]);
});

test('only a record in the results format is taken', () => {
  assert.equal(parseResults('{"format":"other"}\n'), null);
  assert.equal(parseResults('not json\n'), null);
  assert.equal(parseResults(''), null);
  assert.equal(parseResults('{"format":"zav-results","version":1,"ending":"normal"}\n')?.ending, 'normal');
});

test('the sweep spans the sum of the lower limits to the sum of the upper ones', () => {
  const plants = [
    { plant: 1, PGMIN: 50, PGMAX: 250, A: 0, B: 0, C: 0 },
    { plant: 2, PGMIN: 50, PGMAX: 350, A: 0, B: 0, C: 0 },
  ];
  assert.equal(feasibleSweep(plants, 20), '100:600:25');
  assert.equal(feasibleSweep([{ ...plants[0], PGMAX: 50 }], 20), null);
});

test('checker findings give their line, column and text; other lines are not findings', async () => {
  const { parseFindings } = await import('../../src/checker-findings.js');
  const output = 'EJEMPLO.ZAV:6:1: warning: the program cannot convert this line\nA:B.ZAV:3:15: warning: `400` in PD: type the point\nzav-check: nothing\n';
  assert.deepEqual(parseFindings(output), [
    { line: 6, column: 1, text: 'the program cannot convert this line' },
    { line: 3, column: 15, text: '`400` in PD: type the point' },
  ]);
});
