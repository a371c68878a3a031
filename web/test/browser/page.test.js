// The page in Debian's Chromium, headless, served from ZAV_SITE_DIR on
// 127.0.0.1: the conformance corpus through the file input, the form's
// columns, the checker's findings, the worker's progress and stop, the
// plots and the two languages.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, mkdir } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from './site-server.js';
import { launchBrowser } from './browser.js';
import { site, RUN_TIMEOUT } from './page-session.js';

const here = dirname(fileURLToPath(import.meta.url));
const corpus = join(here, '..', '..', '..', 'tests', 'conformance');
const output = process.env.ZAV_WEB_TEST_OUTPUT ?? join(site, '..', 'web-test-output');

/** @type {Awaited<ReturnType<typeof serveSite>>} */
let server;
/** @type {import('playwright-core').Browser} */
let browser;
/** @type {import('playwright-core').Page} */
let page;

before(async () => {
  assert.ok(site && existsSync(join(site, 'index.html')), 'ZAV_SITE_DIR names the built page');
  for (const program of ['zav.wasm', 'zav-check.wasm']) assert.ok(existsSync(join(site, program)), `${program} beside the page`);
  server = await serveSite(site);
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
  page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready="true"]');
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** Opens a case file through the page's file input and waits until the page has it. @param {string} file */
async function openCase(file) {
  const opened = Number(await page.locator('body').getAttribute('data-opened'));
  await page.getByLabel('Abrir caso').setInputFiles(file);
  await page.waitForFunction((before) => Number(document.body.dataset.opened) > before, opened);
}

/** Clicks Calcular and waits for the run's exit status. */
async function calculate() {
  await page.getByRole('button', { name: 'Calcular' }).click();
  await page.waitForSelector('#console[data-status]', { timeout: RUN_TIMEOUT });
  return Number(await page.locator('#console').getAttribute('data-status'));
}

/** The report as the page's download gives it, or null when the button is off. */
async function downloadedReport() {
  const button = page.getByRole('button', { name: 'Descargar reporte' });
  if (await button.isDisabled()) return null;
  const [download] = await Promise.all([page.waitForEvent('download'), button.click()]);
  return readFile(/** @type {string} */ (await download.path()));
}

/**
 * The conformance cases the page can run: a case file alone in the working
 * directory (the page's file system starts with the opened file only),
 * answered at the prompt with its base name. The page always gives the key
 * line; `keyLine` says whether the case's input does too, so that its
 * console and exit status are the page's as well.
 */
async function pageCases() {
  const cases = [];
  for (const name of (await readdir(corpus)).sort()) {
    const input = join(corpus, name, 'input');
    if (!existsSync(input)) continue;
    const files = await readdir(input);
    if (files.length !== 1 || !files[0].endsWith('.ZAV')) continue;
    const base = files[0].slice(0, -4);
    const [answer, ...rest] = (await readFile(join(corpus, name, 'stdin'), 'latin1')).split('\n');
    if (answer.replace(/\r$/, '').trimEnd() !== base) continue;
    cases.push({ name, file: join(input, files[0]), base, keyLine: rest.join('\n') !== '' });
  }
  return cases;
}

test('every conformance case opened through the file input gives the expected report, byte for byte', async (context) => {
  const cases = await pageCases();
  context.diagnostic(`${cases.length} cases, ${cases.filter((item) => item.keyLine).length} with their console and status`);
  assert.ok(cases.length >= 50, `${cases.length} cases`);
  for (const { name, file, base, keyLine } of cases) {
    await openCase(file);
    assert.equal(await page.getByLabel('Nombre del caso').inputValue(), base);
    const status = await calculate();
    const expected = join(corpus, name, 'expected');
    const reportFile = join(expected, 'files', `${base}.SAL`);
    const report = await downloadedReport();
    assert.deepEqual(report, existsSync(reportFile) ? await readFile(reportFile) : null, `${name}: report`);
    if (keyLine) {
      assert.equal(status, Number((await readFile(join(expected, 'status'), 'latin1')).trim()), `${name}: status`);
      assert.equal(await page.locator('#console').textContent(), await readFile(join(expected, 'stdout'), 'latin1'), `${name}: console`);
    }
  }
});

test('a case typed into the form gives its text column by column, and a value that does not fit is refused', async () => {
  await page.getByRole('button', { name: 'Caso nuevo' }).click();
  const fill = (/** @type {string} */ label, /** @type {string} */ value) => page.getByLabel(label, { exact: true }).fill(value);
  await fill('Título, línea 1', 'DOS PLANTAS');
  await fill('Título, línea 2', 'A MANO');
  await fill('PD (demanda)', '400');
  const plants = [['50', '250', '0.004', '8', '500'], ['50', '350', '.006', '7', '400']];
  for (const [row, values] of plants.entries()) {
    for (const [index, field] of ['PGMIN', 'PGMAX', 'A', 'B', 'C'].entries()) await fill(`${field} de la planta ${row + 1}`, values[index]);
  }
  await fill('B(1,1)', '0.0001');
  await fill('B(1,2)', '1e-5');
  await fill('B(2,2)', '0.00015');
  assert.equal(await page.getByLabel('B(2,1)', { exact: true }).inputValue(), '1e-5', 'B kept symmetric');
  // Each line worked out by hand from the widths of (3I8,2F8.4), (I4,2F6.2,3F8.4) and (8F10.6).
  const expected = [
    'DOS PLANTAS',
    'A MANO',
    '       2       1      10  0.0001400.0000',
    'NUM.PGMIN PGMAX  COEF A  COEF B  COEF C',
    '   1 50.00250.00  0.0040  8.0000500.0000',
    '   2 50.00350.00  0.0060  7.0000400.0000',
    'COEFICIENTES DE PERDIDAS B(I,J)',
    '  0.000100     1.E-5',
    '     1.E-5  0.000150',
  ];
  const lines = await page.locator('#case-text .line').evaluateAll((nodes) => nodes.map((node) => node.childNodes[1]?.textContent ?? ''));
  assert.deepEqual(lines, expected);

  await fill('PGMAX de la planta 1', '2500.55');
  const note = page.locator('#note-plant-0-PGMAX');
  assert.equal(await note.textContent(), 'No cabe en sus 6 columnas.');
  assert.equal(await page.getByLabel('PGMAX de la planta 1').getAttribute('aria-invalid'), 'true');
  assert.ok(await page.getByRole('button', { name: 'Calcular' }).isDisabled());
  await fill('PGMAX de la planta 1', '250');
  assert.equal(await note.textContent(), '');
  assert.ok(await page.getByRole('button', { name: 'Calcular' }).isEnabled());
});

test('an example from the menu, a file dropped on the page, and the case saved as it was opened', async () => {
  const examples = join(here, '..', '..', '..', 'examples');
  await page.getByLabel('Ejemplos').selectOption('OCHO.ZAV');
  await page.waitForFunction(() => /** @type {HTMLInputElement} */ (document.getElementById('case-name')).value === 'OCHO');
  assert.equal(await page.getByLabel('N (número de plantas)').inputValue(), '8');
  const [saved] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Guardar .ZAV' }).click()]);
  assert.equal(saved.suggestedFilename(), 'OCHO.ZAV');
  assert.deepEqual(await readFile(/** @type {string} */ (await saved.path())), await readFile(join(examples, 'OCHO.ZAV')));

  const dropped = await readFile(join(corpus, 'ex-crlf-commas', 'input', 'EJEMPLO.ZAV'), 'latin1');
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'soltado.zav'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, dropped);
  await page.waitForFunction(() => /** @type {HTMLInputElement} */ (document.getElementById('case-name')).value === 'soltado');
  // "400" in PD (F8.4) without its point reads as 0.0400.
  assert.equal(await page.getByLabel('PD (demanda)').inputValue(), '0.0400');
  assert.equal(await page.locator('#case-text .line').count(), 9);
});

