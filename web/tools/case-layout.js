// Writes src/case-layout.js, the fields of the case file's data lines as the
// program's own formats lay them out, from `zav-check --layout`: the page
// never keeps a copy of its own. The checker is the one named by ZAV_CHECK,
// else the zav-check-node of the WebAssembly build whose site ZAV_SITE_DIR
// names (build-web/site gives build-web/zav-check-node).
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const started = process.env.INIT_CWD ?? process.cwd();
const checker = process.env.ZAV_CHECK
  ? resolve(started, process.env.ZAV_CHECK)
  : process.env.ZAV_SITE_DIR ? resolve(started, process.env.ZAV_SITE_DIR, '..', 'zav-check-node') : '';
if (!checker) {
  console.error('case-layout: set ZAV_CHECK to zav-check, or ZAV_SITE_DIR to the WebAssembly build\'s site');
  process.exit(2);
}
const run = spawnSync(checker, ['--layout'], { encoding: 'utf8' });
if (run.status !== 0) {
  console.error(`case-layout: ${checker} --layout failed (${run.error?.message ?? run.stderr})`);
  process.exit(2);
}
const layout = JSON.parse(run.stdout);
writeFileSync(join(web, 'src', 'case-layout.js'), `// Made by tools/case-layout.js from \`zav-check --layout\`; not kept in git.

/**
 * @typedef {{ name: string, kind: 'int' | 'real', width: number, decimals: number }} ProgramField
 * @type {{ max_plants: number, general: ProgramField[], plant: ProgramField[], loss: ProgramField }}
 */
export const CASE_LAYOUT = ${JSON.stringify(layout, null, 2)};
`);
