// Runs one of the two programs (a compiled WebAssembly module) to its end
// over a file system held in memory: its arguments, its standard input, the
// files of its working directory before the run, and after it its standard
// output and error, its exit status and every file it left.
import { WASI, File, OpenFile, PreopenDirectory, ConsoleStdout } from '@bjorn3/browser_wasi_shim';

/**
 * @typedef {{ args: string[], stdin: Uint8Array, files: Map<string, Uint8Array>,
 *             afterWrite?: (files: ReadonlyMap<string, Uint8Array>) => void }} RunRequest
 * @typedef {{ status: number, stdout: Uint8Array, stderr: Uint8Array,
 *             files: Map<string, Uint8Array> }} RunResult
 */

/** @param {WebAssembly.Module} module @param {RunRequest} request @returns {Promise<RunResult>} */
export async function runProgram(module, request) {
  const stdout = new ByteSink();
  const stderr = new ByteSink();
  const entries = new Map([...request.files].map(([name, bytes]) => [name, new File(bytes)]));
  const directory = new PreopenDirectory('.', entries);
  const descriptors = [
    new OpenFile(new File(request.stdin)),
    new ConsoleStdout((bytes) => stdout.add(bytes)),
    new ConsoleStdout((bytes) => stderr.add(bytes)),
    directory,
  ];
  const wasi = new WASI(request.args, [], descriptors, { debug: false });
  const contents = () => fileContents(directory.dir.contents);
  if (request.afterWrite) watchWrites(wasi, () => request.afterWrite?.(contents()));
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  const status = wasi.start(/** @type {any} */ (instance));
  return { status, stdout: stdout.bytes(), stderr: stderr.bytes(), files: contents() };
}

/** Calls `observe` after every write the program makes. @param {WASI} wasi @param {() => void} observe */
function watchWrites(wasi, observe) {
  const imports = /** @type {Record<string, (...args: any[]) => number>} */ (wasi.wasiImport);
  const write = imports.fd_write;
  imports.fd_write = (...args) => {
    const result = write(...args);
    observe();
    return result;
  };
}

/** @param {Map<string, import('@bjorn3/browser_wasi_shim').Inode>} entries */
function fileContents(entries) {
  /** @type {Map<string, Uint8Array>} */
  const files = new Map();
  for (const [name, entry] of entries) if (entry instanceof File) files.set(name, entry.data);
  return files;
}

/** Bytes gathered in the order they come. */
class ByteSink {
  /** @type {Uint8Array[]} */
  #chunks = [];

  /** @param {Uint8Array} bytes */
  add(bytes) {
    this.#chunks.push(bytes.slice());
  }

  bytes() {
    const total = this.#chunks.reduce((sum, chunk) => sum + chunk.length, 0);
    const joined = new Uint8Array(total);
    let offset = 0;
    for (const chunk of this.#chunks) {
      joined.set(chunk, offset);
      offset += chunk.length;
    }
    return joined;
  }
}
