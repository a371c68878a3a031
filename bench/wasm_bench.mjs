#!/usr/bin/env node
// The WebAssembly program as the web page meets it: the size of zav.wasm
// as stored and as sent compressed, and the time of one run of
// examples/OCHO.ZAV under node's WASI once the module is compiled (a fresh
// instance per run, as the page makes one per run).
//
//   node bench/wasm_bench.mjs [MODULE] [ROUNDS]
//
// MODULE defaults to build-web/zav.wasm; ROUNDS (default 51) runs are timed
// and their minimum and median given. Each report is compared with
// examples/expected/OCHO.SAL. The runs take place under TMPDIR: on a disk,
// committing each write-out of the report to the device takes most of a
// run (TMPDIR=/dev/shm leaves the program's own time, as in the page,
// whose files live in memory).
import { mkdtempSync, openSync, closeSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { performance } from 'node:perf_hooks';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';

process.removeAllListeners('warning');  // node's note that WASI is experimental
const { WASI } = await import('node:wasi');

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const modulePath = process.argv[2] ?? join(root, 'build-web', 'zav.wasm');
const rounds = Number(process.argv[3] ?? 51);
const caseText = readFileSync(join(root, 'examples', 'OCHO.ZAV'));
const expectedReport = readFileSync(join(root, 'examples', 'expected', 'OCHO.SAL'));

const bytes = readFileSync(modulePath);
const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
console.log(`zav.wasm: ${bytes.length} bytes (${kb(bytes.length)})`);
console.log(`  gzip -9: ${gzipSync(bytes, { level: 9 }).length} bytes`);
const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
console.log(`  brotli 11: ${brotli.length} bytes`);

let start = performance.now();
const compiled = await WebAssembly.compile(bytes);
console.log(`compile: ${(performance.now() - start).toFixed(1)} ms`);

// One run in a fresh directory: the answer to the prompt, then an empty
// line for the closing key wait; the console goes nowhere.
async function runOnce() {
  const work = mkdtempSync(join(tmpdir(), 'zav-wasm-bench-'));
  writeFileSync(join(work, 'OCHO.ZAV'), caseText);
  writeFileSync(join(work, 'stdin'), 'OCHO\n\n');
  const stdin = openSync(join(work, 'stdin'), 'r');
  const console = openSync('/dev/null', 'w');
  const began = performance.now();
  const wasi = new WASI({
    version: 'preview1',
    args: ['zav'],
    preopens: { '.': work },
    stdin,
    stdout: console,
    stderr: console,
    returnOnExit: true,
  });
  // The program's news of its progress, which the page shows, goes nowhere here.
  const imports = { ...wasi.getImportObject(), zav: { progress: () => {} } };
  const instance = await WebAssembly.instantiate(compiled, imports);
  const status = wasi.start(instance);
  const elapsed = performance.now() - began;
  closeSync(stdin);
  closeSync(console);
  const sameReport = readFileSync(join(work, 'OCHO.SAL')).equals(expectedReport);
  rmSync(work, { recursive: true });
  if (status !== 0 || !sameReport) throw new Error(`run ended with ${status}, report as expected: ${sameReport}`);
  return elapsed;
}

const times = [];
for (let round = 0; round < rounds; ++round) times.push(await runOnce());
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`run of OCHO in ${tmpdir()} (${rounds} runs): min ${times[0].toFixed(2)} ms, median ${median.toFixed(2)} ms`);
