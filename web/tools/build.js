// Builds the page into the directory named by ZAV_SITE_DIR: the script
// bundles (the page, its worker, its service worker), the HTML and CSS, the
// web app manifest and the icons, and the bundled example cases. The two
// programs (zav.wasm, zav-check.wasm) are put beside them by the WebAssembly
// build.
import { build } from 'esbuild';
import { mkdir, copyFile, readdir, writeFile } from 'node:fs/promises';
import { join, dirname, resolve, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { iconSvg, iconPng } from './icon.js';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
if (!process.env.ZAV_SITE_DIR) {
  console.error('build: set ZAV_SITE_DIR to the directory the page is built into');
  process.exit(2);
}
// A relative path is taken from where npm was started, not from web/.
const site = resolve(process.env.INIT_CWD ?? process.cwd(), process.env.ZAV_SITE_DIR);

const examples = join(web, '..', 'examples');
const cases = (await readdir(examples)).filter((name) => name.endsWith('.ZAV')).sort();
const manifest = {
  name: 'ZAV — Despacho económico de cargas',
  short_name: 'ZAV',
  description: 'El programa de despacho económico, en el navegador, byte por byte como en consola.',
  lang: 'es',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#ffffff',
  theme_color: '#0072b2',
  icons: [
    { src: 'icon.svg', sizes: 'any', type: 'image/svg+xml' },
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
  ],
};
const pageFiles = ['./', 'index.html', 'style.css', 'page.js', 'worker.js', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

await mkdir(join(site, 'examples'), { recursive: true });
/** @type {import('esbuild').BuildOptions} */
const common = { outdir: site, bundle: true, format: 'esm', target: 'es2022', minify: true, sourcemap: false, logLevel: 'warning' };
// The page in chunks: what the page needs to be usable in page.js, and what
// it loads when first used (the showing of results, of the load curve) in
// chunks of their own, named by their content so that a new version is
// never taken from an old copy.
const page = await build({
  ...common,
  entryPoints: [join(web, 'src/page.js')],
  splitting: true,
  chunkNames: '[name]-[hash]',
  metafile: true,
  define: { 'process.env.ZAV_EXAMPLES': JSON.stringify(JSON.stringify(cases)) },
});
const chunks = Object.keys(page.metafile.outputs).map((output) => relative(site, resolve(output)).split(sep).join('/'))
  .filter((file) => !pageFiles.includes(file));
const siteFiles = [...pageFiles, ...chunks, 'zav.wasm', 'zav-check.wasm', ...cases.map((name) => `examples/${name}`)];
await build({ ...common, entryPoints: [join(web, 'src/worker.js')] });
await build({
  ...common,
  entryPoints: [join(web, 'src/service-worker.js')],
  define: { 'process.env.ZAV_SITE_FILES': JSON.stringify(JSON.stringify(siteFiles)) },
});
for (const file of ['index.html', 'style.css']) await copyFile(join(web, 'src', file), join(site, file));
await writeFile(join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
await writeFile(join(site, 'icon.svg'), iconSvg());
await writeFile(join(site, 'icon-192.png'), iconPng(192));
await writeFile(join(site, 'icon-512.png'), iconPng(512));
for (const name of cases) await copyFile(join(examples, name), join(site, 'examples', name));
console.log(`build: the page is in ${site} (${cases.length} examples)`);
