// The one way from the page to the calculator's engine (web/engine): a bridge to the
// Worker that runs it (engine-worker.js). The page's own thread never runs the engine,
// so a long 计算 or 日凌 search never freezes it. call('lowerCalculate') sends one
// message and resolves with the one answer: the method's result as embind returns it
// (strings, numbers, booleans, arrays of strings). Calls are answered in order.

let worker = null;
let nextId = 0;
const pending = new Map();

function failAll(reason) {
  for (const { reject } of pending.values()) reject(new Error(reason));
  pending.clear();
}

function startWorker() {
  worker = new Worker(new URL('./engine-worker.js', import.meta.url), { type: 'module' });
  worker.addEventListener('message', ({ data }) => {
    const waiting = pending.get(data.id);
    if (!waiting) return;
    pending.delete(data.id);
    if ('error' in data) waiting.reject(new Error(data.error));
    else waiting.resolve(data.result);
  });
  worker.addEventListener('error', (event) => {
    event.preventDefault();
    failAll(event.message || '计算程序载入失败');
  });
  worker.addEventListener('messageerror', () => failAll('计算程序的回答无法读取'));
}

export function call(method, ...args) {
  if (!worker) startWorker();
  const id = ++nextId;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    worker.postMessage({ id, method, args });
  });
}
