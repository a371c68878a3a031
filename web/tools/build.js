// Builds the page into the directory named by ZAV_SITE_DIR: the script
// bundles (the page, its worker, its service worker), the HTML and CSS, the
// web app manifest and the icons, and the bundled example cases. The two
// programs (zav.wasm, zav-check.wasm) are put beside them by the WebAssembly
// build.
import { build } from 'esbuild';
import { mkdir, copyFile, readdir, readFile, writeFile, rm } from 'node:fs/promises';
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
// Chunks of an earlier build (named by their content) are not the page's any more.
const chunkName = /^[\w-]+-[A-Z0-9]{8}\.js$/;
for (const file of await readdir(site)) if (chunkName.test(file)) await rm(join(site, file));
/** @type {import('esbuild').BuildOptions} */
const common = { outdir: site, bundle: true, format: 'esm', target: 'es2022', minify: true, sourcemap: false, logLevel: 'warning' };
/**
 * A script in chunks: what it needs at once in its entry file, and what it
 * loads when first used in chunks of their own, named by their content so
 * that a new version is never taken from an old copy. The page loads the
 * showing of results, of the load curve and the English texts so; the
 * worker, the system interface the programs run on. The two are built
 * apart, so that the page shares no chunk with the worker.
 * @param {string} entry @param {Record<string, string>} define @returns {Promise<string[]>} the chunks
 */
async function buildInChunks(entry, define) {
  const built = await build({ ...common, entryPoints: [join(web, 'src', entry)], splitting: true, chunkNames: '[name]-[hash]', metafile: true, define });
  return Object.keys(built.metafile.outputs).map((output) => relative(site, resolve(output)).split(sep).join('/')).filter((file) => file !== entry);
}
const chunks = [
  ...await buildInChunks('page.js', {
    'process.env.ZAV_EXAMPLES': JSON.stringify(JSON.stringify(cases)),
    // The first example goes in the page itself: the page opens with it at once, without a fetch.
    'process.env.ZAV_FIRST_EXAMPLE': JSON.stringify(cases[0] ? (await readFile(join(examples, cases[0]))).toString('base64') : ''),
  }),
  ...await buildInChunks('worker.js', {}),
];
const siteFiles = [...pageFiles, ...chunks, 'zav.wasm', 'zav-check.wasm', ...cases.map((name) => `examples/${name}`)];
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
