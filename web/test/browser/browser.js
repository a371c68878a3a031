// Debian's Chromium, headless, for the browser tests and the benchmark.
import { chromium } from 'playwright-core';

export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];

export function launchBrowser() {
  return chromium.launch({ executablePath: process.env.ZAV_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_ARGS });
}
