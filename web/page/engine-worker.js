// @ts-check
// The engine's own thread. It holds the one module and the one Engine (the window's
// state) and answers the bridge (engine.js): one message in, {id, name, fields}, one
// answer out, {id, result} or {id, error}. Messages are answered in the order they
// came, so a page that sends a text and then a 计算 gets the 计算 of that text.

import createEngineModule from './diexiangtong-engine.mjs';

/** @typedef {import('../engine/engine').EngineModule} EngineModule */
/** @typedef {import('../engine/engine').Engine} Engine */
/** @typedef {import('../engine/engine').EngineRequests} EngineRequests */
/** @typedef {import('../engine/engine').FieldsRequestName} FieldsRequestName */

/** @type {Engine} */
let engine;
const modulePromise = createEngineModule({
  // The .wasm beside this file, wherever the site is published.
  locateFile: (/** @type {string} */ path) => new URL(path, import.meta.url).href,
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

// Each request with fields, its fields in the order of the engine's call.
/** @type {{ [K in FieldsRequestName]: (module: EngineModule, fields: EngineRequests[K]['fields'])
 *   => EngineRequests[K]['result'] }} */
const UNPACK = {
  setText: (m, f) => engine.setText(f.field, f.text),
  chooseFocalMode: (m, f) => engine.chooseFocalMode(f.mode),
  pressEnter: (m, f) => engine.pressEnter(f.field),
  selectorChanged: (m, f) => engine.selectorChanged(f.selector),
  chooseDishJson: (m, f) => engine.chooseDishJson(JSON.stringify(f.form)),
  inputProblemsJson: (m, f) => m.inputProblemsJson(f.button, f.focalMode, f.mainSatellite, f.offsetSatellite,
    f.longitude, f.latitude, f.diameter, f.depth, f.focalLength),
  typedNumberText: (m, f) => m.typedNumberText(f.typed),
  placeChoicesJson: (m, f) => m.placeChoicesJson(f.typed),
  satelliteCandidatesJson: (m, f) => m.satelliteCandidatesJson(f.typed),
  positionJson: (m, f) => m.Engine.positionJson(f.longitude, f.latitude),
  sunDiameterJson: (m, f) => m.sunDiameterJson(f.typed),
  sunJson: (m, f) => engine.sunJson(f.year, f.month, f.day, f.band, f.diameterCm),
  mountJson: (m, f) => engine.mountJson(f.widthPx),
  diagramSvg: (m, f) => engine.diagramSvg(f.year, f.month, f.day, f.widthPx, f.band),
  headingFromAlpha: (m, f) => m.Engine.headingFromAlpha(f.alpha),
  compassTurnJson: (m, f) => m.Engine.compassTurnJson(f.heading, f.mainBearing, f.offsetBearing),
  faceTiltJson: (m, f) => m.faceTiltJson(f.beta, f.gamma, f.wantedTilt),
  axisElevationJson: (m, f) => m.axisElevationJson(f.beta, f.wantedAxis),
  cameraSkyJson: (m, f) => engine.cameraSkyJson(f.unixMs),
  cameraPictureJson: (m, f) => engine.cameraPictureJson(f.alpha, f.beta, f.gamma, f.screenAngle, f.compassHeading,
    f.correction, f.fieldOfView, f.width, f.height, f.pictureLongSide),
  cameraSunCalibrationJson: (m, f) => engine.cameraSunCalibrationJson(f.x, f.y),
  chooseBand: (m, f) => engine.chooseBand(f.band),
  chooseLnb: (m, f) => engine.chooseLnb(f.lo),
};

// embind's own bookkeeping on every object: not the engine's API.
const LIFECYCLE = new Set(['delete', 'clone', 'isDeleted', 'deleteLater', 'isAliasOf', 'constructor']);

// A request with fields: its entry of UNPACK. One without: the method of that name of the
// window's Engine, else of Engine's static functions, else of the module. 'reset' starts
// a fresh window.
/**
 * @param {EngineModule} module
 * @param {unknown} name
 * @param {unknown} fields
 */
function run(module, name, fields) {
  if (typeof name !== 'string' || name.startsWith('_') || LIFECYCLE.has(name)) {
    throw new Error(`not an engine method: ${name}`);
  }
  if (Object.hasOwn(UNPACK, name)) {
    if (typeof fields !== 'object' || fields === null) throw new Error(`${name}: its fields are missing`);
    return /** @type {(module: EngineModule, fields: unknown) => unknown} */ (UNPACK[/** @type {FieldsRequestName} */ (name)])(module, fields);
  }
  if (name === 'reset') {
    engine.delete();
    engine = new module.Engine();
    return true;
  }
  for (const owner of [engine, module.Engine, module]) {
    const method = /** @type {Record<string, unknown>} */ (/** @type {unknown} */ (owner))[name];
    if (typeof method === 'function') return method.call(owner);
  }
  throw new Error(`not an engine method: ${name}`);
}

self.addEventListener('message', async (/** @type {MessageEvent} */ { data }) => {
  const { id, name, fields } = data;
  try {
    const module = await modulePromise;
    self.postMessage({ id, result: run(module, name, fields) });
  } catch (error) {
    self.postMessage({ id, error: String(/** @type {Error} */ (error)?.message ?? error) });
  }
});
