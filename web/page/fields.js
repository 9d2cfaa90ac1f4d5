// @ts-check
import { ask } from './engine.js';
import { $, DISH_FIELDS, SELECTORS, TEXT_FIELDS, busy, touched, ui } from './state.js';
import { remember } from './storage.js';

const addressPrompt = $('address').textContent;  // the core's, written in when the site was built

// --- Fields ---------------------------------------------------------------------------

// Edits sent to the engine, numbered: an answer asked for before the latest edit of a
// field must not put the older text back while the user types on.
let editCount = 0;
const lastEdit = {};

/** @param {import('../engine/engine').FieldName} field @param {string} text */
export function setText(field, text) {
  lastEdit[field] = ++editCount;
  ui.fields[field] = { ...ui.fields[field], text };
  return ask('setText', { field, text });
}

// Asks for every field (and the focal mode) and shows them once they come.
export async function refresh() {
  const asked = editCount;
  const [list, mode] = await Promise.all([ask('fieldsJson'), ask('focalMode')]);
  render(/** @type {import('../engine/engine').FieldsJson} */ (JSON.parse(list)), mode, asked);
}

/**
 * @param {import('../engine/engine').FieldsJson} list
 * @param {'RB_weizhi' | 'RB_yizhi'} mode
 * @param {number} asked the edit count when they were asked for
 */
function render(list, mode, asked) {
  ui.focalMode = mode;
  for (const field of list) {
    const edited = (lastEdit[field.name] ?? 0) > asked;
    ui.fields[field.name] = edited ? { ...field, text: ui.fields[field.name]?.text ?? '' } : field;
    const element = $(field.name);
    if (!element) continue;
    element.dataset.colour = field.colour;
    if (element.tagName === 'OUTPUT') {
      element.value = field.text;
    } else if (element.id === 'address') {
      // Before any lookup the page's own prompt (the window's names its 栏 and 回车); a
      // carriage return starts a new line, as in the window.
      element.textContent = field.colour === 'ButtonFace' ? addressPrompt : field.text.replace(/\r\n?/g, '\n');
    } else if (element.tagName === 'INPUT' && (element.type === 'text' || element.type === 'hidden')) {
      if (!edited && element.value !== field.text) element.value = field.text;
      if (element.type === 'text') element.disabled = !field.enabled;
    } else if (element.tagName === 'BUTTON') {
      element.disabled = !field.enabled;
    }
  }
  $('RB_weizhi').checked = mode === 'RB_weizhi';
  $('RB_yizhi').checked = mode === 'RB_yizhi';
}

// --- Messages beside the fields -----------------------------------------------------------

export function showFieldError(field, sentence) {
  const input = $(field);
  const line = $(`${field}-error`);
  line.textContent = sentence;
  line.hidden = false;
  input.setAttribute('aria-invalid', 'true');
}

export function clearFieldError(field) {
  const line = $(`${field}-error`);
  if (!line || line.hidden) return;
  line.classList.remove('stale');
  line.hidden = true;
  line.textContent = '';
  $(field).removeAttribute('aria-invalid');
}

export function clearErrors() {
  answerMessages.clear();
  for (const field of TEXT_FIELDS) clearFieldError(field);
  for (const key of DISH_FIELDS) clearFieldError(`dish-${key}`);
  $('calculate-alert').textContent = '';
}

// The window's messages of the last action, taken from the engine: [{kind, text}].
export async function takeMessages() {
  return /** @type {import('../engine/engine').MessagesJson} */ (JSON.parse(await ask('takeMessages')));
}

// --- Stale answers ------------------------------------------------------------------------

// One mark for every part out of date: the class "stale" (grey, struck through) and the
// part's note where it has one, until the part is made again.
const STALE_NOTES = { 'installer-card': 'stale-note', 'picture-card': 'picture-stale-note',
  'answers-pair': 'answers-pair-stale', 'sun-sections': 'sun-stale-note' };
