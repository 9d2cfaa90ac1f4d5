// The page's user interface: it passes what the user does to the engine (through the
// bridge of engine.js, to its Worker) and shows the engine's texts, colours, messages,
// guide and picture. It computes no answer of its own.
//
// <html data-engine>: "busy" from the moment a handler sends a request until every
// answer asked for is on screen, then "ready" ("failed" when the engine did not load).

import { call } from './engine.js';

const TEXT_FIELDS = ['ComboBox1', 'bendijingdu', 'bendiweidu', 'ComboBox2',
  'tianxiankoujing', 'tianxianshendu', 'tianxianjiaoju'];
const SELECTORS = ['ComboBox1', 'ComboBox2'];
const LOOKUP_FIELDS = ['bendijingdu', 'bendiweidu'];
const STORAGE_KEY = 'diexiangtong.inputs';
const COMPASS_WAIT_MS = 3000;

const $ = (id) => document.getElementById(id);

let satelliteRows = [];  // both selectors' rows, top to bottom
let fields = {};         // the engine's fields as last shown: name -> {text, colour, enabled}
let focalMode = 'RB_weizhi';
let guide = null;        // the guide of the last successful 计算
let messages = Promise.resolve();
let compassTimer = 0;
let sunDate = null;      // the date of the 太阳 section shown
let sunRequest = 0;      // the latest 太阳 section asked for

// --- Requests ---------------------------------------------------------------------------

let outstanding = 0;

// Runs an action that talks to the engine: the page is busy from this call (made in
// the handler itself) until the action has put its answers on screen.
function busy(action) {
  ++outstanding;
  document.documentElement.dataset.engine = 'busy';
  return (async () => {
    try {
      return await action();
    } finally {
      if (--outstanding === 0) document.documentElement.dataset.engine = 'ready';
    }
  })();
}

// --- Fields ---------------------------------------------------------------------------

// Edits sent to the engine, numbered: an answer asked for before the latest edit of a
// field must not put the older text back while the user types on.
let editCount = 0;
const lastEdit = {};

function setText(field, text) {
  lastEdit[field] = ++editCount;
  return call('setText', field, text);
}

// Asks for every field (and the focal mode) and shows them once they come.
async function refresh() {
  const asked = editCount;
  const [list, mode] = await Promise.all([call('fieldsJson'), call('focalMode')]);
  render(JSON.parse(list), mode, asked);
}

function render(list, mode, asked) {
  focalMode = mode;
  for (const field of list) {
    fields[field.name] = field;
    const element = $(field.name);
    if (!element) continue;
    element.dataset.colour = field.colour;
    if (element.tagName === 'OUTPUT') {
      element.value = field.text;
    } else if (element.id === 'address') {
      // A carriage return starts a new line, as in the window.
      element.textContent = field.text.replace(/\r\n?/g, '\n');
    } else if (element.tagName === 'INPUT' && (element.type === 'text' || element.type === 'hidden')) {
      const edited = (lastEdit[field.name] ?? 0) > asked;
      if (!edited && element.value !== field.text) element.value = field.text;
      if (element.type === 'text') element.disabled = !field.enabled;
    } else if (element.tagName === 'BUTTON') {
      element.disabled = !field.enabled;
    }
  }
  $('RB_weizhi').checked = mode === 'RB_weizhi';
  $('RB_yizhi').checked = mode === 'RB_yizhi';
}

// The window's information and error boxes, one after another, in a dialog with the
// same text.
// Resolves once the boxes are queued, not when the user has closed them.
async function showMessages() {
  const list = JSON.parse(await call('takeMessages'));
  for (const message of list) {
    messages = messages.then(() => showMessage(message));
  }
}

function showMessage(message) {
  const dialog = $('message');
  dialog.classList.toggle('error', message.kind === 'error');
  dialog.dataset.kind = message.kind;
  dialog.setAttribute('role', message.kind === 'error' ? 'alertdialog' : 'dialog');
  $('message-text').textContent = message.text;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(), { once: true });
    dialog.showModal();
    $('message-ok').focus();
  });
}