test('a mistyped case shows the checker finding at its line and beside the field', async () => {
  await openCase(join(corpus, 'err-plant-2', 'input', 'EJEMPLO.ZAV'));
  await page.waitForSelector('#findings[data-state="checked"]');
  assert.equal(await page.locator('#case-text .line[data-finding-line]').getAttribute('data-finding-line'), '6');
  const caret = page.locator('#case-text .caret[data-finding-line="6"]');
  assert.match(await caret.textContent() ?? '', /^ {4}\^ .*ERROR EN LOS DATOS DE MAQUINAS/);
  assert.match(await page.locator('#note-plant-1-K').textContent() ?? '', /MAQUINAS/);
});

test('the plots hold one mark per plant and one point per iteration', async () => {
  await openCase(join(corpus, 'ex-losses-400', 'input', 'EJEMPLO.ZAV'));
  await calculate();
  await page.waitForSelector('#plots[data-state="swept"]', { timeout: RUN_TIMEOUT });
  const report = await readFile(join(corpus, 'ex-losses-400', 'expected', 'files', 'EJEMPLO.SAL'), 'latin1');
  const iterations = report.split('\n').filter((line) => line.startsWith(' ITERACION ')).length;
  assert.equal(await page.locator('[data-mark="plant"]').count(), 2);
  assert.equal(await page.locator('[data-mark="plant-cost"]').count(), 2);
  assert.equal(await page.locator('[data-mark="iteration"]').count(), iterations);
  assert.ok((await page.locator('[data-mark="sweep"]').count()) > 1);
  assert.equal(await page.getByRole('region', { name: 'Gráficos' }).getByRole('img').count(), 6);
  await mkdir(output, { recursive: true });
  await page.screenshot({ path: join(output, 'web-page.png'), fullPage: true });
});

