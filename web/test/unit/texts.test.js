import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { SPANISH } from '../../src/texts.js';
import { ENGLISH } from '../../src/texts-en.js';

const TEXTS = { es: SPANISH, en: ENGLISH };

// The endings a results record can carry, as the results format declares
// them (and the program's table of endings makes them).
const schema = JSON.parse(readFileSync(new URL('../../../docs/results.schema.json', import.meta.url), 'utf8'));
const endings = schema.properties.ending.enum;
const causes = schema.$defs.cause.properties.kind.enum;

test('both languages have the same texts', () => {
  assert.deepEqual(Object.keys(TEXTS.en).sort(), Object.keys(TEXTS.es).sort());
});

test('the page words exactly the endings a record can carry, in both languages', () => {
  for (const language of /** @type {const} */ (['es', 'en'])) {
    const worded = Object.keys(TEXTS[language])
      .filter((key) => key.startsWith('ending.'))
      .map((key) => key.slice('ending.'.length));
    assert.deepEqual(worded.sort(), [...endings].sort(), language);
  }
});

test('each cause the page words is a cause a record can carry', () => {
  for (const language of /** @type {const} */ (['es', 'en'])) {
    for (const key of Object.keys(TEXTS[language]).filter((name) => name.startsWith('cause.'))) {
      assert.ok(causes.includes(key.slice('cause.'.length)), `${language} ${key}`);
    }
  }
});