// --- Selectors: the desktop's completion ------------------------------------------------

// On a typed character: the text up to the caret, searched as the start of a row
// (ignoring case), becomes that row with the completed part selected.
// The answer comes later: it is used only if the user has typed nothing since.
async function complete(input) {
  const value = input.value;
  const typed = value.slice(0, input.selectionStart ?? value.length);
  if (!typed) return;
  const index = await call('completeSatellite', typed);
  if (index < 0 || input.value !== value) return;
  const row = satelliteRows[index];
  input.value = row;
  input.setSelectionRange(typed.length, row.length);
}

async function selectorEdited(input, completing) {
  if (completing) await complete(input);
  setText(input.id, input.value);
  call('selectorChanged', input.id);
  await refresh();
  remember();
}

function wireSelector(input) {
  input.addEventListener('input', (event) => {
    if (event.isComposing) return;  // the IME's text arrives on compositionend
    busy(() => selectorEdited(input, event.inputType === 'insertText'));
  });
  input.addEventListener('compositionend', () => busy(() => selectorEdited(input, true)));
}

// --- Actions -------------------------------------------------------------------------

async function lookup(field) {
  call('pressEnter', field);
  await refresh();
  remember();
  await showMessages();
}

async function calculate(button) {
  const start = performance.now();
  const ok = await call(button === 'dxjs' ? 'upperCalculate' : 'lowerCalculate');
  await refresh();
  // The answers are on screen; the picture and the 太阳 section follow.
  performance.measure(button, { start, end: performance.now() });
  remember();
  await showMessages();
  if (ok) {
    // On a phone the picture follows the answers of the 计算 that drew it.
    document.querySelector('.layout').classList.toggle('upper-answered', button === 'dxjs');
    await showAnswerExtras();
  }
}

async function chooseFocalMode(radio) {
  call('chooseFocalMode', radio);
  await refresh();
  remember();
}

// The device's own date, for the magnetic model.
function today() {
  const now = new Date();
  return [now.getFullYear(), now.getMonth() + 1, now.getDate()];
}

async function showAnswerExtras() {
  const [year, month, day] = today();
  const picture = $('picture');
  const width = picture.clientWidth;
  const [json, svg] = await Promise.all([call('guideJson', year, month, day),
    call('diagramSvg', year, month, day, width)]);
  guide = JSON.parse(json);
  if (!guide) return;
  const pair = guide.pair && guide.offset;
  $('guide-date').textContent = `磁偏角按本机日期 ${guide.date} 计算（世界地磁模型 WMM2025）。`;
  const degrees = (text) => `${text}°`;
  $('compass-main').value = degrees(guide.main.compassBearingText);
  $('true-main').value = degrees(guide.main.trueBearingText);
  $('compass-offset').value = pair ? degrees(guide.offset.compassBearingText) : '';
  $('true-offset').value = pair ? degrees(guide.offset.trueBearingText) : '';
  $('declination').value = degrees(guide.declinationText);
  for (const element of document.querySelectorAll('.offset-only')) element.hidden = !pair;
  $('bearings').hidden = false;
  // The 图示 picture, right below the answers, as wide as its place on this screen.
  if (svg) {
    const documentOfSvg = new DOMParser().parseFromString(svg, 'image/svg+xml');
    picture.replaceChildren(document.importNode(documentOfSvg.documentElement, true));
  }
  await updateCompass();
  // The 日凌 search takes a moment: the answers are shown first.
  $('sun-sections').replaceChildren(Object.assign(document.createElement('p'),
    { className: 'note', textContent: '正在计算…' }));
  $('sun').hidden = false;
  await showSun(year, month, day);
}

