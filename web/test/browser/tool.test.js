// The page as a tool people keep open, in Debian's Chromium: results that
// belong to their case, the summary after each ending, stoppable work,
// files of any size and encoding, the case kept in the address and across
// reloads, offline use, keyboard focus and printing (accessibility in
// every state: states.test.js). Each test has a browser context of its own.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage, chooseExample, reloadOffline, calculate, endlessCase, RUN_TIMEOUT } from './page-session.js';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..', '..');
const corpus = join(root, 'tests', 'conformance');
const examples = join(root, 'examples');

const session = servePage();
const { openPage } = session;

/** @param {import('playwright-core').Page} page @param {string} file @param {Buffer} [contents] */
async function openCase(page, file, contents) {
  const opened = Number(await page.locator('body').getAttribute('data-opened'));
  const input = page.locator('#open-case');
  if (contents) await input.setInputFiles({ name: file, mimeType: 'text/plain', buffer: contents });
  else await input.setInputFiles(file);
  await page.waitForFunction((before) => Number(document.body.dataset.opened) > before, opened);
}

/** @param {import('playwright-core').Page} page @param {string} label @param {string} value */
const fill = (page, label, value) => page.getByLabel(label, { exact: true }).fill(value);

/** @param {import('playwright-core').Page} page @param {string} name */
async function download(page, name) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
  return { name: file.suggestedFilename(), bytes: await readFile(/** @type {string} */ (await file.path())) };
}

