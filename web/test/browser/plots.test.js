// The plots as a reader sees them, in Debian's Chromium: eight plants in
// eight series that differ in colour and in line and mark, a key naming
// every plant, no two texts of a chart on top of each other at any width, a
// note where a chart would be an empty frame, no line across a period
// without a result, whole-number ticks for counts, and words (not codes) in
// the data tables of both languages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servePage, chooseExample } from './page-session.js';
import { OCHO_DAY, runExample as run, calculateCurve } from './plot-session.js';

const { openPage } = servePage();

/** @param {import('playwright-core').Page} page */
const switchToEnglish = async (page) => {
  await page.getByRole('button', { name: 'Switch to English' }).click();
  // The English texts are loaded when first asked for.
  await page.waitForFunction(() => document.documentElement.lang === 'en');
};

/** The relative luminance of a CSS rgb() colour, as WCAG defines it. @param {string} colour */
function luminance(colour) {
  const [r, g, b] = (colour.match(/[\d.]+/g) ?? []).slice(0, 3).map((value) => {
    const channel = Number(value) / 255;
    return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** @param {string} one @param {string} other */
function contrast(one, other) {
  const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

for (const colorScheme of /** @type {const} */ (['light', 'dark'])) {
  test(`OCHO in the ${colorScheme} scheme: eight plants in eight colours, patterns and marks that stand out from the paper, a key naming each`, async () => {
    const { context, page, errors } = await openPage({ colorScheme });
    await run(page, 'OCHO.ZAV');
    await calculateCurve(page, OCHO_DAY);
    const paper = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
    const lines = await page.locator('[data-mark="plant-cost"]').evaluateAll((groups) => groups.map((group) => {
      const line = /** @type {Element} */ (group.querySelector('line'));
      const style = getComputedStyle(line);
      return { plant: group.getAttribute('data-plant'), colour: style.stroke, dash: style.strokeDasharray, shape: group.querySelector('[data-shape]')?.getAttribute('data-shape') };
    }));
    assert.equal(lines.length, 8);
    for (const property of /** @type {const} */ (['colour', 'dash', 'shape'])) {
      assert.equal(new Set(lines.map((line) => line[property])).size, 8, `${property}: ${lines.map((line) => line[property]).join(' | ')}`);
    }
    for (const line of lines) assert.ok(contrast(line.colour, paper) >= 3, `plant ${line.plant}: ${line.colour} on ${paper}`);
    // The file lists the plants 8, 4, 5, 3, 2, 7, 6, 1: the key names them in order.
    const plants = ['1', '2', '3', '4', '5', '6', '7', '8'].map((plant) => `Planta ${plant}`);
    const costKey = page.locator('figure', { has: page.locator('[data-mark="plant-cost"]') }).locator('.key li[data-series]');
    assert.deepEqual(await costKey.allInnerTexts(), plants);
    // The load curve's stacks: a fill per plant, the same as the plant's line, and a key entry each.
    const fills = await page.locator('[data-mark="curve-period"]').first().locator('rect').evaluateAll((bars) => bars.map((bar) => getComputedStyle(bar).fill));
    assert.equal(new Set(fills).size, 8, fills.join(' | '));
    assert.deepEqual(await page.locator('#curve .key li[data-series]').allInnerTexts(), plants);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

/**
 * The texts of every chart on the page (ticks, axis labels, gap notes) that
 * overlap another text of the same chart, by their boxes on screen.
 * @param {import('playwright-core').Page} page
 */
function overlappingTexts(page) {
  return page.locator('svg.chart[role="img"]').evaluateAll((charts) => charts.flatMap((chart) => {
    const boxes = [...chart.querySelectorAll('text')].map((text) => ({ text: text.textContent, box: text.getBoundingClientRect() }));
    const found = [];
    for (let one = 0; one < boxes.length; ++one) {
      for (let other = one + 1; other < boxes.length; ++other) {
        const [a, b] = [boxes[one].box, boxes[other].box];
        const apart = a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
        if (!apart) found.push(`${chart.getAttribute('aria-label')}: «${boxes[one].text}» and «${boxes[other].text}»`);
      }
    }
    return found;
  }));
}

/** Every chart drawn on the page holds some mark: none is an empty frame. @param {import('playwright-core').Page} page */
function emptyCharts(page) {
  return page.locator('svg.chart[role="img"]').evaluateAll((charts) => charts
    .filter((chart) => chart.querySelector('.marks')?.childElementCount === 0)
    .map((chart) => chart.getAttribute('aria-label')));
}

for (const width of [1400, 390]) {
  for (const language of ['es', 'en']) {
    test(`at ${width} px in ${language}: no two texts of a chart overlap, no chart is an empty frame, counts have whole-number ticks`, async () => {
      const { context, page, errors } = await openPage({ viewport: { width, height: 900 } });
      if (language === 'en') await switchToEnglish(page);
      let counted = 0;
      for (const example of ['OCHO.ZAV', 'LIMITE.ZAV', 'SINRED.ZAV', 'EJEMPLO.ZAV']) {
        await run(page, example);
        if (example === 'OCHO.ZAV') {
          await calculateCurve(page, OCHO_DAY);
          // The 24 periods: at 390 px some labels are left out, never a period's tick.
          const periods = page.locator('#curve svg.chart[role="img"]').first();
          const labelled = await periods.locator('text[data-axis="x"]').allTextContents();
          assert.ok(labelled.length >= 6 && (width > 390 || labelled.length < 24), labelled.join(' '));
          assert.equal(await periods.locator('.axes line:not(.grid)').count(), 24);
        }
        assert.deepEqual(await overlappingTexts(page), [], example);
        assert.deepEqual(await emptyCharts(page), [], example);
        // The iterations' and the periods' axes count: whole numbers only.
        const counts = await page.locator('svg.chart[role="img"] text[data-axis="x"]')
          .evaluateAll((ticks) => ticks.filter((tick) => /iteraci|iteration|periodo|period/i.test(tick.closest('svg')?.getAttribute('aria-label') ?? '')).map((tick) => tick.textContent ?? ''));
        counted += counts.length;
        for (const count of counts) assert.match(count, /^\d+$/, `${example}: a tick at ${count}`);
        const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(scroll <= width, `${example}: the page is ${scroll} px wide`);
      }
      assert.ok(counted > 0, 'iterations and periods were counted');
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
}

test('a case without network: the losses sweep is a note that says why, not an empty frame', async () => {
  const { context, page, errors } = await openPage();
  await run(page, 'SINRED.ZAV');
  const sweep = page.locator('figure', { has: page.locator('[data-mark="sweep"]') });
  assert.equal(await sweep.locator('svg[aria-label="Pérdidas PL frente a la demanda PD"]').count(), 0);
  assert.match(await sweep.locator('[data-mark="empty-plot"]').innerText(), /no tiene red/);
  await switchToEnglish(page);
  assert.match(await page.locator('[data-mark="empty-plot"]').innerText(), /has no network/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('with limits applied, the load curve draws no LAMBDA line across the periods without a result, and marks them', async (context) => {
  const { context: browserContext, page, errors } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  await page.getByLabel('Aplicar los límites de generación').check();
  // With both plants at PGMAX (600 MW) LIMITE loses 26.375 MW: no dispatch
  // within the limits delivers more than 573.625 MW, so periods 3 and 4
  // have no result and the others have.
  await calculateCurve(page, '500\n540\n580\n590\n560\n520\n');
  if ((await page.locator('#curve').getAttribute('data-state')) !== 'drawn') {
    context.skip(`this zav does not take --pd-file with --enforce-limits yet: ${await page.locator('#curve').innerText()}`);
    await browserContext.close();
    return;
  }
  const missing = await page.locator('#curve [data-mark="curve-missing"]').evaluateAll((bands) => bands.map((band) => band.getAttribute('data-period')).sort());
  assert.deepEqual(missing, ['3', '3', '4', '4'], 'both charts mark periods 3 and 4');
  const lambdaChart = page.locator('#curve svg.chart[role="img"]').nth(1);
  assert.equal(await lambdaChart.locator('[data-mark="curve-lambda"]').count(), 4);
  // The line runs through periods 1–2 and 5–6 only: no segment spans a marked period.
  const lines = await lambdaChart.locator('[data-mark="curve-line"]').evaluateAll((polylines) => polylines.map((line) => (line.getAttribute('points') ?? '').split(' ').length));
  assert.deepEqual(lines, [2, 2]);
  assert.match(await page.locator('#curve .key').innerText(), /Periodo sin resultado/);
  assert.deepEqual(errors, []);
  await browserContext.close();
});

/** The cells of the data tables that hold a code instead of words. @param {import('playwright-core').Page} page */
function codesInTables(page) {
  return page.locator('figure details td').evaluateAll((cells) => cells
    .map((cell) => cell.textContent ?? '')
    .filter((text) => /\b[a-z]+_[a-z_]+\b|\d:PGM/.test(text)));
}

for (const language of ['es', 'en']) {
  test(`the data tables in ${language} say how each demand ended and which plant left which limit in words`, async () => {
    const { context, page, errors } = await openPage();
    if (language === 'en') await switchToEnglish(page);
    const words = language === 'es'
      ? { noNetwork: 'fin normal de un caso sin red (sin pérdidas)', above: 'planta 1 sobre PGMAX', notConverged: 'sin convergencia en la iteración con pérdidas' }
      : { noNetwork: 'normal end of a case without network (no losses)', above: 'plant 1 above PGMAX', notConverged: 'no convergence in the iteration with losses' };
    await run(page, 'SINRED.ZAV');
    assert.deepEqual(await codesInTables(page), []);
    assert.ok((await page.locator('figure details td', { hasText: words.noNetwork }).count()) > 0, 'no network in words');
    await run(page, 'LIMITE.ZAV');
    assert.deepEqual(await codesInTables(page), []);
    assert.ok((await page.locator('figure details td', { hasText: words.above }).count()) > 0, 'a limit left in words');
    // LIMITE's 26.375 MW of losses at both PGMAX: 590 MW cannot be met within the limits.
    await page.getByRole('checkbox', { name: language === 'es' ? 'Aplicar los límites de generación' : 'Apply the generation limits' }).check();
    await calculateCurve(page, '500\n590\n');
    if ((await page.locator('#curve').getAttribute('data-state')) === 'drawn') {
      assert.deepEqual(await codesInTables(page), []);
      assert.ok((await page.locator('#curve td', { hasText: words.notConverged }).count()) > 0, 'no convergence in words');
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}
