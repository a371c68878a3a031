// Every control of the page, taken as a user takes it, in Debian's
// Chromium: each journey ends with what the user sees — the report (or the
// reason there is none) and its download under the case's name, the
// summary, the plots, the status. The journeys are tables; each row is a
// way to reach a run, a status or a sweep, and what the page shows at its
// end. Report lines are the report's echo of the case as written by hand
// from the case's columns (PD F8.4 shown as 450.00000, and so on).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage, chooseExample, reloadOffline, untilEnded, endlessCase } from './page-session.js';

const here = dirname(fileURLToPath(import.meta.url));
const examples = join(here, '..', '..', '..', 'examples');
const session = servePage();
const { openPage } = session;

/** @typedef {import('playwright-core').Page} Page */

/** @param {Page} page @param {string} label @param {string} value */
const fill = (page, label, value) => page.getByLabel(label, { exact: true }).fill(value);

/** @param {Page} page @param {string} name @param {Buffer} contents @param {string} [input] */
async function openFile(page, name, contents, input = '#open-case') {
  const opened = Number(await page.locator('body').getAttribute('data-opened'));
  await page.locator(input).setInputFiles({ name, mimeType: 'text/plain', buffer: contents });
  if (input === '#open-case') await page.waitForFunction((before) => Number(document.body.dataset.opened) > before, opened);
}

/** Runs the case with "Calcular" and waits for its end. @param {Page} page */
const calculate = (page) => untilEnded(page, 'finished', () => page.getByRole('button', { name: 'Calcular' }).click());

/** @param {Page} page @param {string} name the button */
async function download(page, name) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
  return { name: file.suggestedFilename(), text: (await readFile(/** @type {string} */ (await file.path()))).toString('latin1') };
}

/**
 * What a journey ends with.
 * @typedef {{ report: { name: string, lines: RegExp[], absentLines?: RegExp[] } | { reason: RegExp },
 *             summary: RegExp, plots?: number, status: RegExp, console?: RegExp }} Seen
 */

/**
 * Asserts what the user sees: the report on screen and, when there is one,
 * its download under the case's name holding the lines; the summary; the
 * count of plots (when the journey gives it); the status.
 * @param {Page} page @param {Seen} expected @param {string} journey
 */
async function assertSeen(page, expected, journey) {
  const status = await page.locator('#status').textContent() ?? '';
  assert.match(status, expected.status, `${journey}: the status`);
  const summary = (await page.getByRole('region', { name: /^(Resumen|Summary)$/ }).innerText()).replace(/\s+/g, ' ');
  assert.match(summary, new RegExp(expected.summary.source, 'i'), `${journey}: the summary`);
  if (expected.plots !== undefined) assert.equal(await page.locator('#plots figure').count(), expected.plots, `${journey}: the plots`);
  if (expected.console) assert.match(await page.locator('#console').textContent() ?? '', expected.console, `${journey}: the console`);
  const button = page.locator('#download-report');
  const shown = await page.locator('#report').textContent() ?? '';
  if ('reason' in expected.report) {
    assert.match(shown, expected.report.reason, `${journey}: why there is no report`);
    assert.ok(await button.isDisabled(), `${journey}: nothing to download`);
    return;
  }
  assert.ok(await button.isEnabled(), `${journey}: the report can be downloaded`);
  const report = await download(page, await button.innerText());
  assert.equal(report.name, expected.report.name, `${journey}: the report's name`);
  for (const line of expected.report.lines) {
    assert.match(report.text, line, `${journey}: the report downloaded`);
    assert.match(shown, line, `${journey}: the report shown`);
  }
  for (const line of expected.report.absentLines ?? []) assert.doesNotMatch(report.text, line, `${journey}: the report downloaded`);
}

const ENFORCED = / \*\*\* CON LIMITES DE GENERACION APLICADOS \*\*\*/;
const NORMAL = /^Terminado en [\d.]+ ms: fin normal\.$/;

/**
 * Journeys that end with a run: how the case is reached and run, and what
 * the page shows then.
 * @type {{ journey: string, take: (page: Page) => Promise<void>, seen: Seen }[]}
 */
