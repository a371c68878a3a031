// Builds the page into the directory named by ZAV_SITE_DIR: the two script
// bundles (the page and its worker), the HTML and CSS, and the bundled
// example cases with their list. The two programs (zav.wasm, zav-check.wasm)
// are put beside them by the WebAssembly build.
import { build } from 'esbuild';
import { mkdir, copyFile, readdir, writeFile } from 'node:fs/promises';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
if (!process.env.ZAV_SITE_DIR) {
  console.error('build: set ZAV_SITE_DIR to the directory the page is built into');
  process.exit(2);
}
// A relative path is taken from where npm was started, not from web/.
const site = resolve(process.env.INIT_CWD ?? process.cwd(), process.env.ZAV_SITE_DIR);

await mkdir(join(site, 'examples'), { recursive: true });
await build({
  entryPoints: [join(web, 'src/page.js'), join(web, 'src/worker.js')],
  outdir: site,
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  sourcemap: false,
  logLevel: 'warning',
});
for (const file of ['index.html', 'style.css']) await copyFile(join(web, 'src', file), join(site, file));
const examples = join(web, '..', 'examples');
const cases = (await readdir(examples)).filter((name) => name.endsWith('.ZAV')).sort();
for (const name of cases) await copyFile(join(examples, name), join(site, 'examples', name));
await writeFile(join(site, 'examples', 'index.json'), JSON.stringify(cases));
console.log(`build: the page is in ${site} (${cases.length} examples)`);
