// The engine's own thread. It holds the one module and the one Engine (the window's
// state) and answers the bridge (engine.js): one message in, {id, method, args}, one
// answer out, {id, result} or {id, error}. Messages are answered in the order they
// came, so a page that sends a text and then a 计算 gets the 计算 of that text.

import createEngineModule from './diexiangtong-engine.mjs';

let engine = null;
const modulePromise = createEngineModule({
  // The .wasm beside this file, wherever the site is published.
  locateFile: (path) => new URL(path, import.meta.url).href,
}).then((module) => {
  engine = new module.Engine();
  return module;
});

// embind's own bookkeeping on every object: not the engine's API.
const LIFECYCLE = new Set(['delete', 'clone', 'isDeleted', 'deleteLater', 'isAliasOf', 'constructor']);

// A method of the window's Engine, else one of Engine's static functions, else one of
// the module's functions. 'reset' starts a fresh window.
function run(module, method, args) {
  if (method === 'reset') {
    engine.delete();
    engine = new module.Engine();
    return true;
  }
  if (typeof method !== 'string' || method.startsWith('_') || LIFECYCLE.has(method)) {
    throw new Error(`not an engine method: ${method}`);
  }
  for (const owner of [engine, module.Engine, module]) {
    if (typeof owner[method] === 'function') return owner[method](...args);
  }
  throw new Error(`not an engine method: ${method}`);
}

self.addEventListener('message', async ({ data }) => {
  const { id, method, args } = data;
  try {
    const module = await modulePromise;
    self.postMessage({ id, result: run(module, method, args ?? []) });
  } catch (error) {
    self.postMessage({ id, error: String(error?.message ?? error) });
  }
});
