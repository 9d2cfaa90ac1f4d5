// The engine's own thread. It holds the one module and the one Engine (the window's
// state) and answers the bridge (engine.js): one message in, {id, method, args}, one
// answer out, {id, result} or {id, error}. Messages are answered in the order they
// came, so a page that sends a text and then a 计算 gets the 计算 of that text.

import createEngineModule from './diexiangtong-engine.mjs';

let engine = null;
const modulePromise = createEngineModule({
  // The .wasm beside this file, wherever the site is published.
  locateFile: (path) => new URL(path, import.meta.url).href,
  // The gazetteer, when a place is first looked up (the engine waits for it; a Worker
  // may ask synchronously). Not before: the first 计算 needs none of it.
  gazetteerText: () => {
    const request = new XMLHttpRequest();
    request.open('GET', new URL('diexiangtong-gazetteer.txt', import.meta.url).href, false);
    request.overrideMimeType('text/plain; charset=utf-8');
    request.send();
    if (request.status !== 200) throw new Error(`diexiangtong-gazetteer.txt: HTTP ${request.status}`);
    return request.responseText;
  },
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
