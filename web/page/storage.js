// @ts-check
import { ask } from './engine.js';
import { calculate } from './card.js';
import { clearErrors, dishTexts, markFresh, markPlaceStale, refresh, showDishFields } from './fields.js';
import { hidePlaceChoices } from './place.js';
import { updateCompass } from './sensors.js';
import { $, pageWord, DISH_FIELDS, SELECTORS, STORAGE_KEY, TEXT_FIELDS, UNDO_MS, touched, ui } from './state.js';

// --- Kept on this device, and undoable ------------------------------------------------------
// Inputs and which 计算 answered them (while its answers hold); the answers come back by
// running that 计算 again on the same inputs. Nothing leaves the device.

let restored = false;  // the last visit's inputs read back (remember() may write)
let undoBlob = null;   // what 清除 forgot, for 撤销
let undoTimer = 0;

export function remember() {
  if (!restored) return;  // the last visit is not yet read back: keep it
  const saved = { focalMode: ui.focalMode, texts: {}, answered: ui.answered, dish: { type: ui.dishType, sizes: ui.offsetSizes, ...dishTexts() },
    mount: $('mount-polar').checked ? 'polar' : 'fixed' };
  for (const field of TEXT_FIELDS) saved.texts[field] = ui.fields[field]?.text ?? '';
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(saved));
  } catch {
    // Storage refused (private mode): the page works without it.
  }
}

export function savedState() {
  try {
    const saved = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? 'null');
    return saved && typeof saved === 'object' ? saved : null;
  } catch {
    return null;
  }
}

// Sends the saved inputs to the engine; the 计算 that answered them, if any.
function restore(saved) {
  if (!saved) return null;
  if (saved.focalMode === 'RB_yizhi' && !touched.has('focal-mode')) ask('chooseFocalMode', { mode: 'RB_yizhi' });
  if (!touched.has('dish')) restoreDish(saved.dish);
  if (!touched.has('mount')) $(saved.mount === 'polar' ? 'mount-polar' : 'mount-fixed').checked = true;
  for (const field of TEXT_FIELDS) {
    const text = saved.texts?.[field];
    if (typeof text !== 'string' || touched.has(field)) continue;
    ask('setText', { field, text });
    if (SELECTORS.includes(field)) ask('selectorChanged', { selector: field });
  }
  // Inputs changed since: the saved answers no longer hold.
  if (touched.size > 0) return null;
  return saved.answered === 'dxjs' || saved.answered === 'sxjs' ? saved.answered : null;
}

// The dish form as saved (or as at the start), shown; the engine takes it at the next 计算.
function restoreDish(saved) {
  ui.dishType = saved?.type === 'offset' ? 'offset' : 'prime';
  ui.offsetSizes = ['rim', 'angleAndFocusToCentre', 'angleAndFocalLength'].includes(saved?.sizes) ? saved.sizes : 'rim';
  for (const key of DISH_FIELDS) $(`dish-${key}`).value = typeof saved?.[key] === 'string' ? saved[key] : '';
  showDishFields();
}

export async function restoreAndAnswer(saved) {
  const button = restore(saved);
  restored = true;
  await refresh();
  for (const field of TEXT_FIELDS) if (!touched.has(field)) $(field).value = ui.fields[field]?.text ?? '';
  touched.clear();
  if (button) await calculate(button, { scroll: false });
}

// Back to the start: the engine's initial state and the page's.
async function startOver() {
  ask('reset');
  restoreDish(null);
  $('mount-fixed').checked = true;
  $('mount-picture').hidden = true;
  $('sun-diameter').value = '';
  ui.bandChosen = false;
  ui.loChosen = false;
  ui.lnb = null;
  $('lnb-field').hidden = true;
  $('lnb-note').hidden = true;
  $('sun-c').checked = false;
  $('sun-ku').checked = false;
  $('band-note').textContent = pageWord('band_unchosen');
  ui.answer = null;
  ui.answered = null;
  markFresh();
  clearErrors();
  hidePlaceChoices();
  $('installer-card').hidden = true;
  $('bearings').hidden = true;
  $('guide-date').textContent = pageWord('guide_date_waiting');
  $('picture').replaceChildren(Object.assign(document.createElement('p'),
    { className: 'note', textContent: pageWord('picture_waiting') }));
  $('position').hidden = true;
  ++ui.sunRequest;
  ui.sunDate = null;
  $('sun').hidden = true;
  $('sun-sections').replaceChildren();
  $('sun-details').hidden = true;
  $('beam-deviation-help').hidden = true;
  markPlaceStale(false);
  $('sun-dish').textContent = '';
  await refresh();
  await updateCompass();
}

export async function forget() {
  try {
    undoBlob = localStorage.getItem(STORAGE_KEY);
    localStorage.removeItem(STORAGE_KEY);
  } catch {
    undoBlob = null;
  }
  await startOver();
  clearTimeout(undoTimer);
  const undo = $('undo-forget');
  undo.hidden = !undoBlob;
  $('forget-state').textContent = pageWord(undoBlob ? 'forgotten_undoable' : 'forgotten');
  undoTimer = setTimeout(() => {
    undoBlob = null;
    undo.hidden = true;
    $('forget-state').textContent = '';
  }, UNDO_MS);
}

export async function undoForget() {
  clearTimeout(undoTimer);
  $('undo-forget').hidden = true;
  const blob = undoBlob;
  undoBlob = null;
  if (!blob) return;
  try {
    localStorage.setItem(STORAGE_KEY, blob);
  } catch {
    // kept in memory only
  }
  $('forget-state').textContent = pageWord('restored');
  let saved = null;
  try {
    saved = JSON.parse(blob);
  } catch {
    return;
  }
  await restoreAndAnswer(saved);
}
