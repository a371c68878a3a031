// The page's side of a worker: requests go out with a number, replies come
// back to the promise of that number. The worker starts with the first
// request. Stopping ends the worker outright (a
// run in WebAssembly cannot be interrupted otherwise) and starts a fresh one,
// handed the programs the old one had been given.

/**
 * @typedef {import('./worker.js').Request} Request
 * @typedef {import('./worker.js').Reply} Reply
 * @typedef {Extract<Reply, { kind: 'progress' }>} Progress
 * @typedef {Request extends infer R ? (R extends { id: number } ? Omit<R, 'id'> : never) : never} Order
 */

export class RunControl {
  /** the worker, started with the first request @type {Worker | null} */
  #worker = null;
  #nextId = 1;
  /** @type {Map<number, { resolve: (reply: Reply) => void, reject: (error: Error) => void, progress?: (progress: Progress) => void }>} */
  #pending = new Map();
  /** @type {Map<string, WebAssembly.Module>} */
  #programs = new Map();

  #start() {
    const worker = new Worker(new URL('worker.js', import.meta.url), { type: 'module' });
    worker.onmessage = (/** @type {MessageEvent<Reply>} */ event) => {
      const reply = event.data;
      if (!('id' in reply)) return;
      const waiting = this.#pending.get(reply.id);
      if (!waiting) return;
      if (reply.kind === 'progress') {
        waiting.progress?.(reply);
        return;
      }
      this.#pending.delete(reply.id);
      if (reply.kind === 'failed') waiting.reject(new Error(reply.message));
      else waiting.resolve(reply);
    };
    return worker;
  }

  /** Starts the worker ahead of the first request, so that it is ready for it. */
  warm() {
    this.#worker ??= this.#start();
  }

  /**
   * Hands the worker a compiled program, now and after every stop.
   * @param {'zav.wasm' | 'zav-check.wasm'} program @param {WebAssembly.Module} module
   */
  give(program, module) {
    this.#programs.set(program, module);
    return this.send({ kind: 'prepare', program, module });
  }

  /**
   * @param {Order} order @param {(progress: Progress) => void} [progress]
   * @returns {Promise<Reply>}
   */
  send(order, progress) {
    const id = this.#nextId++;
    return new Promise((resolve, reject) => {
      this.#pending.set(id, { resolve, reject, progress });
      this.#worker ??= this.#start();
      this.#worker.postMessage({ ...order, id });
    });
  }

  /** Ends whatever the worker is doing; what was waiting is refused. */
  stop() {
    this.#worker?.terminate();
    for (const waiting of this.#pending.values()) waiting.reject(new StoppedError());
    this.#pending.clear();
    const worker = this.#start();
    for (const [program, module] of this.#programs) worker.postMessage({ kind: 'prepare', program, module, id: 0 });
    this.#worker = worker;
  }
}

export class StoppedError extends Error {
  constructor() {
    super('stopped');
  }
}
