// @ts-check
// The page's user interface, for a person on a roof with a phone: 地点, then the
// satellites, then the dish and the two 计算, and after a 计算 the installer's card in
// view. It passes what the user does to the engine (through the bridge of engine.js, to
// its Worker) and shows the engine's texts, choices, sentences, guide and picture. It
// computes no answer and keeps no rule of its own: limits, number reading, place and
// satellite choices and the sentences come from the engine (engine/page_input.h).
//
// <html data-engine>: "busy" from the moment a handler sends a request until every
// answer asked for is on screen, then "ready" ("failed" when the engine did not load).
//
// The modules, by feature: state.js (what the modules share), fields.js (the engine's
// fields, the selectors' choices, the dish form, the stale marks), place.js (地点 and GPS),
// card.js (计算 and the installer's card), picture.js (the 图示), sun.js (the 太阳 section),
// sensors.js (compass, tilt, axis), storage.js (kept on this device, 清除 and 撤销).

import { ask } from './engine.js';
import { calculate, chosenBand, followBand, showInstallerCard, showMount } from './card.js';
import { clearFieldError, markPart, markPlaceStale, markStale, refresh, setText, showDishFields, wireSelector } from './fields.js';
import { showAnswerExtras } from './picture.js';
import { locate, lookup } from './place.js';
import { listenToOrientation, onAxisOrientation, openToolPanel, orientationPermission, startCompass, startTilt } from './sensors.js';
import { $, pageWord, DISH_FIELDS, LOOKUP_FIELDS, SELECTORS, TEXT_FIELDS, busy, markLoaded, touched, ui, whenLoaded } from './state.js';
import { forget, remember, restoreAndAnswer, savedState, undoForget } from './storage.js';
import { showSun } from './sun.js';

// --- Start -----------------------------------------------------------------------------

