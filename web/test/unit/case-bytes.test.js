import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CaseCodec, byteString, stringBytes, encodingOf } from '../../src/case-bytes.js';
import { setField } from '../../src/case-columns.js';
import { caseFragment, caseOfFragment } from '../../src/case-link.js';

test('a file is UTF-8 when its bytes are valid UTF-8, Latin-1 otherwise; a mark is kept apart from the title', () => {
  // "Ó" is C3 93 in UTF-8 and D3 in Latin-1.
  /** @type {[number[], string, boolean, string][]} */
  const cases = [
    [[0x45, 0xc3, 0x93], 'utf-8', false, 'EÓ'],
    [[0x45, 0xd3], 'latin1', false, 'EÓ'],
    [[0xef, 0xbb, 0xbf, 0x45, 0xc3, 0x93], 'utf-8', true, 'EÓ'],
    [[0xef, 0xbb, 0xbf, 0x45, 0xd3], 'latin1', false, 'ï»¿EÓ'],
    [[0x93], 'latin1', false, '\u0093'],
  ];
  for (const [bytes, encoding, mark, title] of cases) {
    const data = Uint8Array.from(bytes);
    const codec = CaseCodec.of(data);
    assert.equal(encodingOf(data), encoding, title);
    assert.equal(codec.byteOrderMark, mark, title);
    assert.deepEqual(codec.readLine(byteString(data), 0), { mark, text: title });
    assert.deepEqual(stringBytes(/** @type {string} */ (codec.writeTitle(title, 0))), data, `${title} written back`);
  }
  assert.equal(new CaseCodec('latin1', false).write('€'), null);
  // A finding at byte column 4 of "EÓX" in UTF-8 stands under X, the third character.
  assert.equal(CaseCodec.of(Uint8Array.from([0x45, 0xc3, 0x93, 0x58])).visibleColumns(byteString(Uint8Array.from([0x45, 0xc3, 0x93, 0x58])), 3), 2);
});

test('an edit changes the columns of its field and nothing else', () => {
  const commas = 'T\r\nU\r\n2,1,10,0.0001,400\r\nP\r\n1,50,250,.004,8,500\r\n2,50,350,.006,7,400\r\nB\r\n.0001,.00001\r\n.00001,.00015\r\n';
  /** @type {[string, import('../../src/case-columns.js').FieldPlace, string, string][]} */
  const cases = [
    // A field a comma ends takes its value without blanks; CR LF stays.
    [commas, { part: 'general', name: 'PD' }, '500.0000', commas.replace('0.0001,400', '0.0001,500.0000')],
    [commas, { part: 'plant', row: 1, name: 'PGMIN' }, ' 60.00', commas.replace('2,50,350', '2,60.00,350')],
    // The last field of a line ends at the line's end, not at a comma: all its columns.
    [commas, { part: 'loss', row: 1, column: 1 }, '  0.000200', commas.replace('.00001,.00015', '.00001,  0.000200')],
    // Fixed columns: PD is columns 33-40; text past the columns stays.
    ['T\nU\n       2       1      10  0.0001   400.0 NOTA\n', { part: 'general', name: 'PD' }, '500.0000', 'T\nU\n       2       1      10  0.0001500.0000 NOTA\n'],
    // A short record is filled with blanks up to the field; missing lines are added.
    ['T\nU\n   3\n', { part: 'general', name: 'IUNIT' }, '       1', 'T\nU\n   3           1\n'],
    ['T\nU\n', { part: 'plant', row: 0, name: 'K' }, '   1', 'T\nU\n\n\n   1\n'],
    ['T\nU\n', { part: 'title', index: 1 }, 'NUEVO', 'T\nNUEVO\n'],
  ];
  for (const [text, place, columns, expected] of cases) assert.equal(setField(text, place, columns, 2), expected, JSON.stringify(place));
});

test('a case goes into an address fragment and comes back byte for byte', async () => {
  const bytes = Uint8Array.from({ length: 3000 }, (_, index) => (index * 7919) % 256);
  const fragment = await caseFragment({ name: 'CASO Ñ', bytes });
  assert.match(fragment, /^#case=CASO%20%C3%91&z=[A-Za-z0-9_-]+$/);
  assert.deepEqual(await caseOfFragment(fragment), { name: 'CASO Ñ', bytes });
  const chosen = await caseFragment({ name: 'C', bytes, enforceLimits: true, sweep: '0.1:0.3:0.1' });
  assert.match(chosen, /&limits=enforced&sweep=0\.1%3A0\.3%3A0\.1$/);
  assert.deepEqual(await caseOfFragment(chosen), { name: 'C', bytes, enforceLimits: true, sweep: '0.1:0.3:0.1' });
  assert.equal(await caseOfFragment('#case=X&z=!!!'), null);
  assert.equal(await caseOfFragment(''), null);
});