test('results belong to their case: a new case clears them, an edit marks them, a download is named after the case that ran', async () => {
  const { context, page, errors } = await openPage();
  await chooseExample(page, 'OCHO.ZAV');
  await calculate(page);
  assert.equal(await page.locator('.plants-summary tbody tr').count(), 8);
  await chooseExample(page, 'EJEMPLO.ZAV');
  assert.ok(await page.getByRole('button', { name: 'Descargar reporte' }).isDisabled(), 'no report of OCHO for EJEMPLO');
  assert.equal(await page.locator('#plots').getAttribute('data-state'), 'empty');
  assert.equal(await page.locator('#report').textContent(), '');
  assert.equal(await page.locator('#examples').inputValue(), 'EJEMPLO.ZAV', 'the menu names the example shown');

  await calculate(page);
  await fill(page, 'PD (demanda)', '450');
  const stale = page.locator('#stale');
  assert.ok(await stale.isVisible());
  assert.match(await stale.textContent() ?? '', /EJEMPLO/);
  await page.locator('#case-name').fill('OTRO');
  const report = await download(page, 'Descargar reporte');
  assert.equal(report.name, 'EJEMPLO.SAL', 'named after the case that ran');
  assert.match(report.bytes.toString('latin1'), /EJEMPLO\.ZAV/);
  assert.match(report.bytes.toString('latin1'), /400\.0/, 'the demand of the run, not the one typed since');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the summary tells each ending in words, with LAMBDA, the losses, each plant and the costs', async () => {
  const { context, page, errors } = await openPage();
  // [case, ending, what the summary says]: the values are the report's own
  // (ex-losses-400: LAMBDA 10.115669, PL .113989E+02, COSTO TOTAL 4408.8527).
  /** @type {[string, string, string, RegExp[]][]} */
  const cases = [
    ['ex-losses-400', 'EJEMPLO.ZAV', 'normal', [/Resumen fin normal LAMBDA\s*10\.115669/, /PL\s*11\.3989 MW/, /Costo total\s*4408\.8527/]],
    ['err-general', 'EJEMPLO.ZAV', 'general_data_error', [/error en los datos generales — línea 3 del archivo de datos — \*\*\* ERROR EN LOS DATOS GENERALES \*\*\*/]],
    ['ex-maxite-1', 'EJEMPLO.ZAV', 'not_converged', [/sin convergencia en la iteración con pérdidas/, /tras 1 iteraciones el balance/]],
    ['ex-nan-balance', 'EJEMPLO.ZAV', 'not_converged', [/balance \|BAL\| = no finito/]],
    ['ex-crlf-commas', 'EJEMPLO.ZAV', 'lossless_not_converged', [/sin convergencia en el despacho sin pérdidas/]],
    ['random-case039', 'EJEMPLO.ZAV', 'no_network', [/caso sin red/, /PL\s*sin red/]],
    ['random-case014', 'EJEMPLO97.ZAV', 'fatal', [/falla fatal del programa/, /End of file/]],
  ];
  for (const [name, file, ending, texts] of cases) {
    await openCase(page, join(corpus, name, 'input', file));
    await calculate(page);
    const summary = page.getByRole('region', { name: 'Resumen' });
    assert.equal(await summary.locator('.ending').getAttribute('data-ending'), ending, name);
    const text = (await summary.innerText()).replace(/\s+/g, ' ');
    for (const expected of texts) assert.match(text, new RegExp(expected.source, "i"), name);
    const status = await page.locator('#status').textContent() ?? '';
    assert.doesNotMatch(status, /estado de salida|exit status/, name);
    assert.ok(status.includes(await summary.locator('.ending').textContent() ?? '-'), `${name}: the status says how the run ended`);
    if (ending !== 'normal' && ending !== 'no_network' && ending !== 'not_converged') {
      assert.doesNotMatch(await page.locator('#plots').textContent() ?? '', /Calcule un caso/, `${name}: the plots say why they are empty`);
    }
  }
  // LIMITE: plant 1 breaks its PGMAX (323.9211 MW against 250 in the report).
  await chooseExample(page, 'LIMITE.ZAV');
  await calculate(page);
  const plant = page.locator('.plants-summary tr[data-plant="1"]');
  assert.match(await plant.innerText(), /323\.9211[\s\S]*sobre PGMAX por 73\.9211/);
  assert.ok(await page.locator('#summary-region').evaluate((node) => {
    const box = node.getBoundingClientRect();
    return box.top >= 0 && box.top < window.innerHeight;
  }), 'the summary is brought into view');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a UTF-8, a Latin-1 and a marked title are shown as written and kept through an edit of PD', async () => {
  const { context, page, errors } = await openPage();
  const ejemplo = await readFile(join(examples, 'EJEMPLO.ZAV'));
  const [, ...rest] = ejemplo.toString('latin1').split('\n');
  const body = Buffer.from(rest.join('\n'), 'latin1');
  const title = 'DESPACHO ECONÓMICO';
  /** @type {[string, Buffer][]} */
  const files = [
    ['UTF8.ZAV', Buffer.concat([Buffer.from(`${title}\n`, 'utf8'), body])],
    ['LATIN1.ZAV', Buffer.concat([Buffer.from(`${title}\n`, 'latin1'), body])],
    ['MARCA.ZAV', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(`${title}\n`, 'utf8'), body])],
  ];
  for (const [name, bytes] of files) {
    await openCase(page, name, bytes);
    assert.equal(await page.getByLabel('Título, línea 1').inputValue(), title, name);
    assert.match(await page.locator('#case-text .line').first().textContent() ?? '', new RegExp(title), name);
    assert.equal(await page.locator('#case-text .byte-order-mark').count(), name === 'MARCA.ZAV' ? 1 : 0, name);
    // The checker names the mark, in the page's language.
    await page.waitForSelector('#findings[data-state="checked"]');
    const marked = /marca de orden de bytes/.test(await page.locator('#findings').innerText());
    assert.equal(marked, name === 'MARCA.ZAV', name);
    await fill(page, 'PD (demanda)', '500');
    const saved = await download(page, 'Guardar .ZAV');
    // PD is F8.4 in columns 33 to 40 of the general line: "500" becomes
    // "500.0000"; every other byte stays.
    const lines = bytes.toString('latin1').split('\n');
    lines[2] = lines[2].slice(0, 32) + '500.0000' + lines[2].slice(40);
    assert.deepEqual(saved.bytes, Buffer.from(lines.join('\n'), 'latin1'), name);
    await fill(page, 'Título, línea 1', `${title} Ñ`);
    const retitled = await download(page, 'Guardar .ZAV');
    const encoded = name === 'LATIN1.ZAV' ? Buffer.from(`${title} Ñ`, 'latin1') : Buffer.from(`${title} Ñ`, 'utf8');
    assert.ok(retitled.bytes.includes(encoded), `${name}: the title written back in the file's encoding`);
  }
  // A character Latin-1 lacks is refused in a Latin-1 file.
  await fill(page, 'Título, línea 1', 'PRUEBA €');
  assert.equal(await page.getByLabel('Título, línea 1').getAttribute('aria-invalid'), 'false', 'the marked file is UTF-8');
  await openCase(page, 'LATIN1.ZAV', files[1][1]);
  await fill(page, 'Título, línea 1', 'PRUEBA €');
  assert.equal(await page.getByLabel('Título, línea 1').getAttribute('aria-invalid'), 'true');
  assert.ok(await page.locator('#calculate').isDisabled());
  assert.deepEqual(errors, []);
  await context.close();
});

