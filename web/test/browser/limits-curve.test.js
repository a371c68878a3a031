// The program's options for limits and load curves, in the page: the
// checkbox that adds --enforce-limits to every run, the sweep's points that
// leave plants outside their limits, and the load curve panel (zav
// --pd-file). Each test is skipped, saying so, while the program it runs
// does not have the option yet.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servePage, chooseExample, calculate, untilEnded } from './page-session.js';

const { openPage } = servePage();

/** @param {import('playwright-core').Page} page @param {string} demands */
async function calculateCurve(page, demands) {
  await page.getByLabel('Demandas', { exact: true }).fill(demands);
  await untilEnded(page, 'curve-finished', () => page.getByRole('button', { name: 'Ejecutar la curva' }).click());
}

test('"Aplicar los límites de generación" adds --enforce-limits to every run, and the address keeps it', async (context) => {
  const { context: browserContext, page, errors } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  // At its own 580 MW no dispatch within the limits exists: with both
  // plants at PGMAX, 26.375 MW are lost and 573.625 MW arrive. At 560 MW
  // plant 1 is held at 250 MW.
  await page.getByLabel('PD (demanda)', { exact: true }).fill('560');
  await page.getByLabel('Aplicar los límites de generación').check();
  await calculate(page);
  const ending = page.locator('#summary .ending');
  if ((await ending.count()) === 0 || (await ending.getAttribute('data-limits')) !== 'enforced') {
    context.skip('this zav does not take --enforce-limits yet');
    await browserContext.close();
    return;
  }
  assert.match(await page.locator('#summary').innerText(), /Límites aplicados también con pérdidas/);
  // Plant 1 is held within its PGMAX of 250 MW.
  const generated = Number((await page.locator('.plants-summary tr[data-plant="1"] td').nth(1).textContent()) ?? 'NaN');
  assert.ok(generated <= 250.00005, `plant 1 at ${generated} MW`);
  await page.waitForFunction(() => /&limits=enforced/.test(location.hash));
  assert.deepEqual(errors, []);
  await browserContext.close();
});

test('the sweep marks the demands that leave a plant outside its limits, and the summary says so', async (context) => {
  const { context: browserContext, page, errors } = await openPage();
  await chooseExample(page, 'LIMITE.ZAV');
  await calculate(page);
  if ((await page.locator('#plots').getAttribute('data-sweep-limits')) !== 'column') {
    context.skip('this zav does not name the limits left in its sweep yet');
    await browserContext.close();
    return;
  }
  // Without losses plant 1 reaches its PGMAX of 250 MW at PD 580; with
  // losses it passes it at some lower demand already: the upper end of the
  // sweep (PD 600) leaves it outside.
  const marked = await page.locator('[data-mark="sweep-limit"]').count();
  assert.ok(marked > 0 && marked < 21, `${marked} of 21 demands marked`);
  assert.match(await page.locator('#summary .sweep-limits').textContent() ?? '', new RegExp(`${marked} de 21 demandas`));
  assert.deepEqual(errors, []);
  await browserContext.close();
});

test('the load curve runs the case once per demand and shows each period, LAMBDA and the cost of the day', async (context) => {
  const { context: browserContext, page, errors } = await openPage();
  await chooseExample(page, 'EJEMPLO.ZAV');
  await calculateCurve(page, '# demandas del día\n400\n\n580\n');
  const curve = page.locator('#curve');
  if ((await curve.getAttribute('data-state')) === 'failed' && /pd-file/.test(await curve.textContent() ?? '')) {
    context.skip('this zav does not take --pd-file yet');
    await browserContext.close();
    return;
  }
  assert.equal(await curve.getAttribute('data-state'), 'drawn', await curve.textContent() ?? '');
  assert.equal(await page.locator('[data-mark="curve-period"]').count(), 2);
  assert.equal(await page.locator('[data-mark="curve-lambda"]').count(), 2);
  // EJEMPLO at PD 400 costs 4408.8527 $/h (its report); at PD 580 it is
  // LIMITE, which costs 6343.1246 $/h: the day costs their sum.
  const day = Number(await page.locator('#curve .day-cost').getAttribute('data-value'));
  assert.ok(Math.abs(day - (4408.8527 + 6343.1246)) < 2e-4, `the day costs ${day}`);
  assert.match(await page.locator('#curve').innerText(), /Periodos con plantas fuera de sus límites: 2\./);
  assert.equal(await page.locator('#curve table tbody tr').count(), 2);

  // A CSV table with a PD column, and a demand that is not a number.
  await calculateCurve(page, 'hora,PD\n1,400\n2,450\n3,500\n');
  assert.equal(await page.locator('[data-mark="curve-period"]').count(), 3);
  await calculateCurve(page, '400\ncuatrocientos\n');
  assert.equal(await curve.getAttribute('data-state'), 'failed');
  assert.match(await curve.textContent() ?? '', /2/, 'the line that holds no demand is named');
  assert.deepEqual(errors, []);
  await browserContext.close();
});
