// What the browser tests of the page share: the built page, served on
// 127.0.0.1 from ZAV_SITE_DIR, and one Chromium for a file's tests; a fresh
// context for each test; and the page's own signs that a case was opened or
// a run has ended.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serveSite } from './site-server.js';
import { launchBrowser } from './browser.js';

// A relative path is taken from where npm was started, not from web/.
export const site = process.env.ZAV_SITE_DIR ? resolve(process.env.INIT_CWD ?? process.cwd(), process.env.ZAV_SITE_DIR) : '';
// A run takes well under a second here; the bound is for a machine that
// busy CI steps may stall for a while, not for the page.
export const RUN_TIMEOUT = 60000;

/** Serves the page and starts Chromium before the file's tests; ends both after them. */
export function servePage() {
  /** @type {Awaited<ReturnType<typeof serveSite>>} */
  let server;
  /** @type {import('playwright-core').Browser} */
  let browser;
  before(async () => {
    assert.ok(site && existsSync(join(site, 'index.html')), 'ZAV_SITE_DIR names the built page');
    server = await serveSite(site);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  return {
    get server() { return server; },
    get browser() { return browser; },
    /**
     * A fresh context and page on the site, ready, with the page's uncaught
     * errors collected.
     * @param {import('playwright-core').BrowserContextOptions} [options] @param {string} [address]
     */
    async openPage(options = {}, address = server.url) {
      const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true, serviceWorkers: 'block', ...options });
      const page = await context.newPage();
      /** @type {string[]} */
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(address);
      await page.waitForSelector('body[data-ready="true"]');
      return { context, page, errors };
    },
  };
}

/** @param {import('playwright-core').Page} page @param {string} example */
export async function chooseExample(page, example) {
  const opened = Number(await page.locator('body').getAttribute('data-opened'));
  await page.locator('#examples').selectOption(example);
  await page.waitForFunction((before) => Number(document.body.dataset.opened) > before, opened);
}

/**
 * Waits until the work that `start` sets going (a click, a key) has ended,
 * as the page marks it on its body (`data-finished` for a run,
 * `data-curve-finished` for a load curve). A wait that times out says what
 * the page showed then: its status, the curve's state and the console.
 * @param {import('playwright-core').Page} page @param {'finished' | 'curve-finished'} mark @param {() => Promise<void>} start
 */
export async function untilEnded(page, mark, start) {
  const before = Number(await page.locator('body').getAttribute(`data-${mark}`) ?? 0);
  await start();
  try {
    await page.waitForFunction(([name, count]) => Number(document.body.getAttribute(`data-${name}`) ?? 0) > Number(count), [mark, before], { timeout: RUN_TIMEOUT });
  } catch (error) {
    const shown = await page.evaluate(() => ({
      status: document.getElementById('status')?.textContent ?? '',
      curve: document.getElementById('curve')?.dataset.state ?? '',
      console: document.getElementById('console')?.textContent?.slice(0, 400) ?? '',
      stderr: document.getElementById('stderr')?.textContent?.slice(0, 400) ?? '',
    })).catch(() => null);
    throw new Error(`the work did not end within ${RUN_TIMEOUT} ms; the page showed ${JSON.stringify(shown)}`, { cause: error });
  }
}

/** Runs the case and waits until the run and its plots are done. @param {import('playwright-core').Page} page */
export async function calculate(page) {
  await untilEnded(page, 'finished', () => page.locator('#calculate').click());
}

/**
 * Once the service worker controls the page, the page reloaded with the
 * network cut, and ready again.
 * @param {import('playwright-core').Page} page @param {import('playwright-core').BrowserContext} context
 */
export async function reloadOffline(page, context) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  });
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
}

/**
 * A case of one plant whose losses keep the balance from reaching TOLE 0
 * (B11 = 0.0005): it iterates MAXITE times and ends without convergence.
 * @param {number} maxite
 */
export function endlessCase(maxite) {
  return Buffer.from([
    'SIN FIN', 'UNA PLANTA',
    `       1       1${String(maxite).padStart(8)}  0.0000500.0000`,
    'NUM.PGMIN PGMAX  COEF A  COEF B  COEF C',
    '   1  1.00999.99  0.5000  0.0000100.0000',
    'COEFICIENTES DE PERDIDAS B(I,J)',
    '  0.000500', '',
  ].join('\n'), 'latin1');
}
