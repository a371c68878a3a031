// The page's worker: it runs the two programs on request (compiled by the
// page and handed over, or else fetched and compiled here once), so that a
// long run never holds up the page. A run posts its
// progress (iterations written to the report so far) while it goes; the page
// stops a run by ending the worker.
import { runProgram } from './wasi-run.js';
import { countIterations, OVERLAP } from './report-progress.js';

/**
 * @typedef {{ kind: 'prepare', id: number, program: 'zav.wasm' | 'zav-check.wasm', module?: WebAssembly.Module } |
 *           { kind: 'run', id: number, name: string, bytes: Uint8Array, options?: string[] } |
 *           { kind: 'check', id: number, name: string, bytes: Uint8Array, language?: string } |
 *           { kind: 'results', id: number, name: string, bytes: Uint8Array, options?: string[], pd?: string,
 *             demands?: Uint8Array }} Request
 * @typedef {{ kind: 'prepared', id: number, compileMs: number } |
 *           { kind: 'progress', id: number, iterations: number, reportBytes: number } |
 *           { kind: 'ran', id: number, status: number, console: Uint8Array, stderr: Uint8Array,
 *             report: Uint8Array | null, runMs: number } |
 *           { kind: 'checked', id: number, status: number, findings: string, stderr: string } |
 *           { kind: 'results', id: number, status: number, output: string, stderr: string } |
 *           { kind: 'failed', id: number, message: string }} Reply
 */

const PROGRESS_INTERVAL_MS = 100;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

/** @type {Map<string, Promise<WebAssembly.Module>>} */
const compiled = new Map();

/** Each program is fetched and compiled once, when first asked for. @param {string} file */
function program(file) {
  let module = compiled.get(file);
  if (!module) {
    module = WebAssembly.compileStreaming(fetch(new URL(file, import.meta.url)));
    compiled.set(file, module);
  }
  return module;
}

/** @param {Reply} message */
function reply(message) {
  postMessage(message);
}

/** @param {MessageEvent<Request>} event */
onmessage = async (event) => {
  const request = event.data;
  try {
    if (request.kind === 'prepare') {
      if (request.module) compiled.set(request.program, Promise.resolve(request.module));
      reply(await prepare(request.id, request.program));
    }
    else if (request.kind === 'run') reply(await runDialogue(await program('zav.wasm'), request));
    else if (request.kind === 'check') reply(await runChecker(await program('zav-check.wasm'), request));
    else reply(await runResults(await program('zav.wasm'), request));
  } catch (error) {
    reply({ kind: 'failed', id: request.id, message: String(error) });
  }
};

/**
 * Compiles a program ahead of its first run.
 * @param {number} id @param {string} file @returns {Promise<Reply>}
 */
async function prepare(id, file) {
  const begun = performance.now();
  await program(file);
  return { kind: 'prepared', id, compileMs: performance.now() - begun };
}

/**
 * The dialogue as an operator runs it: the base name, then the key line.
 * @param {WebAssembly.Module} zav @param {{ id: number, name: string, bytes: Uint8Array, options?: string[] }} request
 * @returns {Promise<Reply>}
 */
async function runDialogue(zav, { id, name, bytes, options = [] }) {
  const reportName = `${name}.SAL`;
  const progress = progressReporter(id, reportName);
  const begun = performance.now();
  const result = await runProgram(zav, {
    args: ['zav', ...options],
    stdin: encoder.encode(`${name}\n\n`),
    files: new Map([[`${name}.ZAV`, bytes]]),
    afterWrite: progress,
  });
  const runMs = performance.now() - begun;
  const report = result.files.get(reportName) ?? null;
  return { kind: 'ran', id, status: result.status, console: result.stdout, stderr: result.stderr, report, runMs };
}

/**
 * Posts, at most every PROGRESS_INTERVAL_MS, how many iterations the report
 * holds so far; only the bytes written since the last look are scanned.
 * @param {number} id @param {string} reportName
 */
function progressReporter(id, reportName) {
  let last = performance.now();
  let scanned = 0;
  let iterations = 0;
  /** @param {ReadonlyMap<string, Uint8Array>} files */
  return (files) => {
    const now = performance.now();
    const report = files.get(reportName);
    if (!report || now - last < PROGRESS_INTERVAL_MS) return;
    last = now;
    const from = Math.max(0, scanned - OVERLAP);
    iterations += countIterations(decoder.decode(report.subarray(from)), scanned - from);
    scanned = report.length;
    reply({ kind: 'progress', id, iterations, reportBytes: report.length });
  };
}

/**
 * The checker's findings, in the language asked for when there is one.
 * @param {WebAssembly.Module} zavCheck @param {{ id: number, name: string, bytes: Uint8Array, language?: string }} request
 */
async function runChecker(zavCheck, { id, name, bytes, language }) {
  const file = `${name}.ZAV`;
  const args = ['zav-check', ...(language ? ['--lang', language] : []), file];
  const result = await runProgram(zavCheck, { args, stdin: new Uint8Array(), files: new Map([[file, bytes]]) });
  /** @type {Reply} */
  const checked = { kind: 'checked', id, status: result.status, findings: decoder.decode(result.stdout), stderr: decoder.decode(result.stderr) };
  return checked;
}

/**
 * The results record of the case (one JSON line); with a demand range
 * FROM:TO:STEP the sweep's table; with demands (a load curve file) the
 * table of its periods. `options` go before them (--enforce-limits).
 * @param {WebAssembly.Module} zav
 * @param {{ id: number, name: string, bytes: Uint8Array, options?: string[], pd?: string, demands?: Uint8Array }} request
 * @returns {Promise<Reply>}
 */
async function runResults(zav, { id, name, bytes, options = [], pd, demands }) {
  const file = `${name}.ZAV`;
  const files = new Map([[file, bytes]]);
  const curve = 'DEMANDAS.TXT';
  if (demands) files.set(curve, demands);
  const what = demands ? ['--pd-file', curve] : pd === undefined ? ['--json'] : ['--pd', pd];
  const result = await runProgram(zav, { args: ['zav', ...options, ...what, file], stdin: new Uint8Array(), files });
  return { kind: 'results', id, status: result.status, output: decoder.decode(result.stdout), stderr: decoder.decode(result.stderr) };
}
