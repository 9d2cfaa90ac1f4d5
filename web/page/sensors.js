// @ts-check
import { ask } from './engine.js';
import { pairAnswered } from './card.js';
import { $, pageWord, COMPASS_WAIT_MS, busy, ui } from './state.js';

// --- Permission for the orientation sensor ------------------------------------------------
// The one asking for the compass, the tilt, the axis and the camera view: 'absent' without
// the sensor, 'granted' where the browser asks nothing (Android), else the browser's answer
// (Safari on iOS), or 'needs-tap' when it refuses to ask outside a tap. Safari asks only
// within a tap: call it in the tap's handler, before anything is awaited.

/** @returns {Promise<'absent' | 'granted' | 'denied' | 'needs-tap'>} */
export async function orientationPermission() {
  // requestPermission: Safari's, in no standard's types.
  const Orientation = /** @type {{requestPermission?: () => Promise<'granted' | 'denied'>} | undefined} */ (
    window.DeviceOrientationEvent);
  if (!Orientation) return 'absent';
  if (typeof Orientation.requestPermission !== 'function') return 'granted';
  try {
    return await Orientation.requestPermission();
  } catch {
    return 'needs-tap';
  }
}

// --- The phone as a compass --------------------------------------------------------------
// deviceorientationabsolute (Chrome, Edge on Android; a plain deviceorientation event
// marked absolute elsewhere): alpha against the Earth frame, heading = 360 - alpha with
// the phone flat. webkitCompassHeading (Safari on iOS): the heading itself. Both come
// from the magnetometer, measured from magnetic north, so they meet the compass bearing,
// not the true one.

let compassTimer = 0;
let heading = null;
let latestAlpha = null;   // the newest reading not yet turned into a heading
let turning = false;      // a reading is with the engine

// Readings come many times a second: one at a time goes to the engine, the newest.
function onAbsoluteOrientation(event) {
  if (event.alpha === null || event.alpha === undefined) return;
  latestAlpha = event.alpha;
  if (turning) return;
  turning = true;
  busy(async () => {
    try {
      while (latestAlpha !== null) {
        const alpha = latestAlpha;
        latestAlpha = null;
        await setHeading(await ask('headingFromAlpha', { alpha }));
      }
    } finally {
      turning = false;
    }
  });
}

function onWebkitOrientation(event) {
  if (typeof event.webkitCompassHeading === 'number' && !Number.isNaN(event.webkitCompassHeading)) {
    busy(() => setHeading(event.webkitCompassHeading));
  } else if (event.absolute === true) {
    onAbsoluteOrientation(event);  // a browser whose plain event is already absolute
  }
}

async function setHeading(value) {
  clearTimeout(compassTimer);
  heading = value;
  $('compass-state').textContent = pageWord('compass_ok');
  $('compass-live').hidden = false;
  await updateCompass();
}

export async function updateCompass() {
  if (heading === null) return;
  const pair = pairAnswered();
  const main = ui.answer?.main.compass_bearing?.value ?? null;
  const offset = pair ? ui.answer?.offsets[0]?.compass_bearing?.value ?? null : null;
  /** @type {import('../engine/engine').CompassTurnJson} */
  const view = JSON.parse(await ask('compassTurnJson',
    { heading, mainBearing: main ?? NaN, offsetBearing: offset ?? NaN }));
  $('heading').value = view.heading ?? '';  // null: no finite heading (an <output> would show "null")
  $('turn-main').value = view.main ?? pageWord('after_calculation');
  $('turn-offset').value = view.offset ?? '';
  for (const element of document.querySelectorAll('#compass-live .offset-only')) /** @type {HTMLElement} */ (element).hidden = !pair;
}

