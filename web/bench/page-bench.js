// Benchmark of the page (figures, not a pass or fail): the time from a cold
// load to a usable page (the form filled with the first case and
// "Calcular" enabled), unthrottled and at 4x CPU throttling, the bytes
// fetched before the page is usable (as gzip -9 would send them), when
// zav.wasm is compiled and in the worker (fetched once the page is usable),
// how long a first run takes when "Calcular" is pressed the moment the page
// is usable (the click to the console shown, the wait for the program
// included), and the time of a run of OCHO once the program is compiled,
// in headless Chromium against the page served on 127.0.0.1 from
// ZAV_SITE_DIR. Also the programs' sizes.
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
const LOADS = 7;
const RUNS = 20;

/** @param {number[]} values */
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
/** @param {string} file */
const compressed = async (file) => gzipSync(await readFile(join(site, file)), { level: 9 }).length;

for (const program of ['zav.wasm', 'zav-check.wasm']) {
  const bytes = await readFile(join(site, program)).catch(() => null);
  if (bytes) console.log(`${program}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} compressed (gzip -9)`);
}

const server = await serveSite(site);
const browser = await launchBrowser();

/** Cold loads in fresh contexts, at a CPU slowdown. @param {number} rate */
async function coldLoads(rate) {
  const loads = [];
  const shown = [];
  const programs = [];
  const firstRuns = [];
  /** @type {string[]} */
  let early = [];
  for (let load = 0; load < LOADS; ++load) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    // Every other load: "Calcular" pressed by the page itself the moment it
    // is usable (the first case's run, waiting for the program if it is not
    // there yet), and the console's showing timed from that click; the
    // other loads wait until the program is in the worker.
    const pressAtOnce = load % 2 === 0;
    if (pressAtOnce) {
      await context.addInitScript(() => {
        new MutationObserver((_, watching) => {
          if (document.body?.dataset.ready !== 'true') return;
          watching.disconnect();
          const output = /** @type {HTMLElement} */ (document.getElementById('console'));
          const clicked = performance.now();
          new MutationObserver((__, shown) => {
            if (output.dataset.status === undefined) return;
            shown.disconnect();
            document.body.dataset.firstRunMs = (performance.now() - clicked).toFixed(1);
          }).observe(output, { attributes: true });
          document.getElementById('calculate')?.click();
        }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
      });
    }
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(server.url);
    await page.waitForSelector('body[data-ready="true"]');
    loads.push(Number(await page.locator('body').getAttribute('data-ready-ms')));
    shown.push(Number(await page.locator('body').getAttribute('data-shown-ms')));
    early = await page.evaluate(() => {
      const ready = Number(document.body.dataset.readyMs);
      return performance.getEntriesByType('resource').filter((entry) => entry.startTime < ready).map((entry) => new URL(entry.name).pathname.slice(1));
    });
    if (pressAtOnce) {
      await page.waitForSelector('body[data-first-run-ms]');
      firstRuns.push(Number(await page.locator('body').getAttribute('data-first-run-ms')));
    } else {
      await page.waitForFunction(() => document.body.dataset.programMs !== undefined || document.body.dataset.compileMs !== undefined);
      programs.push(Number(await page.locator('body').getAttribute('data-program-ms') ?? await page.locator('body').getAttribute('data-ready-ms')));
    }
    await context.close();
  }
  return { loads, shown, early, programs, firstRuns };
}

for (const rate of [1, 4]) {
  const { loads, shown, early, programs, firstRuns } = await coldLoads(rate);
  const label = rate === 1 ? 'unthrottled' : `${rate}x CPU throttling`;
  console.log(`cold load to a usable page (${label}): median ${median(loads).toFixed(0)} ms, worst ${Math.max(...loads).toFixed(0)} ms (${LOADS} loads, fresh contexts); the form filled at ${median(shown).toFixed(0)} ms`);
  console.log(`  zav.wasm compiled and in the worker at ${median(programs).toFixed(0)} ms (median of ${programs.length}); "Calcular" pressed the moment the page is usable: the console shown ${median(firstRuns).toFixed(0)} ms after the click (median of ${firstRuns.length}, worst ${Math.max(...firstRuns).toFixed(0)} ms)`);
  if (rate === 1) {
    const files = ['index.html', ...early];
    const sizes = await Promise.all(files.map(compressed));
    console.log(`  fetched before the page is usable: ${files.join(', ')}: ${sizes.reduce((sum, size) => sum + size, 0)} bytes compressed (gzip -9)`);
  }
}

const page = await browser.newPage();
await page.goto(server.url);
await page.waitForSelector('body[data-ready="true"]');
await page.locator('#examples').selectOption('OCHO.ZAV');
await page.waitForFunction(() => /** @type {HTMLInputElement} */ (document.getElementById('case-name')).value === 'OCHO');
const inWorker = [];
const clickToSummary = [];
for (let run = 0; run < RUNS; ++run) {
  const finished = Number(await page.locator('body').getAttribute('data-finished') ?? 0);
  const begun = performance.now();
  await page.getByRole('button', { name: 'Calcular' }).click();
  await page.waitForSelector('#summary .ending');
  clickToSummary.push(performance.now() - begun);
  inWorker.push(Number(await page.locator('body').getAttribute('data-run-ms')));
  await page.waitForFunction((before) => Number(document.body.dataset.finished ?? 0) > before, finished);
}
console.log(`run of OCHO in the worker (instantiate and run): median ${median(inWorker).toFixed(1)} ms, worst ${Math.max(...inWorker).toFixed(1)} ms (${RUNS} runs)`);
console.log(`run of OCHO from the click to the summary shown: median ${median(clickToSummary).toFixed(1)} ms, worst ${Math.max(...clickToSummary).toFixed(1)} ms`);
await browser.close();
await server.close();
