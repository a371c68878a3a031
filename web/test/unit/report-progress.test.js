import { test } from 'node:test';
import assert from 'node:assert/strict';
import { countIterations, OVERLAP } from '../../src/report-progress.js';

const block = (/** @type {number} */ n) => ` ITERACION .............. = ${String(n).padStart(3)}\r\n LAMBDA DEL SISTEMA ..... =   9.520000\r\n`;

test('iterations are counted once each, whatever the cuts between looks', () => {
  const report = 'CABECERA\r\n' + [1, 2, 3, 4, 5].map(block).join('');
  for (let cut = 1; cut < report.length; cut += 7) {
    const first = countIterations(report.slice(0, cut), 0);
    const from = Math.max(0, cut - OVERLAP);
    const second = countIterations(report.slice(from), cut - from);
    assert.equal(first + second, 5, `cut at ${cut}`);
  }
});
