// The page's worker: it runs the two programs on request (compiled by the
// page and handed over, or else fetched and compiled here once), so that a
// long run never holds up the page. A run posts its progress while it goes
// (the passes without losses and the iterations with losses the program
// tells of, the iterations its report holds so far, the rows of a table
// written so far); the page stops a run by ending the worker. The system interface
// the programs run on is loaded with the first run, not before: the worker
// is ready to run as soon as it holds the compiled program.
import { countIterations, OVERLAP } from './report-progress.js';

/**
 * @typedef {{ kind: 'prepare', id: number, program: 'zav.wasm' | 'zav-check.wasm', module?: WebAssembly.Module } |
 *           { kind: 'run', id: number, name: string, bytes: Uint8Array, options?: string[], language?: string } |
 *           { kind: 'check', id: number, name: string, bytes: Uint8Array, language?: string } |
 *           { kind: 'results', id: number, name: string, bytes: Uint8Array, options?: string[], pd?: string,
 *             demands?: Uint8Array } |
 *           { kind: 'sweep-check', id: number, pd: string }} Request
 * @typedef {{ kind: 'prepared', id: number, compileMs: number } |
 *           { kind: 'progress', id: number, iterations: number, passes: number, rows: number, reportBytes: number } |
 *           { kind: 'ran', id: number, status: number, console: Uint8Array, stderr: Uint8Array,
 *             report: Uint8Array | null, runMs: number } |
 *           { kind: 'checked', id: number, status: number, findings: string, stderr: string } |
 *           { kind: 'results', id: number, status: number, output: string, stderr: string } |
 *           { kind: 'sweep-checked', id: number, refusal: string | null } |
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

/** @type {Promise<typeof import('./wasi-run.js')> | null} */
let runner = null;

/** Runs a program to its end (see wasi-run.js). @param {WebAssembly.Module} module @param {import('./wasi-run.js').RunRequest} request */
async function runProgram(module, request) {
  runner ??= import('./wasi-run.js');
  return (await runner).runProgram(module, request);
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
    else if (request.kind === 'run') reply(await runCase(await program('zav.wasm'), request));
    else if (request.kind === 'check') reply(await runChecker(await program('zav-check.wasm'), request));
    else if (request.kind === 'sweep-check') reply(await checkSweep(await program('zav.wasm'), request));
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
 * The case as an operator runs it: the dialogue (the base name, then the key
 * line). The dialogue takes no options: with options (--enforce-limits) the
 * case runs from the command line, which writes the same report and tells
 * on the console, in one line and in the page's language, how the case
 * ended.
 * @param {WebAssembly.Module} zav @param {{ id: number, name: string, bytes: Uint8Array, options?: string[], language?: string }} request
 * @returns {Promise<Reply>}
 */
async function runCase(zav, { id, name, bytes, options = [], language }) {
  const file = `${name}.ZAV`;
  const reportName = `${name}.SAL`;
  const dialogue = options.length === 0;
  const begun = performance.now();
  const result = await runProgram(zav, {
    args: dialogue ? ['zav'] : ['zav', ...(language ? ['--lang', language] : []), ...options, '--', file],
    stdin: dialogue ? encoder.encode(`${name}\n\n`) : new Uint8Array(),
    files: new Map([[file, bytes]]),
    ...progressReporter(id, reportName),
  });
  const runMs = performance.now() - begun;
  const report = result.files.get(reportName) ?? null;
  return { kind: 'ran', id, status: result.status, console: result.stdout, stderr: result.stderr, report, runMs };
}

/**
 * Posts, at most every PROGRESS_INTERVAL_MS, how far the run has gone: the
 * pass of the dispatch without losses the program last told of (that
 * dispatch writes nothing while it goes), the iterations with losses (the
 * report's so far, or the program's count when it is ahead of what the
 * report holds: the report is written out a buffer at a time), and how
 * many lines the standard output has (the rows of a table). Only the bytes
 * written since the last look are scanned.
 * @param {number} id @param {string} reportName
 * @returns {{ afterWrite: (look: import('./wasi-run.js').RunLook) => void, progress: import('./wasi-run.js').ProgressListener }}
 */
function progressReporter(id, reportName) {
  let last = performance.now();
  let scanned = 0;
  let iterations = 0;
  let passes = 0;
  let toldIterations = 0;
  /** @param {import('./wasi-run.js').RunLook} look */
  const post = (look) => {
    const now = performance.now();
    if (now - last < PROGRESS_INTERVAL_MS) return;
    last = now;
    const report = look.files().get(reportName);
    if (report && report.length > scanned) {
      const from = Math.max(0, scanned - OVERLAP);
      iterations += countIterations(decoder.decode(report.subarray(from)), scanned - from);
      scanned = report.length;
    }
    reply({ kind: 'progress', id, iterations: Math.max(iterations, toldIterations), passes, rows: look.outputLines(), reportBytes: scanned });
  };
  return {
    afterWrite: post,
    progress: (phase, count, look) => {
      if (phase === 1) passes = count;
      else if (phase === 2) toldIterations = count;
      post(look);
    },
  };
}

/**
 * Whether the program takes FROM:TO:STEP as a sweep: it is asked with no
 * case (the text joined to its option, so that no text reads as another
 * option), so that it either refuses the sweep (its reason, after "--pd: ")
 * or goes on to say that no case was given.
 * @param {WebAssembly.Module} zav @param {{ id: number, pd: string }} request @returns {Promise<Reply>}
 */
async function checkSweep(zav, { id, pd }) {
  const result = await runProgram(zav, { args: ['zav', `--pd=${pd}`], stdin: new Uint8Array(), files: new Map() });
  const first = decoder.decode(result.stderr).split('\n')[0];
  const refused = /--pd: (.*)$/.exec(first);
  return { kind: 'sweep-checked', id, refusal: refused ? refused[1] : null };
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
 * table of its periods. `options` go before them (--enforce-limits). The
 * record's run writes the report again, whose iterations tell how far it
 * is; a table's rows tell how far a sweep or a curve is.
 * @param {WebAssembly.Module} zav
 * @param {{ id: number, name: string, bytes: Uint8Array, options?: string[], pd?: string, demands?: Uint8Array }} request
 * @returns {Promise<Reply>}
 */
async function runResults(zav, { id, name, bytes, options = [], pd, demands }) {
  const file = `${name}.ZAV`;
  const files = new Map([[file, bytes]]);
  const curve = 'DEMANDAS.TXT';
  if (demands) files.set(curve, demands);
  const what = demands ? ['--pd-file', curve] : pd === undefined ? ['--json'] : [`--pd=${pd}`];
  const result = await runProgram(zav, {
    args: ['zav', ...options, ...what, '--', file], stdin: new Uint8Array(), files, ...progressReporter(id, `${name}.SAL`),
  });
  return { kind: 'results', id, status: result.status, output: decoder.decode(result.stdout), stderr: decoder.decode(result.stderr) };
}