export async function startCompass() {
  const state = $('compass-state');
  const permission = await orientationPermission();
  if (permission !== 'granted') {
    state.textContent = pageWord(permission === 'absent' ? 'compass_no_sensor' : 'compass_refused');
    return;
  }
  if ('ondeviceorientationabsolute' in /** @type {object} */ (window)) {
    window.addEventListener('deviceorientationabsolute', onAbsoluteOrientation);
  } else {
    window.addEventListener('deviceorientation', onWebkitOrientation);
  }
  state.textContent = pageWord('compass_waiting');
  compassTimer = setTimeout(() => {
    state.textContent = pageWord('compass_not_absolute');
  }, COMPASS_WAIT_MS);
}

// --- The phone as an inclinometer on the rim ------------------------------------------------
// deviceorientation's beta and gamma, the phone's back on a straightedge across the rim,
// top edge up, screen out of the dish: the engine turns them into the face's tilt and
// compares it with the tilt the answer wants (an offset dish's face_tilt, else the elevation).

let latestTilt = null;   // the newest [beta, gamma] not yet with the engine
let tilting = false;

function wantedTilt() {
  if (!ui.answer || ui.answer.error) return null;
  return ui.answer.main.wanted_tilt;
}

async function showTilt() {
  tilting = true;
  while (latestTilt) {
    const [beta, gamma] = latestTilt;
    latestTilt = null;
    const wanted = wantedTilt();
    /** @type {import('../engine/engine').FaceTiltJson} */
    const view = JSON.parse(await ask('faceTiltJson', { beta, gamma, wantedTilt: wanted?.value ?? NaN }));
    $('face-tilt').value = view.tiltText;
    $('face-tilt-wanted').value = wanted ? wanted.text : pageWord('calculate_first');
    $('face-tilt-words').value = view.level ? view.words : pageWord('level_the_phone');
    $('tilt-live').hidden = false;
    $('tilt-state').textContent = '';
  }
  tilting = false;
}

function onTiltOrientation(event) {
  if (event.beta === null || event.beta === undefined) return;
  latestTilt = [event.beta, event.gamma ?? 0];
  if (!tilting) busy(showTilt);
}

// The orientation readings to `listener`, once the browser allows; `state` says why not.
export async function listenToOrientation(state, listener) {
  const permission = await orientationPermission();
  if (permission !== 'granted') {
    $(state).textContent = pageWord(permission === 'absent' ? 'tilt_no_sensor' : 'tilt_refused');
    return;
  }
  window.addEventListener('deviceorientation', listener);
  $(state).textContent = pageWord('tilt_waiting');
}

export function startTilt() {
  return listenToOrientation('tilt-state', onTiltOrientation);
}

// The card's 罗盘 and 量角 open their panel right under the card's buttons, in view with
// its first state line (its scroll margin leaves room for a longer one).
export function openToolPanel(id, start) {
  const panel = $(id);
  panel.hidden = false;
  const started = start();
  panel.scrollIntoView({ block: 'nearest' });
  return started;
}

// --- The phone along the polar mount's axis -------------------------------------------------
// Laid along the axis tube, its long side's elevation is the axis's: the engine reads it
// from beta and words it against the modified mount's axis elevation.

let latestAxisBeta = null;
let axisTilting = false;

async function showAxisTilt() {
  axisTilting = true;
  while (latestAxisBeta !== null) {
    const beta = latestAxisBeta;
    latestAxisBeta = null;
    /** @type {import('../engine/engine').AxisElevationJson} */
    const view = JSON.parse(await ask('axisElevationJson', { beta, wantedAxis: ui.mountAxis ?? NaN }));
    $('axis-tilt').value = view.elevationText;
    $('axis-tilt-wanted').value = view.wantedText || pageWord('axis_calculate_first');
    $('axis-tilt-words').value = view.words;
    $('axis-tilt-live').hidden = false;
    $('axis-tilt-state').textContent = '';
  }
  axisTilting = false;
}

export function onAxisOrientation(event) {
  if (event.beta === null || event.beta === undefined) return;
  latestAxisBeta = event.beta;
  if (!axisTilting) showAxisTilt();
}
