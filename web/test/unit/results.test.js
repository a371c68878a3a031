import { test } from 'node:test';
import assert from 'node:assert/strict';
import { csvRecords, parseSweep, parseResults } from '../../src/results.js';
import { defaultSweep } from '../../src/sweep-fields.js';

test('CSV records: quotes, doubled quotes, commas and line ends inside a field, CR LF', () => {
  assert.deepEqual(csvRecords('a,"b,c","d""e"\r\n"f\ng",,h\n'), [['a', 'b,c', 'd"e'], ['f\ng', '', 'h']]);
  assert.deepEqual(csvRecords('x,y'), [['x', 'y']]);
});

test('a sweep row gives its numbers by column name, an empty field as null', () => {
  const rows = parseSweep('PD,LAMBDA_lossless,LAMBDA,PL,PG1,PG2,total_cost,iterations,ending\r\n400,9.52,10.115669,11.3989,1,2,,7,normal\r\n');
  assert.deepEqual(rows, [{ period: null, PD: 400, LAMBDA_lossless: 9.52, LAMBDA: 10.115669, PL: 11.3989, PG: [1, 2], total_cost: null, ending: 'normal', limits: [] }]);
  const curve = parseSweep('period,PD,LAMBDA_lossless,LAMBDA,PL,PG1,PG2,total_cost,iterations,ending,limits_exceeded\r\n3,580,10.96,11.39,24.08,323.9,280.2,6343.1,8,normal,1:PGMAX;2:PGMIN\r\n');
  assert.equal(curve[0].period, 3);
  assert.deepEqual(curve[0].limits, [{ plant: 1, limit: 'PGMAX' }, { plant: 2, limit: 'PGMIN' }]);
});

test('only a record in the results format is taken', () => {
  assert.equal(parseResults('{"format":"other"}\n'), null);
  assert.equal(parseResults('not json\n'), null);
  assert.equal(parseResults(''), null);
  assert.equal(parseResults('{"format":"zav-results","version":1,"ending":"normal"}\n')?.ending, 'normal');
});

test('the sweep a case suggests spans the sum of the lower limits to the sum of the upper ones, in a round step', () => {
  const plants = [{ PGMIN: '50.00', PGMAX: '250.00' }, { PGMIN: '50.00', PGMAX: '350.00' }];
  // 500 MW in 20 steps: 25 MW.
  assert.deepEqual(defaultSweep(plants), { from: '100', to: '600', step: '25' });
  // 0.1 + 0.2 is 0.30000000000000004 in binary: short decimals. 0.3 in 20
  // steps is 0.015, whose round step up is 0.02.
  assert.deepEqual(defaultSweep([{ PGMIN: '0.1', PGMAX: '0.2' }, { PGMIN: '0.2', PGMAX: '0.4' }]), { from: '0.3', to: '0.6', step: '0.02' });
  // 7 in 20 steps is 0.35: a step of 0.5.
  assert.deepEqual(defaultSweep([{ PGMIN: '1', PGMAX: '8' }]), { from: '1', to: '8', step: '0.5' });
  // An empty range is the one demand of the sum of PGMIN (a sweep TO below
  // FROM the program refuses); a limit that is not a number leaves the fields as they are.
  assert.deepEqual(defaultSweep([{ PGMIN: '50', PGMAX: '50' }]), { from: '50', to: '50', step: '1' });
  assert.deepEqual(defaultSweep([{ PGMIN: '50', PGMAX: '' }]), { from: '50', to: '50', step: '1' });
  assert.equal(defaultSweep([{ PGMIN: 'x', PGMAX: '50' }]), null);
});

test('checker findings give their line, column and text; other lines are not findings', async () => {
  const { parseFindings } = await import('../../src/checker-findings.js');
  const output = 'EJEMPLO.ZAV:6:1: warning: the program cannot convert this line\nA:B.ZAV:3:15: warning: `400` in PD: type the point\nzav-check: nothing\n';
  assert.deepEqual(parseFindings(output), [
    { line: 6, column: 1, text: 'the program cannot convert this line' },
    { line: 3, column: 15, text: '`400` in PD: type the point' },
  ]);
});