function wire() {
  for (const field of TEXT_FIELDS) {
    if (SELECTORS.includes(field)) continue;
    $(field).addEventListener('input', (event) => {
      const text = /** @type {HTMLInputElement} */ (event.target).value;
      touched.add(field);
      markStale();
      if (LOOKUP_FIELDS.includes(field)) markPlaceStale(true);
      clearFieldError(field);
      busy(() => setText(field, text));
      remember();
    });
  }
  for (const selector of SELECTORS) wireSelector($(selector));
  for (const field of LOOKUP_FIELDS) {
    $(field).addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      whenLoaded('lookup', () => lookup(field));
    });
  }
  $('lookup').addEventListener('click', () => whenLoaded('lookup', () => lookup('bendijingdu')));
  $('locate').addEventListener('click', () => whenLoaded('locate', locate));
  $('dxjs').addEventListener('click', () => whenLoaded('dxjs', () => calculate('dxjs')));
  $('sxjs').addEventListener('click', () => whenLoaded('sxjs', () => calculate('sxjs')));
  for (const radio of /** @type {const} */ (['RB_weizhi', 'RB_yizhi'])) {
    $(radio).addEventListener('change', () => busy(async () => {
      touched.add('focal-mode');
      markStale();
      ask('chooseFocalMode', { mode: radio });
      await refresh();
      remember();
    }));
  }
  for (const radio of document.querySelectorAll('input[name="dish-type"], input[name="offset-sizes"]')) {
    radio.addEventListener('change', () => {
      const { name, value } = /** @type {HTMLInputElement} */ (radio);
      if (name === 'dish-type') ui.dishType = /** @type {typeof ui.dishType} */ (value);
      else ui.offsetSizes = /** @type {typeof ui.offsetSizes} */ (value);
      touched.add('dish');
      markStale();
      showDishFields();
      remember();
    });
  }
  for (const key of DISH_FIELDS) {
    $(`dish-${key}`).addEventListener('input', () => {
      touched.add('dish');
      markStale();
      clearFieldError(`dish-${key}`);
      remember();
    });
  }
  // The 日凌 diameter changes the dates only: no new 计算.
  $('sun-diameter').addEventListener('input', () => {
    clearFieldError('sun-diameter');
    markPart('sun-sections', $('sun-sections').childElementCount > 0);
  });
  $('sun-diameter').addEventListener('change', () => {
    const date = ui.sunDate;
    if (date) busy(() => showSun(...date));
  });
  $('sun-diameter').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    const date = ui.sunDate;
    if (date) busy(() => showSun(...date));
  });
  $('compass-start').addEventListener('click', () => openToolPanel('compass-panel', startCompass));
  $('tilt-start').addEventListener('click', () => openToolPanel('tilt-panel', startTilt));
  $('axis-tilt-start').addEventListener('click', () => listenToOrientation('axis-tilt-state', onAxisOrientation));
  // The camera view (camera.js), loaded on its first opening.
  // The sensor is asked for within the tap (Safari's rule), before camera.js is fetched.
  $('camera-open').addEventListener('click', () => {
    const permission = orientationPermission();
    import('./camera.js').then(({ openCameraView }) => openCameraView({ ask, orientationPermission, permission,
      onClose: () => $('camera-open').focus() }));
  });
  // The band drives the card's lock lines, the picture and the 日凌: shown again, no new 计算.
  for (const band of ['sun-ku', 'sun-c']) {
    $(band).addEventListener('change', () => busy(async () => {
      ui.bandChosen = true;
      ui.loChosen = false;
      $('band-note').textContent = pageWord(`band_chosen_${chosenBand()}`);
      await followBand();
      const date = ui.sunDate;
      if (ui.answer && !ui.answer.error && ui.answered) {
        showInstallerCard(ui.answered);
        if (date) await showAnswerExtras(...date);
      } else if (date) {
        await showSun(...date);
      }
    }));
  }
  $('lnb-lo').addEventListener('change', () => busy(async () => {
    ui.loChosen = true;
    await followBand();
    const date = ui.sunDate;
    if (ui.answer && !ui.answer.error && ui.answered) {
      showInstallerCard(ui.answered);
      if (date) await showAnswerExtras(...date);
    }
  }));
  // The mount changes what is shown, not the 计算.
  for (const radio of ['mount-fixed', 'mount-polar']) {
    $(radio).addEventListener('change', () => {
      touched.add('mount');
      remember();
      busy(showMount);
    });
  }
  $('forget').addEventListener('click', () => busy(forget));
  $('undo-forget').addEventListener('click', () => busy(undoForget));
}

async function start() {
  const state = $('engine-state');
  showDishFields();
  // A phone folds the picture (the card has its numbers); a desktop shows it beside the answers.
  /** @type {HTMLDetailsElement} */ (document.getElementById('picture-more')).open = matchMedia('(min-width: 820px)').matches;
  // Listening from the first paint: what is typed goes to the engine's queue, a tap waits
  // for it (whenLoaded), and the restore below leaves alone what was typed meanwhile.
  const saved = savedState();
  wire();
  try {
    await busy(async () => {
      const typed = touched.size > 0;
      await restoreAndAnswer(saved);
      if (typed) remember();  // what was typed while loading, kept as any edit is
      state.textContent = pageWord('ready');
    });
    markLoaded(true);
  } catch (error) {
    markLoaded(false);
    // What to do, in the user's words; the engine's own (English) words folded below.
    state.textContent = pageWord('engine_failed');
    state.classList.add('failed');
    const detail = document.createElement('details');
    detail.id = 'engine-detail';
    detail.className = 'engine-detail';
    const summary = document.createElement('summary');
    summary.textContent = pageWord('details');
    detail.append(summary, String(/** @type {Error} */ (error)?.message ?? error));
    state.after(detail);
    document.documentElement.dataset.engine = 'failed';
  }
  // The offline copy once the engine has come (and the saved inputs' answer is shown):
  // its downloads would otherwise share a slow link with the .wasm.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without it the page still works while online.
    });
  }
}

start();