// The parts a 计算 makes (the 图示 card holds the picture, the mount's side view and the 太阳 section).
const ANSWER_PARTS = ['installer-card', 'answers-card', 'bearings', 'compass-live', 'picture-card'];

export function markPart(id, stale) {
  $(id).classList.toggle('stale', stale);
  if (STALE_NOTES[id]) $(STALE_NOTES[id]).hidden = !stale;
}

// Any input changed after a 计算: its answers no longer hold until the next one.
export function markStale() {
  if (!ui.answered && !ui.failed) return;
  ui.answered = null;
  for (const id of ANSWER_PARTS) markPart(id, true);
  for (const field of answerMessages) $(`${field}-error`).classList.add('stale');
  remember();
}

export function markFresh() {
  for (const id of [...ANSWER_PARTS, 'answers-pair', 'sun-sections']) markPart(id, false);
}

// The fields beside which the last 计算's answer put a sentence (its dish cautions).
export const answerMessages = new Set();

// The place line and the notes on the place after the station was changed by hand: they
// name the place looked up before. The page's prompt is never out of date.
export function markPlaceStale(stale) {
  $('address').classList.toggle('stale', stale && ui.fields.address?.colour !== 'ButtonFace');
  $('position').classList.toggle('stale', stale);
  $('place-choices').classList.toggle('stale', stale);
}

// --- Selectors: a list of choices (the ARIA combobox pattern) -----------------------------

function choicesOf(input) {
  return $(`${input.id}-list`);
}

export function closeChoices(input) {
  const list = choicesOf(input);
  list.hidden = true;
  list.replaceChildren();
  input.setAttribute('aria-expanded', 'false');
  input.removeAttribute('aria-activedescendant');
}

// Candidates from the core: current satellites first, then the window's rows, retired
// ones marked; a choice carries the selector text taking it gives.
/** @param {HTMLInputElement} input @param {import('../engine/engine').SatelliteCandidatesJson} candidates */
function showChoices(input, candidates) {
  const list = choicesOf(input);
  if (candidates.length === 0 || (candidates.length === 1 && candidates[0].selector === input.value)
      || document.activeElement !== input) {
    closeChoices(input);
    return;
  }
  list.replaceChildren(...candidates.map((candidate, index) => {
    const option = Object.assign(document.createElement('li'), { id: `${input.id}-option-${index}`, role: 'option' });
    option.dataset.selector = candidate.selector;
    option.append(candidate.text);
    if (candidate.current) option.classList.add('current');
    if (candidate.retired) option.append(' ', Object.assign(document.createElement('span'), { className: 'retired', textContent: '已退役' }));
    // The window list's name for the same satellite: one entry, its second line.
    if (candidate.second_line) {
      option.append(Object.assign(document.createElement('span'), { className: 'second-line', textContent: candidate.second_line }));
    }
    return option;
  }));
  for (const option of list.children) {
    option.setAttribute('role', 'option');
    option.setAttribute('aria-selected', 'false');
  }
  list.hidden = false;
  input.setAttribute('aria-expanded', 'true');
  input.removeAttribute('aria-activedescendant');
}

function moveActive(input, step) {
  const options = [...choicesOf(input).children];
  if (options.length === 0) return;
  const current = options.findIndex((option) => option.getAttribute('aria-selected') === 'true');
  const next = (current + step + options.length) % options.length;
  options.forEach((option, index) => option.setAttribute('aria-selected', String(index === next)));
  input.setAttribute('aria-activedescendant', options[next].id);
  options[next].scrollIntoView({ block: 'nearest' });
}

async function selectorTyped(input) {
  const value = input.value;
  touched.add(input.id);
  markStale();
  clearFieldError(input.id);
  setText(input.id, value);
  ask('selectorChanged', { selector: input.id });
  const [candidates] = await Promise.all([ask('satelliteCandidatesJson', { typed: value }), refresh()]);
  remember();
  if (input.value !== value) return;  // typed on: a later answer shows its own list
  showChoices(input, /** @type {import('../engine/engine').SatelliteCandidatesJson} */ (JSON.parse(candidates)));
}