test('a long run shows its progress, leaves the page responsive, and stops', async () => {
  // One plant whose losses keep the balance from ever reaching TOLE 0: the
  // iteration runs to MAXITE, far longer than the test waits.
  await page.getByRole('button', { name: 'Caso nuevo' }).click();
  const fill = (/** @type {string} */ label, /** @type {string} */ value) => page.getByLabel(label, { exact: true }).fill(value);
  await fill('N (número de plantas)', '1');
  await fill('MAXITE (máximo de iteraciones)', '99999999');
  await fill('TOLE (tolerancia)', '0');
  await fill('PD (demanda)', '500');
  for (const [field, value] of [['PGMIN', '1'], ['PGMAX', '999.99'], ['A', '0.5'], ['B', '0'], ['C', '100']]) await fill(`${field} de la planta 1`, value);
  await fill('B(1,1)', '0.0005');
  await page.getByRole('button', { name: 'Calcular' }).click();
  await page.waitForFunction(() => /[1-9]\d* iteraciones/.test(document.getElementById('status')?.textContent ?? ''));
  await fill('Título, línea 1', 'SIGUE RESPONDIENDO');
  assert.match(await page.locator('#case-text .line').first().textContent() ?? '', /SIGUE RESPONDIENDO/);
  await page.getByRole('button', { name: 'Detener' }).click();
  assert.equal(await page.locator('#status').textContent(), 'Cálculo detenido.');
  assert.ok(await page.getByRole('button', { name: 'Calcular' }).isEnabled());
});

test('the page speaks English on request and Spanish again', async () => {
  await page.getByRole('button', { name: 'Switch to English' }).click();
  // The English texts come with the first switch.
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  assert.equal(await page.getByRole('button', { name: 'Calculate' }).count(), 1);
  assert.equal(await page.getByRole('region', { name: 'Console' }).count(), 1);
  assert.equal(await page.getByLabel('Open case').count(), 1);
  await page.getByRole('button', { name: 'Cambiar a español' }).click();
  await page.waitForFunction(() => document.documentElement.lang === 'es');
  for (const name of ['Consola', 'Reporte', 'Gráficos']) assert.equal(await page.getByRole('region', { name }).count(), 1, name);
  assert.equal(await page.getByRole('button', { name: 'Calcular' }).count(), 1);
});

test('the plant table fits its box in a wide window, and the page does not scroll sideways in a narrow one', async () => {
  // LIMITE draws checker findings beside PD and PGMAX, whose texts are long.
  await openCase(join(here, '..', '..', '..', 'examples', 'LIMITE.ZAV'));
  assert.equal(await calculate(), 0);
  const plantTable = () => page.evaluate(() => {
    const table = /** @type {HTMLElement} */ (document.querySelector('#plants'));
    return { table: table.scrollWidth, box: /** @type {HTMLElement} */ (table.closest('fieldset')).clientWidth };
  });
  const wide = await plantTable();
  assert.ok(wide.table <= wide.box, `the plant table is ${wide.table} px wide in a box of ${wide.box} px`);
  await page.setViewportSize({ width: 420, height: 900 });
  try {
    await page.waitForSelector('#plots[data-state="swept"]', { timeout: RUN_TIMEOUT });
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 420, `the page is ${width} px wide`);
  } finally {
    await page.setViewportSize({ width: 1400, height: 1000 });
  }
});
