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
export const RUN_TIMEOUT = 20000;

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

/** Runs the case and waits until the run and its plots are done. @param {import('playwright-core').Page} page */
export async function calculate(page) {
  const finished = Number(await page.locator('body').getAttribute('data-finished') ?? 0);
  await page.locator('#calculate').click();
  await page.waitForFunction((before) => Number(document.body.dataset.finished ?? 0) > before, finished, { timeout: RUN_TIMEOUT });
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