// The 图示 window's 太阳 section: per satellite, the engine's lines under its heading.
async function showSun(year, month, day) {
  sunDate = [year, month, day];
  const shown = ++sunRequest;
  const band = $('sun-c').checked ? 'c' : 'ku';
  const section = JSON.parse(await call('sunSectionJson', year, month, day, band));
  if (shown !== sunRequest) return;  // a later 计算 or band asked again
  const parts = [];
  for (const satellite of section?.satellites ?? []) {
    if (satellite.belowHorizon) continue;
    const part = document.createElement('section');
    part.className = 'sun-satellite';
    part.dataset.role = satellite.role;
    part.append(Object.assign(document.createElement('h4'), { textContent: satellite.heading }));
    // Its first line is the section's name, the heading above.
    for (const line of satellite.lines.slice(1)) {
      part.append(Object.assign(document.createElement('p'), { textContent: line }));
    }
    parts.push(part);
  }
  $('sun-sections').replaceChildren(...parts);
}

// --- GPS -------------------------------------------------------------------------------

function locate() {
  const note = $('position');
  note.hidden = false;
  if (!('geolocation' in navigator)) {
    note.textContent = '本浏览器不能定位。请键入县市名或经纬度。';
    return;
  }
  note.textContent = '正在定位…';
  navigator.geolocation.getCurrentPosition((position) => busy(async () => {
    const place = JSON.parse(await call('positionJson', position.coords.longitude, position.coords.latitude));
    call('setText', 'bendijingdu', place.longitude);
    call('setText', 'bendiweidu', place.latitude);
    await refresh();
    remember();
    note.textContent = place.text;
  }), (error) => {
    const why = {
      1: '未获准使用位置',
      2: '无法确定位置',
      3: '定位超时',
    }[error.code] ?? '定位失败';
    note.textContent = `${why}：本地经度、本地纬度保持不变。请键入县市名或经纬度。`;
  }, { enableHighAccuracy: true, timeout: 20000, maximumAge: 60000 });
}

// --- The phone as a compass --------------------------------------------------------------
// deviceorientationabsolute (Chrome, Edge on Android; a plain deviceorientation event
// marked absolute elsewhere): alpha against the Earth frame, heading = 360 - alpha with
// the phone flat. webkitCompassHeading (Safari on iOS): the heading itself. Both come
// from the magnetometer, measured from magnetic north, so they meet the compass bearing,
// not the true one.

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
        await setHeading(await call('headingFromAlpha', alpha));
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
  $('compass-state').textContent = '罗盘读数正常。';
  $('compass-live').hidden = false;
  await updateCompass();
}

async function updateCompass() {
  if (heading === null) return;
  const pair = guide && guide.pair && guide.offset;
  const main = guide ? guide.main.compassBearing : null;
  const offset = pair ? guide.offset.compassBearing : null;
  const view = JSON.parse(await call('compassTurnJson', heading, main ?? NaN, offset ?? NaN));
  $('heading').value = view.heading;
  $('turn-main').value = view.main ?? '按“计算”后给出';
  $('turn-offset').value = view.offset ?? '';
  for (const element of document.querySelectorAll('#compass-live .offset-only')) element.hidden = !pair;
}

async function startCompass() {
  const state = $('compass-state');
  const Orientation = window.DeviceOrientationEvent;
  if (!Orientation) {
    state.textContent = '本机没有方向传感器，不能当罗盘用；其他功能照常。';
    return;
  }
  if (typeof Orientation.requestPermission === 'function') {
    try {
      if (await Orientation.requestPermission() !== 'granted') {
        state.textContent = '未获准使用方向传感器，不能当罗盘用；其他功能照常。';
        return;
      }
    } catch {
      state.textContent = '未获准使用方向传感器，不能当罗盘用；其他功能照常。';
      return;
    }
  }
  if ('ondeviceorientationabsolute' in window) {
    window.addEventListener('deviceorientationabsolute', onAbsoluteOrientation);
  } else {
    window.addEventListener('deviceorientation', onWebkitOrientation);
  }
  state.textContent = '正在等待罗盘读数…';
  compassTimer = setTimeout(() => {
    state.textContent = '没有收到以北为准的方向读数：本机或本浏览器不能当罗盘用；其他功能照常。';
  }, COMPASS_WAIT_MS);
}