test('a 10 MB file is refused at once; the page stays responsive and its case unchanged', async () => {
  const { context, page, errors } = await openPage();
  await page.waitForSelector('#findings[data-state="checked"]');
  const before = await page.locator('#case-text').textContent();
  const huge = Buffer.alloc(10 * 1024 * 1024, 'A\n');
  // The time from the file's arrival in the page to the refusal, in the page.
  await page.evaluate(() => {
    const input = /** @type {HTMLInputElement} */ (document.getElementById('open-case'));
    input.addEventListener('change', () => { document.body.dataset.fileAt = String(performance.now()); }, { capture: true });
    new MutationObserver(() => { document.body.dataset.refusedAt = String(performance.now()); })
      .observe(/** @type {HTMLElement} */ (document.getElementById('file-message')), { childList: true, characterData: true, subtree: true });
  });
  await page.locator('#open-case').setInputFiles({ name: 'ENORME.ZAV', mimeType: 'text/plain', buffer: huge });
  await page.waitForFunction(() => (document.getElementById('file-message')?.textContent ?? '') !== '');
  const [fileAt, refusedAt] = await page.evaluate(() => [Number(document.body.dataset.fileAt), Number(document.body.dataset.refusedAt)]);
  assert.ok(refusedAt - fileAt < 200, `refused ${refusedAt - fileAt} ms after the file came`);
  assert.match(await page.locator('#file-message').textContent() ?? '', /10485760 bytes.*65536/);
  assert.equal(await page.locator('#case-text').textContent(), before);
  assert.equal(await page.locator('#findings').getAttribute('data-state'), 'checked');
  assert.equal(await page.locator('#case-name').inputValue(), 'EJEMPLO');
  // A file under the bound with far more lines than a case: shown in part.
  await openCase(page, 'LARGO.ZAV', Buffer.concat([await readFile(join(examples, 'EJEMPLO.ZAV')), Buffer.alloc(60000, '*\n')]));
  assert.match(await page.locator('#case-text .more').textContent() ?? '', /líneas más/);
  await page.waitForSelector('#findings[data-state="checked"]');
  await calculate(page);
  assert.equal(await page.locator('.ending').getAttribute('data-ending'), 'normal');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the runs that feed the plots stop, a new case ends them, and a long run shows its time and iterations', async () => {
  const { context, page, errors } = await openPage();
  await openCase(page, 'SINFIN.ZAV', endlessCase(60000));
  // The dialogue ends; the run for the results record (as long again)
  // follows, then the sweep. "Detener" is pressed by the page itself as
  // soon as the reading shows (a click from here could come after the
  // reading's end).
  await page.evaluate(() => {
    const status = /** @type {HTMLElement} */ (document.getElementById('status'));
    const stop = /** @type {HTMLButtonElement} */ (document.getElementById('stop'));
    const watch = new MutationObserver(() => {
      if (!/Leyendo los resultados… \d+\.\d s/.test(status.textContent ?? '') || stop.disabled) return;
      watch.disconnect();
      stop.click();
    });
    watch.observe(status, { childList: true, characterData: true, subtree: true });
  });
  await page.locator('#calculate').click();
  await page.waitForFunction(() => /Detenido tras el cálculo/.test(document.getElementById('status')?.textContent ?? ''), undefined, { timeout: RUN_TIMEOUT });
  assert.match(await page.locator('#status').textContent() ?? '', /Detenido tras el cálculo/);
  assert.equal(await page.locator('#plots').getAttribute('data-state'), 'stopped');
  assert.match(await page.locator('#report').textContent() ?? '', /bytes del medio no se muestran/, 'a report of megabytes shown in part');
  assert.ok(await page.locator('#stop').isDisabled());
  // The worker is free at once: EJEMPLO runs to its end without waiting.
  await chooseExample(page, 'EJEMPLO.ZAV');
  const begun = Date.now();
  await calculate(page);
  assert.ok(Date.now() - begun < 5000, `EJEMPLO took ${Date.now() - begun} ms after the stop`);

  // A long run: its seconds grow and its iterations are counted; opening
  // another case ends it.
  await openCase(page, 'SINFIN.ZAV', endlessCase(99999999));
  await page.locator('#calculate').click();
  const reading = /Calculando… (\d+\.\d) s, (\d+) iteraciones/;
  await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('status')?.textContent ?? ''), reading.source);
  const first = Number(reading.exec(await page.locator('#status').textContent() ?? '')?.[1]);
  await page.waitForFunction(([pattern, seconds]) => {
    const parts = new RegExp(/** @type {string} */ (pattern)).exec(document.getElementById('status')?.textContent ?? '');
    return parts !== null && Number(parts[1]) > Number(seconds) && Number(parts[2]) > 0;
  }, [reading.source, first]);
  await chooseExample(page, 'LIMITE.ZAV');
  assert.ok(await page.locator('#stop').isDisabled(), 'a new case ends the run');
  await calculate(page);
  assert.equal(await page.locator('.ending').getAttribute('data-ending'), 'normal');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the iteration plot marks the gap where iterations were left out', async () => {
  const { context, page } = await openPage();
  // Some 250 iterations: the record keeps the first 100 and the last 100.
  await openCase(page, 'SINFIN.ZAV', endlessCase(250));
  await calculate(page);
  assert.equal(await page.locator('[data-mark="iteration"]').count(), 200);
  assert.equal(await page.locator('[data-mark="gap"]').count(), 2, 'one gap on each chart');
  // The gap's count is the number of iterations missing between the two kept runs.
  const kept = await page.locator('figure', { has: page.locator('[data-mark="gap"]') }).locator('details tbody tr td:first-child').evaluateAll((cells) => cells.map((cell) => Number(cell.textContent)));
  const jump = kept.findIndex((iteration, index) => index > 0 && iteration > kept[index - 1] + 1);
  assert.ok(jump > 0);
  assert.match(await page.locator('[data-mark="gap"]').first().textContent() ?? '', new RegExp(`^${kept[jump] - kept[jump - 1] - 1} iteraciones omitidas`));
  assert.equal(await page.locator('.chart polyline.series-a').count(), 2, 'the line stops at the gap');
  await context.close();
});

