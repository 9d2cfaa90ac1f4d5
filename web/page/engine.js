// @ts-check
// The one way from the page to the calculator's engine (web/engine): a bridge to the
// Worker that runs it (engine-worker.js). The page's own thread never runs the engine,
// so a long 计算 or 日凌 search never freezes it. ask('sunJson', {year, month, day, band,
// diameterCm}) sends one named request (engine.d.ts: EngineRequests lists them and their
// fields) and resolves with the one answer: the engine's result as embind returns it
// (strings, numbers, booleans, arrays of strings). Requests are answered in order.

import { pageWord } from './words.js';

/** @typedef {import('../engine/engine').EngineRequests} EngineRequests */
/** @typedef {import('../engine/engine').RequestName} RequestName */

/** @type {Worker | null} */
let worker = null;
let nextId = 0;
/** @type {Map<number, {resolve: (result: any) => void, reject: (error: Error) => void}>} */
const pending = new Map();

/** @param {string} reason */
function failAll(reason) {
  for (const { reject } of pending.values()) reject(new Error(reason));
  pending.clear();
}

function startWorker() {
  const started = new Worker(new URL('./engine-worker.js', import.meta.url), { type: 'module' });
  started.addEventListener('message', ({ data }) => {
    const waiting = pending.get(data.id);
    if (!waiting) return;
    pending.delete(data.id);
    if ('error' in data) waiting.reject(new Error(data.error));
    else waiting.resolve(data.result);
  });
  started.addEventListener('error', (event) => {
    event.preventDefault();
    failAll(event.message || pageWord('engine_load_error'));
  });
  started.addEventListener('messageerror', () => failAll(pageWord('engine_answer_unreadable')));
  return started;
}

/**
 * One request: its name, and its fields where it has any.
 * @type {<K extends RequestName>(name: K, ...fields: EngineRequests[K]['fields'] extends null ? []
 *   : [EngineRequests[K]['fields']]) => Promise<EngineRequests[K]['result']>}
 */
export const ask = (name, ...fields) => {
  worker ??= startWorker();
  const id = ++nextId;
  const sent = worker;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    sent.postMessage({ id, name, fields: fields[0] ?? null });
  });
};