// --- Remembering the inputs on this device ----------------------------------------------

function remember() {
  const saved = { focalMode, texts: {} };
  for (const field of TEXT_FIELDS) saved.texts[field] = fields[field]?.text ?? '';
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(saved));
  } catch {
    // Storage refused (private mode): the page works without it.
  }
}

function restore() {
  let saved = null;
  try {
    saved = JSON.parse(localStorage.getItem(STORAGE_KEY));
  } catch {
    return;
  }
  if (!saved || typeof saved !== 'object') return;
  if (saved.focalMode === 'RB_yizhi') call('chooseFocalMode', 'RB_yizhi');
  for (const field of TEXT_FIELDS) {
    const text = saved.texts?.[field];
    if (typeof text !== 'string') continue;
    call('setText', field, text);
    if (SELECTORS.includes(field)) call('selectorChanged', field);
  }
}

async function forget() {
  try {
    localStorage.removeItem(STORAGE_KEY);
  } catch {
    // nothing was stored
  }
  call('reset');
  guide = null;
  $('bearings').hidden = true;
  $('guide-date').textContent = '按“计算”后，这里给出磁罗盘方位和所用的日期。';
  $('picture').replaceChildren(Object.assign(document.createElement('p'),
    { className: 'note', textContent: '按“计算”后，这里显示罗盘、高频头和锅后视图。' }));
  $('position').hidden = true;
  ++sunRequest;
  sunDate = null;
  $('sun').hidden = true;
  $('sun-sections').replaceChildren();
  await refresh();
  await updateCompass();
}

// --- Start -----------------------------------------------------------------------------

function wire() {
  for (const field of TEXT_FIELDS) {
    if (SELECTORS.includes(field)) continue;
    $(field).addEventListener('input', (event) => {
      const text = event.target.value;
      fields[field] = { ...fields[field], text };
      busy(() => setText(field, text));
      remember();
    });
  }
  for (const selector of SELECTORS) wireSelector($(selector));
  for (const field of LOOKUP_FIELDS) {
    $(field).addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      busy(() => lookup(field));
    });
  }
  $('lookup').addEventListener('click', () => busy(() => lookup('bendijingdu')));
  $('locate').addEventListener('click', locate);
  $('dxjs').addEventListener('click', () => busy(() => calculate('dxjs')));
  $('sxjs').addEventListener('click', () => busy(() => calculate('sxjs')));
  for (const radio of ['RB_weizhi', 'RB_yizhi']) {
    $(radio).addEventListener('change', () => busy(() => chooseFocalMode(radio)));
  }
  $('compass-start').addEventListener('click', startCompass);
  for (const band of ['sun-ku', 'sun-c']) {
    $(band).addEventListener('change', () => { if (sunDate) busy(() => showSun(...sunDate)); });
  }
  $('forget').addEventListener('click', () => busy(forget));
}

async function start() {
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without it the page still works while online.
    });
  }
  const state = $('engine-state');
  try {
    satelliteRows = await call('satelliteRows');
    restore();
    await refresh();
  } catch (error) {
    state.textContent = `计算程序载入失败：${error.message ?? error}`;
    state.classList.add('failed');
    document.documentElement.dataset.engine = 'failed';
    return;
  }
  const list = $('satellite-rows');
  for (const row of satelliteRows) list.append(Object.assign(document.createElement('option'), { value: row }));
  wire();
  state.textContent = '可以计算了。';
  document.documentElement.dataset.engine = 'ready';
}

start();
