// What the tests of the plots and of the page's states share: a run that
// waits for its sweep, a load curve, and a day of demands for OCHO.
import { chooseExample, calculate, untilEnded, RUN_TIMEOUT } from './page-session.js';

/** 24 hourly demands of OCHO (in per unit, within its 4.77 to 32.3 of PGMIN and PGMAX), a day's rise and fall. */
export const OCHO_DAY = Array.from({ length: 24 }, (_, hour) => (14 + 10 * Math.sin((Math.PI * hour) / 23)).toFixed(2)).join('\n');

/** Chooses an example, runs it and waits for its sweep. @param {import('playwright-core').Page} page @param {string} example */
export async function runExample(page, example) {
  await chooseExample(page, example);
  await calculate(page);
  await page.waitForSelector('#plots[data-state="swept"]', { timeout: RUN_TIMEOUT });
}

/** Runs the load curve of the demands. @param {import('playwright-core').Page} page @param {string} demands */
export async function calculateCurve(page, demands) {
  await page.locator('#curve-demands').fill(demands);
  await untilEnded(page, 'curve-finished', () => page.locator('#curve-run').click());
}