const RUNS = [
  ...['EJEMPLO', 'LIMITE', 'OCHO'].map((name) => ({
    journey: `the example ${name}, Calcular`,
    take: async (/** @type {Page} */ page) => {
      await chooseExample(page, `${name}.ZAV`);
      await calculate(page);
    },
    seen: { report: { name: `${name}.SAL`, lines: [new RegExp(`ARCHIVO DE DATOS \\.\\.\\. = ${name}\\.ZAV`), /FIN DEL CALCULO ITERATIVO, CON CONVERGENCIA/], absentLines: [ENFORCED] },
            summary: /Resumen fin normal .*LAMBDA/, plots: 4, status: NORMAL },
  })),
  {
    journey: 'the example SINRED, Calcular',
    take: async (page) => {
      await chooseExample(page, 'SINRED.ZAV');
      await calculate(page);
    },
    // No network: no iterations, so no iteration plot.
    seen: { report: { name: 'SINRED.SAL', lines: [/CASO SIN RED, FIN DE LA EJECUCION/] }, summary: /fin normal de un caso sin red/, plots: 3, status: /^Terminado en [\d.]+ ms: fin normal de un caso sin red/ },
  },
  // The limits box: the report of the command line's run, with the line that
  // says the limits were applied. LIMITE at its own 580 MW has no dispatch
  // within the limits (both plants at PGMAX give 600 MW, and lose 26.375).
  ...[['EJEMPLO', /Resumen fin normal/, NORMAL, 4], ['OCHO', /Resumen fin normal/, NORMAL, 4],
    ['LIMITE', /sin convergencia en la iteración con pérdidas/, /^Terminado en [\d.]+ ms: sin convergencia/, 4]].map(([name, summary, status, plots]) => ({
    journey: `"Aplicar los límites de generación" with ${name}`,
    take: async (/** @type {Page} */ page) => {
      await chooseExample(page, `${name}.ZAV`);
      await page.getByLabel('Aplicar los límites de generación').check();
      await calculate(page);
    },
    seen: { report: { name: `${name}.SAL`, lines: [ENFORCED, new RegExp(`ARCHIVO DE DATOS \\.\\.\\. = ${name}\\.ZAV`)] },
            summary: new RegExp(`${/** @type {RegExp} */ (summary).source}.*Límites aplicados también con pérdidas`), plots: /** @type {number} */ (plots), status: /** @type {RegExp} */ (status),
            // The command line's one line, in the page's language.
            console: new RegExp(`^${name}\\.ZAV: .*, informe ${name}\\.SAL\\r?\\n$`) },
  })),
  {
    journey: 'a file opened, Calcular',
    take: async (page) => {
      await openFile(page, 'MIO.ZAV', await readFile(join(examples, 'EJEMPLO.ZAV')));
      await calculate(page);
    },
    seen: { report: { name: 'MIO.SAL', lines: [/ARCHIVO DE DATOS \.\.\. = MIO\.ZAV/] }, summary: /fin normal/, plots: 4, status: NORMAL },
  },
  {
    journey: 'Ctrl+Enter in a field',
    take: async (page) => {
      await chooseExample(page, 'LIMITE.ZAV');
      await page.getByLabel('PD (demanda)').focus();
      await untilEnded(page, 'finished', () => page.keyboard.press('Control+Enter'));
    },
    seen: { report: { name: 'LIMITE.SAL', lines: [/\(PD\) \.+ = 580\.00000/] }, summary: /fin normal/, plots: 4, status: NORMAL },
  },
  // Each field of the form, typed, then run: the report's echo shows it.
  .../** @type {[string, string, RegExp[], RegExp, RegExp[]?][]} */ ([
    ['PD (demanda)', '450', [/POTENCIA DEMANDADA AL SISTEMA \(PD\) \.+ = 450\.00000 \[  MW  \]/], /fin normal/],
    ['MAXITE (máximo de iteraciones)', '1', [/\(MAXITE\) \.+ =    1\r?\n/, /SIN CONVERGENCIA/], /sin convergencia/],
    ['TOLE (tolerancia)', '0.01', [/\(TOLE\) = 0\.0100000 \[  MW  \]/], /fin normal/],
    ['IUNIT (0 por unidad, 1 MW)', '0', [/PGMAX \.+ =   250\.00000 \[  PU  \]/], /./],
    ['PGMAX de la planta 2', '300', [/PGMAX \.+ =   300\.00000 \[  MW  \]/], /fin normal/],
    ['B(1,2)', '0.00002', [/B\( 1, 2\) =   0\.00002000/, /B\( 2, 1\) =   0\.00002000/], /fin normal/],
    ['N (número de plantas)', '1', [/PLANTA # 1:/], /./, [/PLANTA # 2:/, /B\( 1, 2\)/]],
  ]).map(([label, value, lines, summary, absentLines]) => ({
    journey: `the field "${label}" typed, Calcular`,
    take: async (/** @type {Page} */ page) => {
      await chooseExample(page, 'EJEMPLO.ZAV');
      await fill(page, label, value);
      await calculate(page);
    },
    seen: { report: { name: 'EJEMPLO.SAL', lines, absentLines }, summary, status: /^Terminado en / },
  })),
  {
    journey: 'the case name typed, Calcular',
    take: async (page) => {
      await chooseExample(page, 'EJEMPLO.ZAV');
      await page.getByLabel('Nombre del caso').fill('OTRO');
      await calculate(page);
    },
    seen: { report: { name: 'OTRO.SAL', lines: [/ARCHIVO DE DATOS \.\.\. = OTRO\.ZAV/] }, summary: /fin normal/, plots: 4, status: NORMAL },
  },
  {
    journey: 'the page in English, Calculate',
    take: async (page) => {
      await page.getByRole('button', { name: 'Switch to English' }).click();
      await page.waitForFunction(() => document.documentElement.lang === 'en');
      await chooseExample(page, 'EJEMPLO.ZAV');
      await untilEnded(page, 'finished', () => page.getByRole('button', { name: 'Calculate' }).click());
    },
    seen: { report: { name: 'EJEMPLO.SAL', lines: [/ARCHIVO DE DATOS \.\.\. = EJEMPLO\.ZAV/] }, summary: /Summary normal end LAMBDA/, plots: 4, status: /^Done in [\d.]+ ms: normal end\.$/ },
  },
  {
    journey: 'Detener during a long run',
    take: async (page) => {
      await openFile(page, 'SINFIN.ZAV', endlessCase(99999999));
      await page.getByRole('button', { name: 'Calcular' }).click();
      await page.waitForFunction(() => /Calculando… \d/.test(document.getElementById('status')?.textContent ?? ''));
      await page.getByRole('button', { name: 'Detener' }).click();
    },
    seen: { report: { reason: /^$/ }, summary: /Calcule el caso para ver aquí/, plots: 0, status: /^Cálculo detenido\.$/ },
  },
];

for (const { journey, take, seen } of RUNS) {
  test(`journey: ${journey}`, async () => {
    const { context, page, errors } = await openPage();
    await take(page);
    await assertSeen(page, seen, journey);
    assert.deepEqual(errors, [], journey);
    await context.close();
  });
}

/**
 * Journeys after a run of EJEMPLO: each control that changes the case, and
 * the status it leaves, which speaks of the case on screen and never of
 * the run before it.
 * @type {{ journey: string, take: (page: Page) => Promise<void>, status: RegExp, results: 'cleared' | 'earlier' }[]}
 */
const AFTER_A_RUN = [
  { journey: 'another example chosen', take: (page) => chooseExample(page, 'OCHO.ZAV'), status: /^Listo\.$/, results: 'cleared' },
  { journey: 'a file opened', take: async (page) => openFile(page, 'OTRO.ZAV', await readFile(join(examples, 'LIMITE.ZAV'))), status: /^Listo\.$/, results: 'cleared' },
  { journey: 'an empty file opened', take: (page) => openFile(page, 'VACIO.ZAV', Buffer.alloc(0)), status: /^Listo\.$/, results: 'cleared' },
  // A new case's fields are empty, which the form refuses.
  { journey: 'a new case', take: (page) => page.getByRole('button', { name: 'Caso nuevo' }).click(), status: /^Corrija los campos marcados antes de calcular\.$/, results: 'cleared' },
  { journey: 'a field edited', take: (page) => fill(page, 'PD (demanda)', '450'), status: /^El caso cambió después del último cálculo/, results: 'earlier' },
  { journey: 'the limits box checked', take: (page) => page.getByLabel('Aplicar los límites de generación').check(), status: /^El caso cambió después del último cálculo/, results: 'earlier' },
];

for (const { journey, take, status, results } of AFTER_A_RUN) {
  test(`journey: a run, then ${journey}: the status speaks of the case on screen`, async () => {
    const { context, page, errors } = await openPage();
    await chooseExample(page, 'EJEMPLO.ZAV');
    await calculate(page);
    await take(page);
    const reason = results === 'cleared' ? /^$/ : /ARCHIVO DE DATOS \.\.\. = EJEMPLO\.ZAV/;
    assert.match(await page.locator('#status').textContent() ?? '', status, journey);
    assert.match(await page.locator('#report').textContent() ?? '', reason, journey);
    assert.equal(await page.locator('#stale').isVisible(), results === 'earlier', `${journey}: the results marked as earlier`);
    assert.equal(await page.locator('#download-report').isEnabled(), results === 'earlier', journey);
    assert.deepEqual(errors, [], journey);
    await context.close();
  });
}

test('journey: a binary file\'s fatal run, then an empty file opened: the status is the empty case\'s', async () => {
  const { context, page } = await openPage();
  await openFile(page, 'BINARIO.ZAV', Buffer.from([0, 1, 2, 255, 254, 10, 0, 0, 7, 10]));
  await calculate(page);
  assert.match(await page.locator('#status').textContent() ?? '', /^Terminado en/);
  await openFile(page, 'VACIO.ZAV', Buffer.alloc(0));
  assert.equal(await page.locator('#status').textContent(), 'Listo.');
  assert.equal(await page.locator('#console').textContent(), '');
  await context.close();
});

/**
 * A long run without losses, in each language: EJEMPLO with MAXITE
 * 9,999,999 and TOLE 0, whose passes without losses never meet TOLE 0 and
 * write nothing while they go; the status counts them all the same.
 * @type {{ language: string, switchTo?: string, calculate: string, stop: string, counting: RegExp, stopped: string }[]}
 */
const LONG_RUNS_WITHOUT_LOSSES = [
  { language: 'Spanish', calculate: 'Calcular', stop: 'Detener', counting: /^Calculando… [\d.]+ s, pasada ([1-9]\d*) del despacho sin pérdidas$/, stopped: 'Cálculo detenido.' },
  { language: 'English', switchTo: 'Switch to English', calculate: 'Calculate', stop: 'Stop', counting: /^Calculating… [\d.]+ s, pass ([1-9]\d*) of the dispatch without losses$/, stopped: 'Calculation stopped.' },
];

for (const { language, switchTo, calculate: calculateName, stop, counting, stopped } of LONG_RUNS_WITHOUT_LOSSES) {
  test(`journey: a long run without losses counts its passes within a second, and ${stop} stops it (${language})`, async () => {
    const { context, page, errors } = await openPage();
    if (switchTo) {
      await page.getByRole('button', { name: switchTo }).click();
      await page.waitForFunction(() => document.documentElement.lang === 'en');
    }
    const ejemplo = (await readFile(join(examples, 'EJEMPLO.ZAV'))).toString('latin1').split('\n');
    ejemplo[2] = '       2       1 9999999  0.0000   400.0';
    await openFile(page, 'LARGO.ZAV', Buffer.from(ejemplo.join('\n'), 'latin1'));
    // The moment of the click, and of the first status that shows a count.
    await page.evaluate((source) => {
      const pattern = new RegExp(source);
      const status = /** @type {HTMLElement} */ (document.getElementById('status'));
      document.getElementById('calculate')?.addEventListener('click', () => { document.body.dataset.clickedAt = String(performance.now()); }, { capture: true });
      new MutationObserver(() => {
        if (!document.body.dataset.countedAt && pattern.test(status.textContent ?? '')) document.body.dataset.countedAt = String(performance.now());
      }).observe(status, { childList: true, characterData: true, subtree: true });
    }, counting.source);
    await page.getByRole('button', { name: calculateName }).click();
    await page.waitForFunction(() => document.body.dataset.countedAt !== undefined, undefined, { timeout: 5000 });
    const [clicked, counted] = await page.evaluate(() => [Number(document.body.dataset.clickedAt), Number(document.body.dataset.countedAt)]);
    assert.ok(counted - clicked < 1000, `the first count ${counted - clicked} ms after ${calculateName}`);
    // The count goes on growing while the passes go on.
    const passes = async () => Number(counting.exec(await page.locator('#status').textContent() ?? '')?.[1] ?? 0);
    const first = await passes();
    assert.ok(first > 0, `a count above zero: ${first}`);
    await page.waitForFunction(({ source, before }) => Number(new RegExp(source).exec(document.getElementById('status')?.textContent ?? '')?.[1] ?? 0) > before, { source: counting.source, before: first });
    // The stop is prompt in the middle of the passes, and nothing comes after it.
    assert.equal(await page.getByRole('button', { name: stop }).getAttribute('id'), 'stop');
    const [stoppedMs, shown] = await page.evaluate(() => {
      const begun = performance.now();
      document.getElementById('stop')?.click();
      return [performance.now() - begun, document.getElementById('status')?.textContent];
    });
    assert.equal(shown, stopped);
    assert.ok(stoppedMs < 500, `stopped in ${stoppedMs} ms`);
    assert.equal(await page.getByRole('button', { name: stop }).isDisabled(), true);
    await page.waitForTimeout(300);
    assert.equal(await page.locator('#status').textContent(), stopped, 'no count after the stop');
    assert.equal(await page.locator('#report').textContent(), '');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('journey: a long run counts its iterations within a second, and the reading of its results how far it is', async () => {
  const { context, page } = await openPage();
  // One plant whose losses keep the balance above TOLE 0: a line per iteration.
  await openFile(page, 'SINFIN.ZAV', endlessCase(9999999));
  await page.evaluate(() => {
    const status = /** @type {HTMLElement} */ (document.getElementById('status'));
    document.getElementById('calculate')?.addEventListener('click', () => { document.body.dataset.clickedAt = String(performance.now()); }, { capture: true });
    new MutationObserver(() => {
      if (!document.body.dataset.countedAt && /, [1-9]\d* iteraciones/.test(status.textContent ?? '')) document.body.dataset.countedAt = String(performance.now());
    }).observe(status, { childList: true, characterData: true, subtree: true });
  });
  await page.getByRole('button', { name: 'Calcular' }).click();
  await page.waitForFunction(() => document.body.dataset.countedAt !== undefined, undefined, { timeout: 5000 });
  const [clicked, counted] = await page.evaluate(() => [Number(document.body.dataset.clickedAt), Number(document.body.dataset.countedAt)]);
  assert.ok(counted - clicked < 1000, `the first count ${counted - clicked} ms after Calcular`);
  const count = () => page.locator('#status').textContent().then((text) => Number(/(\d+) iteraciones/.exec(text ?? '')?.[1] ?? 0));
  const first = await count();
  await page.waitForFunction((before) => Number(/(\d+) iteraciones/.exec(document.getElementById('status')?.textContent ?? '')?.[1] ?? 0) > Number(before), first);
  // Detener is prompt in the middle of the run: the page, not the run, answers it.
  const [stoppedMs, stopped] = await page.evaluate(() => {
    const begun = performance.now();
    document.getElementById('stop')?.click();
    return [performance.now() - begun, document.getElementById('status')?.textContent];
  });
  assert.equal(stopped, 'Cálculo detenido.');
  assert.ok(stoppedMs < 500, `stopped in ${stoppedMs} ms`);

  // A run of 60,000 iterations: then the reading of its results counts
  // them again, out of the run's 59,999 (MAXITE − 1).
  await openFile(page, 'SINFIN.ZAV', endlessCase(60000));
  await page.evaluate(() => {
    const status = /** @type {HTMLElement} */ (document.getElementById('status'));
    new MutationObserver(() => {
      if (/Leyendo los resultados… [\d.]+ s, [1-9]\d* de 59999 iteraciones/.test(status.textContent ?? '')) document.body.dataset.readingCounted = 'true';
    }).observe(status, { childList: true, characterData: true, subtree: true });
  });
  await untilEnded(page, 'finished', () => page.getByRole('button', { name: 'Calcular' }).click());
  assert.equal(await page.locator('body').getAttribute('data-reading-counted'), 'true', 'the reading counted the iterations written again');
  await context.close();
});

/** The demands of the sweep's data table (the last plot's), in order. @param {Page} page */
const sweptDemands = (page) => page.locator('#plots figure').last().locator('details tbody tr td:first-child')
  .evaluateAll((cells) => cells.map((cell) => cell.textContent));

/**
 * The sweep's fields: filled from the case (the sum of PGMIN to the sum of
 * PGMAX of LIMITE, 50 + 50 to 250 + 350, in 20 steps of 25), or typed; the
 * points are the program's, worked out in decimal (19.1 + 0.1 + 0.1 is
 * 19.300000000000004 in binary, past 19.3: the last point would be lost).
 * @type {{ journey: string, example: string, range?: [string, string, string], demands: string[] }[]}
 */
const SWEEPS = [
  { journey: 'filled from LIMITE', example: 'LIMITE.ZAV', demands: Array.from({ length: 21 }, (_, k) => String(100 + 25 * k)) },
  { journey: '400 to 600 by 50, typed', example: 'LIMITE.ZAV', range: ['400', '600', '50'], demands: ['400', '450', '500', '550', '600'] },
  { journey: '19.1 to 19.3 by 0.1 in per unit', example: 'OCHO.ZAV', range: ['19.1', '19.3', '0.1'], demands: ['19.1', '19.2', '19.3'] },
];

for (const { journey, example, range, demands } of SWEEPS) {
  test(`journey: the sweep ${journey}`, async () => {
    const { context, page, errors } = await openPage();
    await chooseExample(page, example);
    if (range) {
      await fill(page, 'Desde', range[0]);
      await fill(page, 'Hasta', range[1]);
      await fill(page, 'Paso', range[2]);
    } else {
      assert.deepEqual([await page.getByLabel('Desde').inputValue(), await page.getByLabel('Hasta').inputValue(), await page.getByLabel('Paso').inputValue()], ['100', '600', '25']);
    }
    await calculate(page);
    assert.deepEqual(await sweptDemands(page), demands, journey);
    assert.match(await page.locator('#status').textContent() ?? '', NORMAL, journey);
    if (range) {
      // The address keeps the sweep with the case: a new context opens both.
      await page.waitForFunction((text) => location.hash.includes(`&sweep=${encodeURIComponent(text)}`), range.join(':'));
      const other = await openPage({}, page.url());
      assert.equal(await other.page.getByLabel('Paso').inputValue(), range[2]);
      await calculate(other.page);
      assert.deepEqual(await sweptDemands(other.page), demands, `${journey}, from the address`);
      await other.context.close();
    }
    assert.deepEqual(errors, [], journey);
    await context.close();
  });
}

/** Ranges the program refuses, with its reason, shown beside the fields; Calcular waits. */
const REFUSED_SWEEPS = [
  { range: ['100', '600', '0'], reason: /FROM:TO:STEP needs a nonzero STEP that leads from FROM to TO/ },
  { range: ['600', '100', '25'], reason: /FROM:TO:STEP needs a nonzero STEP that leads from FROM to TO/ },
  { range: ['100', 'seiscientos', '25'], reason: /not a number: 'seiscientos'/ },
  { range: ['100', '600', '0.000001'], reason: /a sweep makes at most 100000 rows/ },
];

test('journey: a sweep the program refuses is refused in the form, with its reason', async () => {
  const { context, page, errors } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  for (const { range, reason } of REFUSED_SWEEPS) {
    await fill(page, 'Desde', range[0]);
    await fill(page, 'Hasta', range[1]);
    await fill(page, 'Paso', range[2]);
    await page.waitForFunction((text) => document.getElementById('sweep-range')?.dataset.checked === text, range.join(':'));
    assert.match(await page.locator('#sweep-note').textContent() ?? '', new RegExp(`^El programa no acepta este barrido: .*${reason.source}`), range.join(':'));
    assert.equal(await page.getByLabel('Paso').getAttribute('aria-invalid'), 'true');
    assert.ok(await page.getByRole('button', { name: 'Calcular' }).isDisabled(), range.join(':'));
    assert.equal(await page.locator('#status').textContent(), 'Corrija los campos marcados antes de calcular.');
  }
  await fill(page, 'Paso', '50');
  await fill(page, 'Desde', '100');
  await fill(page, 'Hasta', '600');
  await page.waitForFunction(() => document.getElementById('sweep-range')?.dataset.checked === '100:600:50');
  assert.equal(await page.locator('#sweep-note').textContent(), '');
  await calculate(page);
  assert.equal((await sweptDemands(page)).length, 11);
  assert.deepEqual(errors, []);
  await context.close();
});

/**
 * The load curve, typed or opened, run by its button or by Ctrl+Enter in
 * the demands box: EJEMPLO at 400 MW costs 4408.8527 $/h and at 580 MW
 * (LIMITE's demand) 6343.1246 $/h, the two reports' COSTO TOTAL.
 * @type {{ journey: string, take: (page: Page) => Promise<void> }[]}
 */
const CURVES = [
  { journey: 'typed, Ctrl+Enter in the demands box', take: async (page) => {
    await page.getByLabel('Demandas', { exact: true }).fill('# día\n400\n580\n');
    await untilEnded(page, 'curve-finished', () => page.getByLabel('Demandas', { exact: true }).press('Control+Enter'));
  } },
  { journey: 'a file opened, "Ejecutar la curva"', take: async (page) => {
    await openFile(page, 'DIA.CSV', Buffer.from('hora,PD\r\n1,400\r\n2,580\r\n'), '#curve-file');
    await page.waitForFunction(() => /** @type {HTMLTextAreaElement} */ (document.getElementById('curve-demands')).value.includes('580'));
    await untilEnded(page, 'curve-finished', () => page.getByRole('button', { name: 'Ejecutar la curva' }).click());
  } },
];

for (const { journey, take } of CURVES) {
  test(`journey: the load curve ${journey}`, async () => {
    const { context, page, errors } = await openPage();
    await chooseExample(page, 'EJEMPLO.ZAV');
    const finishedRuns = await page.locator('body').getAttribute('data-finished');
    await take(page);
    assert.equal(await page.locator('body').getAttribute('data-finished'), finishedRuns, 'the case itself did not run');
    assert.equal(await page.locator('[data-mark="curve-period"]').count(), 2);
    const day = Number(await page.locator('#curve .day-cost').getAttribute('data-value'));
    assert.ok(Math.abs(day - (4408.8527 + 6343.1246)) < 2e-4, `the day costs ${day}`);
    assert.equal(await page.locator('#status').textContent(), 'Curva de carga calculada: 2 periodos.');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('journey: "Guardar .ZAV" saves the bytes under the case name; the address and a reload keep the case, the limits and the sweep', async () => {
  const { context, page } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  await fill(page, 'PD (demanda)', '560');
  await page.getByLabel('Aplicar los límites de generación').check();
  await fill(page, 'Paso', '100');
  await page.getByLabel('Nombre del caso').fill('MIO');
  const saved = await download(page, 'Guardar .ZAV');
  assert.equal(saved.name, 'MIO.ZAV');
  // PD is F8.4 in columns 33 to 40 of line 3; every other byte is LIMITE's.
  const lines = (await readFile(join(examples, 'LIMITE.ZAV'))).toString('latin1').split('\n');
  lines[2] = `${lines[2].slice(0, 32)}560.0000${lines[2].slice(40)}`;
  assert.equal(saved.text, lines.join('\n'));
  await page.waitForFunction(() => /#case=MIO&z=.*&limits=enforced&sweep=100%3A600%3A100/.test(location.hash));
  await page.waitForTimeout(400);
  for (const address of [page.url(), session.server.url]) {
    // The address in a new context; then a reload of the bare address, from the storage.
    const other = address === page.url() ? await openPage({}, address) : { page, context };
    if (address !== page.url()) {
      await page.goto(address);
      await page.waitForSelector('body[data-ready="true"]');
    }
    assert.equal(await other.page.getByLabel('PD (demanda)').inputValue(), '560.0000');
    assert.ok(await other.page.getByLabel('Aplicar los límites de generación').isChecked());
    await calculate(other.page);
    await assertSeen(other.page, {
      report: { name: 'MIO.SAL', lines: [ENFORCED, /\(PD\) \.+ = 560\.00000/] }, summary: /fin normal.*Límites aplicados también con pérdidas/, plots: 4, status: NORMAL,
    }, address);
    assert.deepEqual(await sweptDemands(other.page), ['100', '200', '300', '400', '500', '600']);
    if (other.context !== context) await other.context.close();
  }
  await context.close();
});

test('journey: offline after one visit, an example runs with its report', async () => {
  const { context, page, errors } = await openPage({ serviceWorkers: 'allow' });
  await reloadOffline(page, context);
  await chooseExample(page, 'OCHO.ZAV');
  await calculate(page);
  await assertSeen(page, { report: { name: 'OCHO.SAL', lines: [/ARCHIVO DE DATOS \.\.\. = OCHO\.ZAV/] }, summary: /fin normal/, plots: 4, status: NORMAL }, 'offline');
  assert.deepEqual(errors, []);
  await context.close();
});
