// Benchmark of the page (figures, not a pass or fail): the time from a cold
// load to a usable page (form filled, program compiled), and the time of a
// run of OCHO once the program is compiled, in headless Chromium against the
// page served on 127.0.0.1 from ZAV_SITE_DIR. Also the programs' sizes.
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serveSite } from '../test/browser/site-server.js';
import { launchBrowser } from '../test/browser/browser.js';

const site = process.env.ZAV_SITE_DIR;
if (!site) {
  console.error('page-bench: set ZAV_SITE_DIR to the built page');
  process.exit(2);
}
const LOADS = 5;
const RUNS = 20;

/** @param {number[]} values */
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

for (const program of ['zav.wasm', 'zav-check.wasm']) {
  const bytes = await readFile(join(site, program)).catch(() => null);
  if (bytes) console.log(`${program}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} compressed (gzip -9)`);
}

const server = await serveSite(site);
const browser = await launchBrowser();
const loads = [];
const parsed = [];
const shown = [];
const compiles = [];
for (let load = 0; load < LOADS; ++load) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready="true"]');
  loads.push(Number(await page.locator('body').getAttribute('data-ready-ms')));
  shown.push(Number(await page.locator('body').getAttribute('data-shown-ms')));
  parsed.push(await page.evaluate(() => /** @type {PerformanceNavigationTiming} */ (performance.getEntriesByType('navigation')[0]).domContentLoadedEventEnd));
  compiles.push(Number(await page.locator('body').getAttribute('data-compile-ms')));
  await context.close();
}
console.log(`cold load to a usable page (navigation start to the program compiled and the form filled): median ${median(loads).toFixed(0)} ms, worst ${Math.max(...loads).toFixed(0)} ms (${LOADS} loads, fresh browser contexts)`);
console.log(`  the document and its scripts loaded (DOMContentLoaded): median ${median(parsed).toFixed(0)} ms`);
console.log(`  the form filled with the first example (typing possible): median ${median(shown).toFixed(0)} ms`);
console.log(`  fetching and compiling zav.wasm in the worker, meanwhile: median ${median(compiles).toFixed(0)} ms`);

const page = await browser.newPage();
await page.goto(server.url);
await page.waitForSelector('body[data-ready="true"]');
await page.locator('#examples').selectOption('OCHO.ZAV');
await page.waitForFunction(() => /** @type {HTMLInputElement} */ (document.getElementById('case-name')).value === 'OCHO');
const inWorker = [];
const clickToReport = [];
for (let run = 0; run < RUNS; ++run) {
  const begun = performance.now();
  await page.getByRole('button', { name: 'Calcular' }).click();
  await page.waitForSelector('#console[data-status]');
  clickToReport.push(performance.now() - begun);
  inWorker.push(Number(await page.locator('body').getAttribute('data-run-ms')));
  await page.waitForSelector('#plots:is([data-state="swept"], [data-state="unavailable"])');
}
console.log(`run of OCHO in the worker (instantiate and run): median ${median(inWorker).toFixed(1)} ms, worst ${Math.max(...inWorker).toFixed(1)} ms (${RUNS} runs)`);
console.log(`run of OCHO from the click to the report shown: median ${median(clickToReport).toFixed(1)} ms, worst ${Math.max(...clickToReport).toFixed(1)} ms`);
await browser.close();
await server.close();
