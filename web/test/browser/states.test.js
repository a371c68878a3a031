// Every state of the page a user reaches (opened, a refused field, after a
// run and its sweep, after a load curve, a case whose plot is a note), at
// 1,400 and 390 px, light and dark, in Spanish and English: axe-core finds
// no violation of any rule or impact; a box that scrolls is reachable by
// keyboard and named; the summary's table fits at 390 px; the page never
// scrolls sideways. Screenshots of each state go to build-web/web-test-output/
// (or ZAV_WEB_TEST_OUTPUT) to be looked at.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { servePage, site, chooseExample } from './page-session.js';
import { OCHO_DAY, runExample, calculateCurve } from './plot-session.js';

const output = process.env.ZAV_WEB_TEST_OUTPUT ?? join(site, '..', 'web-test-output');
const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const { openPage } = servePage();

/** axe-core's violations on the page, any impact. @param {import('playwright-core').Page} page */
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axeSource });
  return page.evaluate(async () => {
    const result = await /** @type {any} */ (window).axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((/** @type {any} */ violation) => `${violation.id}: ${violation.nodes.map((/** @type {any} */ node) => node.target.join(' ')).join(', ')}`);
  });
}

/** The boxes that scroll sideways but are not in the tab order with a name. @param {import('playwright-core').Page} page */
function unreachableScrollers(page) {
  return page.locator('body *').evaluateAll((elements) => elements
    .filter((element) => element.checkVisibility() && /auto|scroll/.test(getComputedStyle(element).overflowX) && element.scrollWidth > element.clientWidth + 1)
    .filter((element) => {
      const focusable = /** @type {HTMLElement} */ (element).tabIndex >= 0 || element.querySelector('input, button, textarea, select, summary, a[href]') !== null;
      const named = element.hasAttribute('aria-label') || element.hasAttribute('aria-labelledby') || element.tagName === 'FIELDSET';
      return !(focusable && named);
    })
    .map((element) => `${element.tagName.toLowerCase()}#${element.id}.${element.className}`));
}

/** @param {import('playwright-core').Page} page */
const openDataTables = (page) => page.locator('details').evaluateAll((all) => all.forEach((details) => details.setAttribute('open', '')));

/** @param {import('playwright-core').Page} page @param {string} example */
async function run(page, example) {
  await runExample(page, example);
  await openDataTables(page);
}

/**
 * The states, in the order a user reaches them; `shot` names the screenshot.
 * @type {{ state: string, shot?: string, reach: (page: import('playwright-core').Page, language: string) => Promise<void> }[]}
 */
const STATES = [
  { state: 'opened', reach: async () => {} },
  {
    state: 'a refused field and a finding',
    reach: async (page, language) => {
      await chooseExample(page, 'LIMITE.ZAV');
      await page.waitForSelector('#case-text .caret');
      await page.getByLabel(language === 'es' ? 'PGMAX de la planta 2' : 'PGMAX of plant 2', { exact: true }).fill('2500.55');
    },
  },
  { state: 'after a run of LIMITE and its sweep', shot: 'limite', reach: (page) => run(page, 'LIMITE.ZAV') },
  {
    state: 'stale results after an edit',
    reach: async (page, language) => page.getByLabel(language === 'es' ? 'PD (demanda)' : 'PD (demand)', { exact: true }).fill('560'),
  },
  { state: 'after a run of SINRED, its losses a note', shot: 'sinred', reach: (page) => run(page, 'SINRED.ZAV') },
  { state: 'after a run of OCHO', shot: 'ocho', reach: (page) => run(page, 'OCHO.ZAV') },
  {
    state: 'after a load curve of OCHO',
    shot: 'ocho-curve',
    reach: async (page) => {
      await calculateCurve(page, OCHO_DAY);
      await openDataTables(page);
    },
  },
];

for (const width of [1400, 390]) {
  for (const colorScheme of /** @type {const} */ (['light', 'dark'])) {
    for (const language of ['es', 'en']) {
      const where = `${width} px, ${colorScheme}, ${language}`;
      test(`${where}: no axe-core violation in any state, every scrolling box reachable and named`, async () => {
        await mkdir(output, { recursive: true });
        const { context, page, errors } = await openPage({ viewport: { width, height: 900 }, colorScheme });
        if (language === 'en') {
          await page.getByRole('button', { name: 'Switch to English' }).click();
          await page.waitForFunction(() => document.documentElement.lang === 'en');
        }
        await page.waitForSelector('#findings[data-state="checked"]');
        for (const { state, shot, reach } of STATES) {
          await reach(page, language);
          // A box learns that its content overflows at the next frame, before anyone can reach it.
          await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
          assert.deepEqual(await violations(page), [], `${where}, ${state}`);
          assert.deepEqual(await unreachableScrollers(page), [], `${where}, ${state}`);
          const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
          assert.ok(scroll <= width, `${where}, ${state}: the page is ${scroll} px wide`);
          if (shot) await page.screenshot({ path: join(output, `${shot}-${language}-${colorScheme}-${width}.png`), fullPage: true });
          if (state.startsWith('after a run of LIMITE')) {
            // The summary's table fits, its breach and cost columns whole.
            const table = page.locator('.plants-summary');
            const [inner, outer] = await table.evaluate((element) => [element.scrollWidth, /** @type {HTMLElement} */ (element.parentElement).clientWidth]);
            assert.ok(inner <= outer, `${where}: the summary's table is ${inner} px in a box of ${outer}`);
            assert.match(await table.locator('tr[data-plant="1"]').innerText(), language === 'es' ? /sobre PGMAX por \d+\.\d{4}\s+\d+\.\d{4}$/ : /above PGMAX by \d+\.\d{4}\s+\d+\.\d{4}$/);
          }
        }
        if (colorScheme === 'dark') {
          const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
          const [r, g, b] = (background.match(/\d+/g) ?? []).map(Number);
          assert.ok(r + g + b < 120, `a dark background, ${background}`);
        }
        assert.deepEqual(errors, []);
        await context.close();
      });
    }
  }
}