test('the address holds the case: a new context opens the same case, and a reload keeps it', async () => {
  const { context, page } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  await fill(page, 'PD (demanda)', '575');
  await page.waitForFunction(() => /#case=LIMITE&z=/.test(location.hash) && document.body.dataset.linked !== undefined);
  await page.waitForTimeout(400);
  const address = page.url();
  const saved = await download(page, 'Guardar .ZAV');
  const other = await openPage({}, address);
  assert.equal(await other.page.getByLabel('PD (demanda)').inputValue(), '575.0000');
  assert.equal(await other.page.locator('#case-name').inputValue(), 'LIMITE');
  assert.deepEqual((await download(other.page, 'Guardar .ZAV')).bytes, saved.bytes);
  await other.page.keyboard.press('Control+Enter');
  await other.page.waitForSelector('.ending', { timeout: RUN_TIMEOUT });
  await other.context.close();
  // A reload without the fragment finds the case in the browser's storage.
  await page.goto(session.server.url);
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.getByLabel('PD (demanda)').inputValue(), '575.0000');
  await context.close();
});

test('after one visit the page loads and runs offline; without it an example offline says so', async () => {
  const { context, page, errors } = await openPage({ serviceWorkers: 'allow' });
  await reloadOffline(page, context);
  await chooseExample(page, 'OCHO.ZAV');
  await calculate(page);
  assert.equal(await page.locator('.ending').getAttribute('data-ending'), 'normal');
  await page.waitForSelector('#findings[data-state="checked"]');
  assert.deepEqual(errors, []);
  await context.close();

  const bare = await openPage();
  await bare.context.setOffline(true);
  await bare.page.locator('#examples').selectOption('OCHO.ZAV');
  await bare.page.waitForFunction(() => /OCHO\.ZAV/.test(document.getElementById('file-message')?.textContent ?? ''));
  assert.deepEqual(bare.errors, []);
  await bare.context.close();
});

test('a manifest and an icon, no request that fails, and both programs fetched after the page is usable', async () => {
  const context = await session.browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  /** @type {string[]} */
  const failed = [];
  page.on('response', (response) => {
    if (response.status() >= 400) failed.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(session.server.url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForSelector('#findings[data-state="checked"]');
  assert.deepEqual(failed, []);
  const manifest = await (await page.request.get(new URL('manifest.webmanifest', session.server.url).href)).json();
  assert.ok(manifest.icons.some((/** @type {{ sizes: string }} */ icon) => icon.sizes === '512x512'));
  for (const icon of manifest.icons) assert.equal((await page.request.get(new URL(icon.src, session.server.url).href)).status(), 200, icon.src);
  const ready = Number(await page.locator('body').getAttribute('data-ready-ms'));
  for (const program of ['zav.wasm', 'zav-check.wasm']) {
    const asked = await page.evaluate((name) => performance.getEntriesByType('resource').find((entry) => entry.name.endsWith(`/${name}`))?.startTime ?? -1, program);
    assert.ok(asked >= ready, `${program} asked for at ${asked} ms, the page usable at ${ready} ms`);
  }
  await context.close();
});

test('from the keyboard: a skip link to the results, focus kept on a control when a run starts and stops, Ctrl+Enter runs', async () => {
  const { context, page } = await openPage();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement?.className), 'skip-link');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'results');

  await openCase(page, 'SINFIN.ZAV', endlessCase(99999999));
  await page.locator('#calculate').focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !(/** @type {HTMLButtonElement} */ (document.getElementById('stop')).disabled));
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'calculate', 'focus stays when the run starts');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'stop');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'calculate', 'focus moves to Calcular when Detener goes off');

  await chooseExample(page, 'EJEMPLO.ZAV');
  await page.getByLabel('PD (demanda)').focus();
  const finished = Number(await page.locator('body').getAttribute('data-finished') ?? 0);
  await page.keyboard.press('Control+Enter');
  await page.waitForFunction((before) => Number(document.body.dataset.finished ?? 0) > before, finished, { timeout: RUN_TIMEOUT });
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'general-PD', 'focus stays in the field');
  assert.equal(await page.locator('.ending').getAttribute('data-ending'), 'normal');
  await context.close();
});

