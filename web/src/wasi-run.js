// Runs one of the two programs (a compiled WebAssembly module) to its end
// over a file system held in memory: its arguments, its standard input, the
// files of its working directory before the run, and after it its standard
// output and error, its exit status and every file it left. While it runs,
// it tells how far its loops have gone to whoever listens.
import { WASI, File, OpenFile, Directory, PreopenDirectory, ConsoleStdout } from '@bjorn3/browser_wasi_shim';

/**
 * @typedef {{ files: () => ReadonlyMap<string, Uint8Array>, outputLines: () => number }} RunLook
 * @typedef {{ args: string[], stdin: Uint8Array, files: Map<string, Uint8Array>,
 *             afterWrite?: (look: RunLook) => void, progress?: ProgressListener }} RunRequest
 * @typedef {(phase: number, count: number, look: RunLook) => void} ProgressListener the program's
 *   news of a long loop: pass or iteration `count` of `phase` (1, the passes without losses; 2,
 *   the iterations with losses) is under way; told of some counts only (powers of two, multiples
 *   of 4096)
 * @typedef {{ status: number, stdout: Uint8Array, stderr: Uint8Array,
 *             files: Map<string, Uint8Array> }} RunResult
 */

/** @param {WebAssembly.Module} module @param {RunRequest} request @returns {Promise<RunResult>} */
export async function runProgram(module, request) {
  const stdout = new ByteSink();
  const stderr = new ByteSink();
  const entries = new Map([...request.files].map(([name, bytes]) => [name, new GrowingFile(bytes)]));
  const directory = new PreopenDirectory('.', new Map());
  directory.dir = new GrowingDirectory(entries);
  const descriptors = [
    new OpenFile(new File(request.stdin)),
    new ConsoleStdout((bytes) => stdout.add(bytes)),
    new ConsoleStdout((bytes) => stderr.add(bytes)),
    directory,
  ];
  const wasi = new WASI(request.args, [], descriptors, { debug: false });
  const contents = () => fileContents(directory.dir.contents);
  /** @type {RunLook} */
  const look = { files: contents, outputLines: () => stdout.lines };
  if (request.afterWrite) watchWrites(wasi, () => request.afterWrite?.(look));
  const listener = request.progress;
  const zav = { progress: listener ? (/** @type {number} */ phase, /** @type {number} */ count) => listener(phase, count, look) : () => {} };
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport, zav });
  const status = wasi.start(/** @type {any} */ (instance));
  // Each file on a buffer of its own size: what is sent on is the file, not its room to grow.
  const files = new Map([...contents()].map(([name, bytes]) => [name, bytes.slice()]));
  return { status, stdout: stdout.bytes(), stderr: stderr.bytes(), files };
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

/**
 * Room for a file's bytes up to `end`: its bytes are a view on a buffer
 * that doubles when they outgrow it, so that a report of megabytes, written
 * a few kilobytes at a time, is written in linear time (a file that grows
 * to the exact size of each write is copied whole at every write).
 * @param {File} file @param {number} end
 */
function makeRoom(file, end) {
  const data = file.data;
  if (end <= data.length) return;
  if (data.byteOffset + end <= data.buffer.byteLength) {
    file.data = new Uint8Array(data.buffer, data.byteOffset, end);
    return;
  }
  const grown = new Uint8Array(Math.max(end, 2 * data.length, 4096));
  grown.set(data);
  file.data = grown.subarray(0, end);
}

/** An open file that makes room before each write past its end. */
class GrowingOpenFile extends OpenFile {
  /** @param {Uint8Array} data */
  fd_write(data) {
    if (!this.file.readonly) makeRoom(this.file, Number(this.file_pos) + data.length);
    return super.fd_write(data);
  }

  /** @param {Uint8Array} data @param {bigint} offset */
  fd_pwrite(data, offset) {
    if (!this.file.readonly) makeRoom(this.file, Number(offset) + data.length);
    return super.fd_pwrite(data, offset);
  }
}

/** A file whose openings are growing ones. */
class GrowingFile extends File {
  /** @param {number} oflags @param {bigint} rights @param {number} flags */
  path_open(oflags, rights, flags) {
    const opened = super.path_open(oflags, rights, flags);
    if (!opened.fd_obj) return opened;
    const growing = new GrowingOpenFile(this);
    growing.file_pos = opened.fd_obj.file_pos;
    return { ret: opened.ret, fd_obj: growing };
  }
}

/** The working directory, whose new files (the report) are growing ones. */
class GrowingDirectory extends Directory {
  /** @param {string} path @param {boolean} directory */
  create_entry_for_path(path, directory) {
    const made = super.create_entry_for_path(path, directory);
    if (!(made.entry instanceof File)) return made;
    const file = new GrowingFile(new Uint8Array(0));
    for (const [name, entry] of this.contents) if (entry === made.entry) this.contents.set(name, file);
    return { ret: made.ret, entry: file };
  }
}

/** Bytes gathered in the order they come, and the lines they end so far. */
class ByteSink {
  /** @type {Uint8Array[]} */
  #chunks = [];
  lines = 0;

  /** @param {Uint8Array} bytes */
  add(bytes) {
    this.#chunks.push(bytes.slice());
    for (const byte of bytes) if (byte === 10) ++this.lines;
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
