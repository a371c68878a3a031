import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  GENERAL_FIELDS, PLANT_FIELDS, LOSS_FIELD, writeField, writeCase, readCase, fieldAt, takeFields, emptyCase,
} from '../../src/case-columns.js';

const [N, IUNIT, MAXITE, TOLE] = GENERAL_FIELDS;
const [K, PGMIN, PGMAX, A] = PLANT_FIELDS;

test('a value is written right-justified, a real with its point and its decimals', () => {
  /** @type {[string, import('../../src/case-columns.js').FieldLayout, string][]} */
  const cases = [
    // typed, layout, columns: each worked out by hand from the field's width and decimals
    ['2', N, '       2'],
    ['+007', K, '   7'],
    ['-0', IUNIT, '       0'],
    ['50', PGMIN, ' 50.00'],
    ['250', PGMAX, '250.00'],
    ['0.004', A, '  0.0040'],
    ['.0001', TOLE, '  0.0001'],
    ['0.00005', TOLE, ' 0.00005'],
    ['0.0000001', TOLE, '.0000001'],
    ['1234.5', PGMIN, '1234.5'],
    ['1e-5', LOSS_FIELD, '     1.E-5'],
    ['-.000800', LOSS_FIELD, ' -0.000800'],
    ['12345.67', A, '12345.67'],
  ];
  for (const [typed, layout, columns] of cases) {
    assert.deepEqual(writeField(typed, layout), { ok: true, columns }, `${typed} in ${layout.name}`);
  }
});

test('a value that does not fit its columns or its kind is refused, never rounded', () => {
  /** @type {[string, import('../../src/case-columns.js').FieldLayout, string][]} */
  const cases = [
    ['', PGMIN, 'missing'],
    ['1.5', N, 'not_integer'],
    ['9', N, 'out_of_range'],
    ['0', N, 'out_of_range'],
    ['2', IUNIT, 'out_of_range'],
    ['0', MAXITE, 'out_of_range'],
    ['123456789', MAXITE, 'too_wide'],
    ['99999999999', MAXITE, 'too_wide'],
    ['1234.567', PGMIN, 'too_wide'],
    ['0.00000001', TOLE, 'too_wide'],
    ['1,5', A, 'not_number'],
    ['.', A, 'not_number'],
    ['abc', A, 'not_number'],
    ['1.2.3', A, 'not_number'],
  ];
  for (const [typed, layout, problem] of cases) {
    const result = writeField(typed, layout);
    assert.equal(result.ok, false, `${typed} in ${layout.name}`);
    assert.equal(!result.ok && result.problem, problem, `${typed} in ${layout.name}`);
  }
});

const EJEMPLO = [
  'EJEMPLO: DOS PLANTAS, DATOS EN MW',
  'DEMANDA DE 400 MW CON PERDIDAS EN LA RED',
  '       2       1      10  0.0001   400.0',
  'NUM.PGMIN PGMAX  COEF A  COEF B  COEF C',
  '   1 50.00250.00  0.0040  8.0000500.0000',
  '   2 50.00350.00  0.0060  7.0000400.0000',
  'COEFICIENTES DE PERDIDAS B(I,J) EN 1/MW',
  '  0.000100  0.000010',
  '  0.000010  0.000150',
].map((line) => line + '\n').join('');

test('an opened case written back keeps every column, the demand now with its four decimals', () => {
  const { text, errors } = writeCase(readCase(EJEMPLO));
  assert.deepEqual(errors, []);
  assert.equal(text, EJEMPLO.replace('   400.0\n', '400.0000\n'));
});

test('an opened field reads as the program reads it: commas, blanks, implied points', () => {
  const model = readCase('CASO\r\nCOMAS\r\n2,1,10,0.0001,400\r\nP\r\n1,50,250,.004,8,500\r\n2,50,350,.006,7,400\r\nB\r\n.0001,.00001\r\n.00001,.00015\r\n');
  assert.deepEqual(model.general, { N: '2', IUNIT: '1', MAXITE: '10', TOLE: '0.0001', PD: '0.0400' });
  assert.deepEqual(model.plants[0], { K: '1', PGMIN: '0.50', PGMAX: '2.50', A: '.004', B: '0.0008', C: '0.0500' });
  assert.deepEqual(model.losses, [['.0001', '.00001'], ['.00001', '.00015']]);
  assert.deepEqual(takeFields('   1 5    15E2', [K, { ...A, width: 6 }, { ...A, width: 4 }]), ['1', '0.0005', '15.E-2']);
  assert.deepEqual(takeFields('12345678,9', [N, N, N]), ['12345678', '0', '9']);
});

test('a place in the text names the field that owns it', () => {
  /** @type {[number, number, object | null][]} */
  const cases = [
    [1, 5, { part: 'title', index: 0 }],
    [3, 8, { part: 'general', name: 'N' }],
    [3, 9, { part: 'general', name: 'IUNIT' }],
    [3, 40, { part: 'general', name: 'PD' }],
    [3, 41, null],
    [4, 1, { part: 'heading', name: 'plants' }],
    [6, 5, { part: 'plant', row: 1, name: 'PGMIN' }],
    [6, 33, { part: 'plant', row: 1, name: 'C' }],
    [7, 1, { part: 'heading', name: 'losses' }],
    [9, 11, { part: 'loss', row: 1, column: 1 }],
    [9, 21, null],
    [10, 1, null],
  ];
  const lines = EJEMPLO.split('\n');
  for (const [line, column, place] of cases) assert.deepEqual(fieldAt(lines, line, column, 2), place, `${line}:${column}`);
  const commas = ['T', 'T', '2,1,10,0.0001,400', 'P', '1,50,250,.004,8,500'];
  assert.deepEqual(fieldAt(commas, 3, 15, 2), { part: 'general', name: 'PD' });
  assert.deepEqual(fieldAt(commas, 5, 6, 2), { part: 'plant', row: 0, name: 'PGMAX' });
  assert.deepEqual(fieldAt(commas, 5, 17, 2), { part: 'plant', row: 0, name: 'C' });
});

test('a field in error is listed and left blank, the others keep their columns', () => {
  const model = emptyCase(1);
  Object.assign(model.general, { PD: '10000000' });
  Object.assign(model.plants[0], { PGMIN: '1', PGMAX: '2', A: '0.1', B: '1', C: '1' });
  const { text, errors } = writeCase(model);
  assert.deepEqual(errors.map((error) => [error.where, error.problem]), [[{ part: 'general', name: 'PD' }, 'too_wide']]);
  assert.equal(text.split('\n')[2], '       1       1      10  0.0001        ');
});