test('the findings region changes when the findings do, not at every keystroke; the ruler follows the text sideways', async () => {
  const { context, page } = await openPage();
  await page.waitForSelector('#findings[data-state="checked"]');
  await page.evaluate(() => {
    const list = /** @type {HTMLElement} */ (document.getElementById('findings'));
    list.dataset.changes = '0';
    new MutationObserver((records) => {
      list.dataset.changes = String(Number(list.dataset.changes) + records.length);
    }).observe(list, { childList: true, subtree: true, characterData: true });
  });
  const title = page.getByLabel('Título, línea 1');
  await title.focus();
  await page.keyboard.type(' MAS TEXTO', { delay: 40 });
  await page.waitForSelector('#findings[data-state="checked"]');
  await page.waitForTimeout(300);
  assert.equal(await page.locator('#findings').getAttribute('data-changes'), '0', 'typing without a new finding changes nothing');
  await fill(page, 'PD (demanda)', '5000');
  await page.waitForFunction(() => Number(document.getElementById('findings')?.dataset.changes) > 0);

  const long = Buffer.concat([await readFile(join(examples, 'EJEMPLO.ZAV')), Buffer.from(`${'X'.repeat(300)}\n`)]);
  await openCase(page, 'ANCHO.ZAV', long);
  await page.locator('#case-text').evaluate((node) => { node.scrollLeft = 120; node.dispatchEvent(new Event('scroll')); });
  await page.waitForFunction(() => /** @type {HTMLElement} */ (document.getElementById('ruler')).scrollLeft === /** @type {HTMLElement} */ (document.getElementById('case-text')).scrollLeft);
  assert.ok(await page.locator('#ruler').evaluate((node) => node.scrollLeft) > 0);
  await context.close();
});

test('printing shows the summary, the whole report and each plot on a page of its own', async () => {
  const { context, page } = await openPage();
  await chooseExample(page, 'OCHO.ZAV');
  await calculate(page);
  await page.emulateMedia({ media: 'print' });
  const styles = await page.evaluate(() => {
    const style = (/** @type {string} */ selector) => getComputedStyle(/** @type {Element} */ (document.querySelector(selector)));
    return {
      toolbar: style('.toolbar').display, form: style('.case').display, summary: style('#summary-region').display,
      reportHeight: style('#report').maxHeight, reportOverflow: style('#report').overflowY,
      reportBreak: style('#report-region').breakBefore, figureBreak: style('#plots figure').breakBefore,
    };
  });
  assert.deepEqual(styles, {
    toolbar: 'none', form: 'none', summary: 'block', reportHeight: 'none', reportOverflow: 'visible', reportBreak: 'page', figureBreak: 'page',
  });
  const pdf = await page.pdf({ format: 'A4' });
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
  // The summary, the report of OCHO over several pages, and the four plots.
  assert.ok(pages >= 6, `${pages} printed pages`);
  await context.close();
});

test('the findings follow the page language', async (context) => {
  const { context: browserContext, page } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  await page.waitForSelector('#findings[data-state="checked"]');
  if ((await page.locator('body').getAttribute('data-checker-languages')) === 'false') {
    context.skip('this zav-check does not take --lang yet');
    await browserContext.close();
    return;
  }
  const spanish = await page.locator('#findings').innerText();
  assert.doesNotMatch(spanish, /\b(warning|error)\b/i);
  await page.getByRole('button', { name: 'Switch to English' }).click();
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  await page.waitForFunction((before) => document.getElementById('findings')?.innerText !== before, spanish);
  assert.notEqual(await page.locator('#findings').innerText(), spanish);
  await browserContext.close();
});