async function pickSatellite(input, row) {
  closeChoices(input);
  input.value = row;
  touched.add(input.id);
  markStale();
  clearFieldError(input.id);
  setText(input.id, row);
  ask('selectorChanged', { selector: input.id });
  await refresh();
  remember();
}

export function wireSelector(input) {
  const list = choicesOf(input);
  input.addEventListener('input', (event) => {
    if (event.isComposing) return;  // the IME's text arrives on compositionend
    busy(() => selectorTyped(input));
  });
  input.addEventListener('compositionend', () => busy(() => selectorTyped(input)));
  input.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      if (list.hidden) return;
      event.preventDefault();
      moveActive(input, event.key === 'ArrowDown' ? 1 : -1);
    } else if (event.key === 'Enter') {
      const active = input.getAttribute('aria-activedescendant');
      if (!active) return;
      event.preventDefault();
      busy(() => pickSatellite(input, $(active).dataset.selector));
    } else if (event.key === 'Escape') {
      closeChoices(input);
    }
  });
  input.addEventListener('blur', () => closeChoices(input));
  // A tap on a choice keeps the focus in the field until the choice is taken.
  list.addEventListener('pointerdown', (event) => event.preventDefault());
  list.addEventListener('mousedown', (event) => event.preventDefault());
  list.addEventListener('click', (event) => {
    const option = /** @type {Element} */ (event.target).closest('li');
    if (option) busy(() => pickSatellite(input, option.dataset.selector));
  });
}

// --- Reading what was typed -----------------------------------------------------------------

// The field's text as the engine reads a phone's digits; put back where it changed.
export async function readTyped(field) {
  const text = ui.fields[field]?.text ?? '';
  const ascii = await ask('typedNumberText', { typed: text });
  if (ascii !== text) {
    setText(field, ascii);
    $(field).value = ascii;
    if (SELECTORS.includes(field)) ask('selectorChanged', { selector: field });
  }
  return ascii;
}

// --- The dish ------------------------------------------------------------------------------

export function dishTexts() {
  return Object.fromEntries(DISH_FIELDS.map((key) => [key, $(`dish-${key}`).value]));
}

// Shows the fields the chosen dish and sizes use.
export function showDishFields() {
  $('dish-prime').checked = ui.dishType === 'prime';
  $('dish-offset').checked = ui.dishType === 'offset';
  $('prime-fields').hidden = ui.dishType !== 'prime';
  $('offset-fields').hidden = ui.dishType !== 'offset';
  for (const radio of document.querySelectorAll('input[name="offset-sizes"]')) {
    /** @type {HTMLInputElement} */ (radio).checked = /** @type {HTMLInputElement} */ (radio).value === ui.offsetSizes;
  }
  for (const field of /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('#offset-fields .field'))) {
    const used = (field.dataset.sizes ?? '').split(' ').includes(ui.offsetSizes);
    field.hidden = !used;
    if (!used) clearFieldError(/** @type {HTMLInputElement} */ (field.querySelector('input')).id);
  }
}

// Hands the chosen dish to the engine; false (with the field's sentence shown) when the
// offset form cannot make one.
export async function applyDish() {
  const form = /** @type {import('../engine/engine').DishForm} */ (ui.dishType === 'prime' ? { type: 'prime' }
    : { type: 'offset', sizes: ui.offsetSizes, ...dishTexts() });
  /** @type {import('../engine/engine').DishProblemJson | null} */
  const problem = JSON.parse(await ask('chooseDishJson', { form }));
  if (!problem) return true;
  if (problem.field) showFieldError(`dish-${problem.field}`, problem.sentence);
  $('calculate-alert').textContent = problem.alert;
  return false;
}
