// The page's user interface, for a person on a roof with a phone: 地点, then the
// satellites, then the dish and the two 计算, and after a 计算 the installer's card in
// view. It passes what the user does to the engine (through the bridge of engine.js, to
// its Worker) and shows the engine's texts, choices, sentences, guide and picture. It
// computes no answer and keeps no rule of its own: limits, number reading, place and
// satellite choices and the sentences come from the engine (engine/page_input.h).
//
// <html data-engine>: "busy" from the moment a handler sends a request until every
// answer asked for is on screen, then "ready" ("failed" when the engine did not load).

import { call } from './engine.js';

const TEXT_FIELDS = ['ComboBox1', 'bendijingdu', 'bendiweidu', 'ComboBox2',
  'tianxiankoujing', 'tianxianshendu', 'tianxianjiaoju'];
const SELECTORS = ['ComboBox1', 'ComboBox2'];
const LOOKUP_FIELDS = ['bendijingdu', 'bendiweidu'];
const RESULT_FIELDS = ['fangweijiao', 'yangjiao', 'jihuajiao', 'fangweijiao2', 'yangjiao2', 'jihuajiao2',
  'liangxingjiajiao', 'shuangjiaojuli', 'pianjiaopingyi', 'pianjiaochuiyi'];
const PAIR_FIELDS = RESULT_FIELDS.slice(3);  // written by the lower 计算 only
// The offset dish's form (engine.d.ts: DishForm): each field's key, its input dish-<key>.
const DISH_FIELDS = ['width', 'height', 'depth', 'offsetAngle', 'focusToCentre', 'focalLength'];
const STORAGE_KEY = 'diexiangtong.inputs';
const COMPASS_WAIT_MS = 3000;
const UNDO_MS = 20000;

const $ = (id) => document.getElementById(id);
// One of the page's own sentences (calculator/page_words.h), written into #page-words when
// the site is built, so that it is there before the engine has loaded.
const pageWord = (key) => document.querySelector(`#page-words [data-words="${key}"]`)?.textContent ?? '';
const addressPrompt = $('address').textContent;  // the core's, written in when the site was built

let fields = {};         // the engine's fields as last shown: name -> {text, colour, enabled}
let focalMode = 'RB_weizhi';
let answer = null;       // the last successful 计算's answer (engine.d.ts: AnswerJson)
let answered = null;     // 'dxjs' / 'sxjs': the 计算 whose answers are shown and still hold
let compassTimer = 0;
let sunDate = null;      // the date of the 太阳 section shown
let sunRequest = 0;      // the latest 太阳 section asked for
let undoBlob = null;     // what 清除 forgot, for 撤销
let dishType = 'prime';  // 'prime': the window's 口径 / 深度 / 焦距; 'offset': the form
let offsetSizes = 'rim'; // which of the offset form's sizes the user has
let undoTimer = 0;
let mountAxis = null;    // the modified mount's axis elevation on the card, degrees
let failed = false;      // the last 计算 failed: the card holds the mount alone, if any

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

// --- While the engine loads ---------------------------------------------------------------

let loaded = null;  // true once the engine answered the first request, false when it failed
let markLoaded;
const engineLoaded = new Promise((resolve) => {
  markLoaded = (ok) => {
    loaded = ok;
    resolve(ok);
  };
});
const touched = new Set();
let restored = false;  // the last visit's inputs read back (remember() may write)  // inputs the user changed before the last visit was restored

// A tap on a button that needs the engine: answered at once, or once it has loaded, with
// the button saying so meanwhile.
let waitingTaps = Promise.resolve();  // taps made while loading, answered one after another
function whenLoaded(button, action) {
  if (loaded !== null) return busy(action);
  const element = $(button);
  if (element.dataset.waiting) return null;
  element.dataset.waiting = element.textContent;
  element.textContent = pageWord('loading_tap');
  waitingTaps = waitingTaps.then(() => engineLoaded).then(async (ok) => {
    element.textContent = element.dataset.waiting;
    delete element.dataset.waiting;
    if (ok) await busy(action).catch(() => {});
  });
  return waitingTaps;
}

// --- Fields ---------------------------------------------------------------------------

// Edits sent to the engine, numbered: an answer asked for before the latest edit of a
// field must not put the older text back while the user types on.
let editCount = 0;
const lastEdit = {};

function setText(field, text) {
  lastEdit[field] = ++editCount;
  fields[field] = { ...fields[field], text };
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
    const edited = (lastEdit[field.name] ?? 0) > asked;
    fields[field.name] = edited ? { ...field, text: fields[field.name].text } : field;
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

function showFieldError(field, sentence) {
  const input = $(field);
  const line = $(`${field}-error`);
  line.textContent = sentence;
  line.hidden = false;
  input.setAttribute('aria-invalid', 'true');
}

function clearFieldError(field) {
  const line = $(`${field}-error`);
  if (!line || line.hidden) return;
  line.classList.remove('stale');
  line.hidden = true;
  line.textContent = '';
  $(field).removeAttribute('aria-invalid');
}

function clearErrors() {
  answerMessages.clear();
  for (const field of TEXT_FIELDS) clearFieldError(field);
  for (const key of DISH_FIELDS) clearFieldError(`dish-${key}`);
  $('calculate-alert').textContent = '';
}

// The window's messages of the last action, taken from the engine: [{kind, text}].
async function takeMessages() {
  return JSON.parse(await call('takeMessages'));
}

// --- Stale answers ------------------------------------------------------------------------

// One mark for every part out of date: the class "stale" (grey, struck through) and the
// part's note where it has one, until the part is made again.
const STALE_NOTES = { 'installer-card': 'stale-note', 'picture-card': 'picture-stale-note',
  'answers-pair': 'answers-pair-stale', 'sun-sections': 'sun-stale-note' };
// The parts a 计算 makes (the 图示 card holds the picture, the mount's side view and the 太阳 section).
const ANSWER_PARTS = ['installer-card', 'answers-card', 'bearings', 'compass-live', 'picture-card'];

function markPart(id, stale) {
  $(id).classList.toggle('stale', stale);
  if (STALE_NOTES[id]) $(STALE_NOTES[id]).hidden = !stale;
}

// Any input changed after a 计算: its answers no longer hold until the next one.
function markStale() {
  if (!answered && !failed) return;
  answered = null;
  for (const id of ANSWER_PARTS) markPart(id, true);
  for (const field of answerMessages) $(`${field}-error`).classList.add('stale');
  remember();
}

function markFresh() {
  for (const id of [...ANSWER_PARTS, 'answers-pair', 'sun-sections']) markPart(id, false);
}

// The fields beside which the last 计算's answer put a sentence (its dish cautions).
const answerMessages = new Set();

// The place line and the notes on the place after the station was changed by hand: they
// name the place looked up before. The page's prompt is never out of date.
function markPlaceStale(stale) {
  $('address').classList.toggle('stale', stale && fields.address?.colour !== 'ButtonFace');
  $('position').classList.toggle('stale', stale);
  $('place-choices').classList.toggle('stale', stale);
}

// --- Selectors: a list of choices (the ARIA combobox pattern) -----------------------------

function choicesOf(input) {
  return $(`${input.id}-list`);
}

function closeChoices(input) {
  const list = choicesOf(input);
  list.hidden = true;
  list.replaceChildren();
  input.setAttribute('aria-expanded', 'false');
  input.removeAttribute('aria-activedescendant');
}

// Candidates from the core: current satellites first, then the window's rows, retired
// ones marked; a choice carries the selector text taking it gives.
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
  call('selectorChanged', input.id);
  const [candidates] = await Promise.all([call('satelliteCandidatesJson', value), refresh()]);
  remember();
  if (input.value !== value) return;  // typed on: a later answer shows its own list
  showChoices(input, JSON.parse(candidates));
}

async function pickSatellite(input, row) {
  closeChoices(input);
  input.value = row;
  touched.add(input.id);
  markStale();
  clearFieldError(input.id);
  setText(input.id, row);
  call('selectorChanged', input.id);
  await refresh();
  remember();
}

function wireSelector(input) {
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
    const option = event.target.closest('li');
    if (option) busy(() => pickSatellite(input, option.dataset.selector));
  });
}

// --- 地点 -----------------------------------------------------------------------------

function hidePlaceChoices() {
  $('place-choices').hidden = true;
  $('place-choices-list').replaceChildren();
}

function offerPlaces(note, places) {
  $('place-choices-note').textContent = note;
  $('place-choices-list').replaceChildren(...places.map((place) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.place = `${place.province} ${place.fullName}`;
    button.append(Object.assign(document.createElement('strong'), { textContent: place.fullName }),
      ` ${place.province}　${place.longitude}, ${place.latitude}`);
    button.addEventListener('click', () => busy(() => choosePlace(place)));
    const item = document.createElement('li');
    item.append(button);
    return item;
  }));
  $('place-choices').hidden = false;
}

// A place the window's lookup finds by its name: the window's own lookup, so that its
// label says it; any other chosen row: its coordinates.
async function choosePlace(place) {
  hidePlaceChoices();
  markStale();
  clearFieldError('bendijingdu');
  clearFieldError('bendiweidu');
  if (place.windowFinds) {
    setText('bendijingdu', place.name);
    call('pressEnter', 'bendijingdu');
  } else {
    setText('bendijingdu', place.longitude);
    setText('bendiweidu', place.latitude);
  }
  await refresh();
  $('bendijingdu').value = fields.bendijingdu.text;
  $('bendiweidu').value = fields.bendiweidu.text;
  await takeMessages();
  const note = $('position');
  note.hidden = false;
  note.textContent = `所在地：${place.province} ${place.fullName}（经度 ${place.longitude}，纬度 ${place.latitude}）`;
  markPlaceStale(false);
  $('address').classList.toggle('stale', !place.windowFinds && fields.address?.colour !== 'ButtonFace');
  remember();
}

async function lookup(field) {
  hidePlaceChoices();
  markStale();
  clearFieldError('bendijingdu');
  clearFieldError('bendiweidu');
  $('position').hidden = true;
  $('place-choices').classList.remove('stale');
  const typed = await readTyped('bendijingdu');
  const choices = JSON.parse(await call('placeChoicesJson', typed));
  if (choices.kind === 'places' && choices.places.length === 1) {
    await choosePlace(choices.places[0]);
    return;
  }
  if (choices.kind === 'places') {
    offerPlaces(`“${typed}”有 ${choices.places.length} 处，请选一处：`, choices.places);
    return;
  }
  if (choices.kind === 'cityDistrict') {
    if (choices.places.length > 0) {
      offerPlaces(`“${typed}”是市辖区，表里只有城市。用城市的位置：`, choices.places);
    } else {
      showFieldError('bendijingdu', `“${typed}”是市辖区，表里只有城市：请键入所在城市的名称（如 北京），或填经纬度。`);
    }
    return;
  }
  // Numbers or a name the table lacks: the window's own lookup and its label.
  call('pressEnter', field);
  await refresh();
  markPlaceStale(false);
  remember();
  const messages = await takeMessages();
  for (const message of messages) {
    showFieldError('bendijingdu', message.kind === 'information' ? pageWord('type_a_place') : message.text);
  }
  // A name no table holds: say so beside the field, not only by the place line's colour.
  if (messages.length === 0 && choices.kind === 'none' && fields.address?.colour === 'Red') {
    showFieldError('bendijingdu', `找不到“${typed}”：请键入县市名、拼音（如 beijing）或首字母（如 bj），或填经纬度。`);
  }
}

// --- Reading what was typed -----------------------------------------------------------------

// The field's text as the engine reads a phone's digits; put back where it changed.
async function readTyped(field) {
  const text = fields[field]?.text ?? '';
  const ascii = await call('typedNumberText', text);
  if (ascii !== text) {
    setText(field, ascii);
    $(field).value = ascii;
    if (SELECTORS.includes(field)) call('selectorChanged', field);
  }
  return ascii;
}

// --- The dish ------------------------------------------------------------------------------

function dishTexts() {
  return Object.fromEntries(DISH_FIELDS.map((key) => [key, $(`dish-${key}`).value]));
}

// Shows the fields the chosen dish and sizes use.
function showDishFields() {
  $('dish-prime').checked = dishType === 'prime';
  $('dish-offset').checked = dishType === 'offset';
  $('prime-fields').hidden = dishType !== 'prime';
  $('offset-fields').hidden = dishType !== 'offset';
  for (const radio of document.querySelectorAll('input[name="offset-sizes"]')) radio.checked = radio.value === offsetSizes;
  for (const field of document.querySelectorAll('#offset-fields .field')) {
    const used = field.dataset.sizes.split(' ').includes(offsetSizes);
    field.hidden = !used;
    if (!used) clearFieldError(field.querySelector('input').id);
  }
}

// Hands the chosen dish to the engine; false (with the field's sentence shown) when the
// offset form cannot make one.
async function applyDish() {
  const form = dishType === 'prime' ? { type: 'prime' } : { type: 'offset', sizes: offsetSizes, ...dishTexts() };
  const problem = JSON.parse(await call('chooseDishJson', JSON.stringify(form)));
  if (!problem) return true;
  if (problem.field) showFieldError(`dish-${problem.field}`, problem.sentence);
  $('calculate-alert').textContent = `请先改正：${problem.sentence}。`;
  return false;
}

// --- 计算 -----------------------------------------------------------------------------

async function calculate(button, { scroll = true } = {}) {
  const start = performance.now();
  for (const input of SELECTORS) closeChoices($(input));
  clearErrors();
  const texts = await Promise.all(TEXT_FIELDS.map(readTyped));
  const text = Object.fromEntries(TEXT_FIELDS.map((field, index) => [field, texts[index]]));
  const problems = JSON.parse(await call('inputProblemsJson', button, dishType === 'offset' ? 'offset' : focalMode,
    text.ComboBox1, text.ComboBox2, text.bendijingdu, text.bendiweidu, text.tianxiankoujing, text.tianxianshendu,
    text.tianxianjiaoju));
  if (problems.length > 0) {
    for (const problem of problems) showFieldError(problem.field, problem.sentence);
    $('calculate-alert').textContent = `请先改正：${problems.map((problem) => problem.sentence).join('；')}。`;
    markStale();
    return;
  }
  if (!await applyDish()) {
    markStale();
    return;
  }
  const ok = await call(button === 'dxjs' ? 'upperCalculate' : 'lowerCalculate');
  await refresh();
  const messages = await takeMessages();
  if (!ok) {
    markStale();
    const sentences = [];
    const failure = messages.some((message) => message.kind === 'error')
      ? JSON.parse(await call('answerJson')).error : null;
    for (const message of messages) {
      sentences.push(message.kind === 'error' ? failure?.sentence ?? message.text : pageWord('incomplete_input'));
    }
    $('calculate-alert').textContent = sentences.join(' ');
    failed = true;
    $('installer-card').hidden = true;
    $('mount-picture').hidden = true;
    // No picture for these inputs; on the equator the Sun and the mount still have answers.
    $('picture').replaceChildren(Object.assign(document.createElement('p'),
      { className: 'note', textContent: pageWord('no_picture') }));
    $('beam-deviation-help').hidden = true;
    markPart('picture-card', false);
    await showMount();
    await showSun(...await today());
    return;
  }
  failed = false;
  answered = button;
  markFresh();
  // An upper 计算 leaves the lower one's rows as the window does: their texts stay, marked.
  markPart('answers-pair', button === 'dxjs' && PAIR_FIELDS.some((field) => fields[field]?.text));
  answer = JSON.parse(await call('answerJson'));
  await assumeBand();
  // The card's own day for the picture and the Sun.
  const [year, month, day] = answer.magnetic ? dateParts(answer.magnetic.date) : await today();
  showInstallerCard(button);
  showDishCautions();
  await showMount();
  // The answers are on screen; the picture and the 太阳 section follow.
  performance.measure(button, { start, end: performance.now() });
  if (scroll) $('installer-card').scrollIntoView({ block: 'start' });
  remember();
  await showAnswerExtras(year, month, day);
}

// The field a size past its limit names (answer.dish.past_limit, the command line's option).
const PAST_LIMIT_FIELDS = {
  prime: { diameter: 'tianxiankoujing', depth: 'tianxianshendu', focal: 'tianxianjiaoju' },
  offset: { width: 'dish-width', height: 'dish-height', depth: 'dish-depth', focal: 'dish-focalLength',
    'focus-to-centre': 'dish-focusToCentre' },
};

// The core's dish cautions beside the field they concern, as well as on the card.
function showDishCautions() {
  const caution = (block, code) => {
    const at = block?.warning_codes?.indexOf(code) ?? -1;
    return at >= 0 ? block.warnings[at] : null;
  };
  const limit = caution(answer.main, 'dish_past_limits');
  const field = PAST_LIMIT_FIELDS[answer.dish?.type]?.[answer.dish?.past_limit];
  if (limit && field) showFieldError(field, limit);
  const unreceivable = caution(answer.offset, 'offset_unreceivable');
  if (unreceivable) showFieldError('ComboBox2', unreceivable);
  if (limit && field) answerMessages.add(field);
  if (unreceivable) answerMessages.add('ComboBox2');
}

// Today in 北京时间, the engine's: the device's date differs from it in other zones.
async function today() {
  return dateParts(await call('today'));
}

function dateParts(text) {
  return text.split('-').map(Number);
}

// The band of step 3 (Ku until one is chosen or assumed).
function chosenBand() {
  return $('sun-c').checked ? 'c' : 'ku';
}

let bandChosen = false;  // the user chose the band: a 计算 no longer assumes one

// After a 计算: the engine's assumed band for this dish, unless the user chose one.
async function assumeBand() {
  if (bandChosen) {
    $('band-note').textContent = pageWord(`band_chosen_${chosenBand()}`);
  } else {
    const choice = JSON.parse(await call('bandChoiceJson'));
    if (choice) {
      $(choice.band === 'c' ? 'sun-c' : 'sun-ku').checked = true;
      $('band-note').textContent = choice.sentence;
    }
  }
  await followBand();
}

// The LNB's local oscillator of step 3 and the lock lines it keeps (engine.lnbJson).
let lnb = null;
let loChosen = false;  // the user chose the LO for this band: no longer assumed

// The band's gain caution in the answer, and the LNB's choice for the band.
async function followBand() {
  await call('chooseBand', chosenBand());
  if (answer && !answer.error) answer = JSON.parse(await call('answerJson'));
  await call('chooseLnb', loChosen ? $('lnb-lo').value : '');
  lnb = JSON.parse(await call('lnbJson'));
  const select = $('lnb-lo');
  select.replaceChildren(...(lnb?.choices ?? []).map(({ id, label }) =>
    Object.assign(document.createElement('option'), { value: id, textContent: label })));
  if (lnb) select.value = lnb.lo;
  $('lnb-field').hidden = (lnb?.choices.length ?? 0) < 2;
  $('lnb-note').hidden = !lnb;
  $('lnb-note').textContent = lnb?.sentence ?? '';
}

// The lock line of the slot's first current row for the chosen band, with the row's date
// and its notice (户户通's licensed box, a satellite replaced).
function lockWords(block) {
  const row = block.current?.[0];
  return row ? `${row.lock_lines[chosenBand()]}（${row.checked}）${row.notice ? `；${row.notice}` : ''}` : '';
}

// The answer's block for one role.
function showAim(role, block) {
  $(`installer-${role}-name`).textContent = block.title;
  $(`card-compass-${role}`).value = block.compass_bearing?.text ?? '—';
  $(`card-elevation-${role}`).value = block.elevation.text;
  $(`card-turn-${role}`).value = block.lnb_turn?.[chosenBand()] ?? '';
  const lock = lnb?.lock_shown[role] === false ? '' : lockWords(block);
  $(`card-lock-${role}`).value = lock;
  $(`card-lock-${role}`).parentElement.hidden = !lock;
}

// A lower 计算 with the guide: the offset block has its bearings.
function pairAnswered() {
  return Boolean(answer?.offsets[0]?.true_bearing);
}

function showInstallerCard(button) {
  const card = $('installer-card');
  card.classList.remove('mount-only');
  if (!answer || answer.error) {
    card.hidden = true;
    return;
  }
  const offset = button === 'sxjs' ? answer.offsets[0] : null;
  showAim('main', answer.main);
  $('installer-offset').hidden = !offset;
  if (offset) showAim('offset', offset);
  const place = offset?.feed_place_line;
  $('installer-feed').hidden = !place;
  if (place) $('card-feed').value = place;
  // An offset dish's face leans back less than the beam: by its offset angle.
  const tilt = answer.main.face_tilt_line;
  $('installer-face').hidden = !tilt;
  if (tilt) $('card-face-tilt').value = tilt;
  const offsetDish = answer.dish?.type === 'offset';
  for (const element of document.querySelectorAll('.prime-only')) element.hidden = offsetDish;
  $('offset-dish-note').hidden = !offsetDish || button !== 'sxjs';
  const warnings = [...answer.main.warning_lines, ...(offset?.warning_lines ?? [])];
  $('installer-warnings').replaceChildren(...warnings.map((line) =>
    Object.assign(document.createElement('li'), { textContent: line })));
  card.hidden = false;
}

// 极轴座或马达 chosen: the mount's settings and motor angles on the card (the current
// table's folded), its side view under the picture; the engine words them all.
async function showMount() {
  const section = $('installer-mount');
  const picture = $('mount-picture');
  // After a failed 计算 the engine has a mount on the equator only.
  const mount = $('mount-polar').checked && (failed || (answer && !answer.error))
    ? JSON.parse(await call('mountJson', $('picture-more').clientWidth)) : null;
  section.hidden = !mount;
  picture.hidden = !mount?.svg;
  if (failed) {
    const card = $('installer-card');
    card.classList.add('mount-only');
    card.classList.remove('stale');
    $('stale-note').hidden = true;
    card.hidden = !mount;
  }
  mountAxis = mount?.mount?.modified.axis_elevation ?? null;
  $('axis-check').hidden = mountAxis === null;
  if (!mount) return;
  const item = (text) => Object.assign(document.createElement('li'), { textContent: text });
  const satellites = mount.mount?.satellites ?? [];
  $('mount-lines').replaceChildren(...(mount.mount ? mount.mount.lines : [mount.no_arc]).map(item));
  // Folded, the summary keeps the two mounts' settings (the core's first lines).
  $('mount-first').replaceChildren(...(mount.mount ? mount.mount.lines.slice(0, 2) : [mount.no_arc])
    .map((text) => Object.assign(document.createElement('span'), { textContent: text })));
  $('mount-asked').replaceChildren(...satellites.filter((s) => s.asked).map((s) => item(s.line)));
  const current = satellites.filter((s) => !s.asked);
  $('mount-current-list').replaceChildren(...current.map((s) => item(s.line)));
  $('mount-current').hidden = current.length === 0;
  if (mount.svg) {
    const documentOfSvg = new DOMParser().parseFromString(mount.svg, 'image/svg+xml');
    picture.replaceChildren(document.importNode(documentOfSvg.documentElement, true));
  }
}

async function showAnswerExtras(year, month, day) {
  const picture = $('picture');
  // The fold's width: a closed <details> need not lay out what it holds.
  const width = $('picture-more').clientWidth;
  const svg = await call('diagramSvg', year, month, day, width, chosenBand());
  const pair = pairAnswered();
  const offset = pair ? answer.offsets[0] : null;
  if (answer.main.true_bearing && answer.magnetic) {
    $('guide-date').textContent = answer.magnetic.sentence;
    $('compass-main').value = answer.main.compass_bearing?.text ?? '—';
    $('true-main').value = answer.main.true_bearing.text;
    $('compass-offset').value = offset?.compass_bearing?.text ?? '';
    $('true-offset').value = offset?.true_bearing.text ?? '';
    $('declination').value = answer.magnetic.declination.text;
    for (const element of document.querySelectorAll('.offset-only')) element.hidden = !pair;
    $('bearings').hidden = false;
  }
  // The 图示 picture, as wide as its place on this screen.
  if (svg) {
    const documentOfSvg = new DOMParser().parseFromString(svg, 'image/svg+xml');
    picture.replaceChildren(document.importNode(documentOfSvg.documentElement, true));
  }
  // The offset dish's picture names its beam deviation factor: one line of help under it.
  $('beam-deviation-help').hidden = !svg || answer.dish?.type !== 'offset';
  await updateCompass();
  // The 日凌 search takes a moment: the answers are shown first.
  $('sun-sections').replaceChildren(Object.assign(document.createElement('p'),
    { className: 'note', textContent: pageWord('calculating') }));
  $('sun').hidden = false;
  await showSun(year, month, day);
}

// The 图示 window's 太阳 section: per satellite, the engine's lines under its heading.
async function showSun(year, month, day) {
  sunDate = [year, month, day];
  const shown = ++sunRequest;
  const band = $('sun-c').checked ? 'c' : 'ku';
  // The installer's own dish for the dates, when typed; else the answer's.
  clearFieldError('sun-diameter');
  const diameter = JSON.parse(await call('sunDiameterJson', $('sun-diameter').value));
  if (diameter.sentence) {
    if (shown !== sunRequest) return;
    showFieldError('sun-diameter', diameter.sentence);
    markPart('sun-sections', $('sun-sections').childElementCount > 0);
    return;
  }
  const section = JSON.parse(await call('sunJson', year, month, day, band, diameter.cm ?? 0));
  if (shown !== sunRequest) return;  // a later 计算 or band asked again
  $('sun').hidden = !section;
  $('sun-diameter').placeholder = section ? `${section.diameter_cm}` : '';
  const parts = [];
  const details = new Set();  // lines for the curious (ERFA's leap seconds), folded
  for (const satellite of section?.satellites ?? []) {
    if (satellite.below_horizon) continue;
    for (const line of satellite.details) details.add(line);
    const part = document.createElement('section');
    part.className = 'sun-satellite';
    part.dataset.role = satellite.role;
    part.append(Object.assign(document.createElement('h4'), { textContent: satellite.heading }));
    // Its first line is the section's name, the heading above.
    for (const line of satellite.lines.slice(1)) {
      if (details.has(line)) continue;  // said once, in 详情
      part.append(Object.assign(document.createElement('p'), { textContent: line }));
    }
    parts.push(part);
  }
  $('sun-sections').replaceChildren(...parts);
  markPart('sun-sections', false);
  $('sun-details').hidden = details.size === 0;
  $('sun-details-lines').replaceChildren(...[...details].map((line) =>
    Object.assign(document.createElement('p'), { textContent: line })));
  // Which dish the dates assume, and why published notices differ.
  $('sun-dish').textContent = section?.forecast_note ?? '';
}

// --- GPS -------------------------------------------------------------------------------

// Busy from the tap until the place, or why there is none, is on screen.
function locate() {
  const note = $('position');
  note.hidden = false;
  note.classList.remove('stale');
  hidePlaceChoices();
  if (!('geolocation' in navigator)) {
    note.textContent = pageWord('no_geolocation');
    return undefined;
  }
  note.textContent = pageWord('locating');
  return new Promise((resolve, reject) => {
    navigator.geolocation.getCurrentPosition((position) => (async () => {
      const place = JSON.parse(await call('positionJson', position.coords.longitude, position.coords.latitude));
      markStale();
      clearFieldError('bendijingdu');
      clearFieldError('bendiweidu');
      setText('bendijingdu', place.longitude);
      setText('bendiweidu', place.latitude);
      $('bendijingdu').value = place.longitude;
      $('bendiweidu').value = place.latitude;
      await refresh();
      remember();
      markPlaceStale(false);
      $('address').classList.toggle('stale', fields.address?.colour !== 'ButtonFace');
      note.textContent = place.text;
    })().then(resolve, reject), (error) => {
      note.textContent = pageWord({ 1: 'position_refused', 2: 'position_unavailable', 3: 'position_timeout' }[error.code]
        ?? 'position_failed');
      resolve();
    }, { enableHighAccuracy: true, timeout: 20000, maximumAge: 60000 });
  });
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
  $('compass-state').textContent = pageWord('compass_ok');
  $('compass-live').hidden = false;
  await updateCompass();
}

async function updateCompass() {
  if (heading === null) return;
  const pair = pairAnswered();
  const main = answer?.main.compass_bearing?.value ?? null;
  const offset = pair ? answer.offsets[0]?.compass_bearing?.value ?? null : null;
  const view = JSON.parse(await call('compassTurnJson', heading, main ?? NaN, offset ?? NaN));
  $('heading').value = view.heading;
  $('turn-main').value = view.main ?? pageWord('after_calculation');
  $('turn-offset').value = view.offset ?? '';
  for (const element of document.querySelectorAll('#compass-live .offset-only')) element.hidden = !pair;
}

async function startCompass() {
  const state = $('compass-state');
  const Orientation = window.DeviceOrientationEvent;
  if (!Orientation) {
    state.textContent = pageWord('compass_no_sensor');
    return;
  }
  if (typeof Orientation.requestPermission === 'function') {
    try {
      if (await Orientation.requestPermission() !== 'granted') {
        state.textContent = pageWord('compass_refused');
        return;
      }
    } catch {
      state.textContent = pageWord('compass_refused');
      return;
    }
  }
  if ('ondeviceorientationabsolute' in window) {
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
  if (!answer || answer.error) return null;
  return answer.main.wanted_tilt;
}

async function showTilt() {
  tilting = true;
  while (latestTilt) {
    const [beta, gamma] = latestTilt;
    latestTilt = null;
    const wanted = wantedTilt();
    const view = JSON.parse(await call('faceTiltJson', beta, gamma, wanted?.value ?? NaN));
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
async function listenToOrientation(state, listener) {
  const Orientation = window.DeviceOrientationEvent;
  if (!Orientation) {
    $(state).textContent = pageWord('tilt_no_sensor');
    return;
  }
  if (typeof Orientation.requestPermission === 'function') {
    try {
      if (await Orientation.requestPermission() !== 'granted') {
        $(state).textContent = pageWord('tilt_refused');
        return;
      }
    } catch {
      $(state).textContent = pageWord('tilt_refused');
      return;
    }
  }
  window.addEventListener('deviceorientation', listener);
  $(state).textContent = pageWord('tilt_waiting');
}

function startTilt() {
  return listenToOrientation('tilt-state', onTiltOrientation);
}

// The card's 罗盘 and 量角 open their panel right under the card's buttons, in view with
// its first state line (its scroll margin leaves room for a longer one).
function openToolPanel(id, start) {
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
    const view = JSON.parse(await call('axisElevationJson', beta, mountAxis ?? NaN));
    $('axis-tilt').value = view.elevationText;
    $('axis-tilt-wanted').value = view.wantedText || pageWord('axis_calculate_first');
    $('axis-tilt-words').value = view.words;
    $('axis-tilt-live').hidden = false;
    $('axis-tilt-state').textContent = '';
  }
  axisTilting = false;
}

function onAxisOrientation(event) {
  if (event.beta === null || event.beta === undefined) return;
  latestAxisBeta = event.beta;
  if (!axisTilting) showAxisTilt();
}

// --- Kept on this device, and undoable ------------------------------------------------------
// Inputs and which 计算 answered them (while its answers hold); the answers come back by
// running that 计算 again on the same inputs. Nothing leaves the device.

function remember() {
  if (!restored) return;  // the last visit is not yet read back: keep it
  const saved = { focalMode, texts: {}, answered, dish: { type: dishType, sizes: offsetSizes, ...dishTexts() },
    mount: $('mount-polar').checked ? 'polar' : 'fixed' };
  for (const field of TEXT_FIELDS) saved.texts[field] = fields[field]?.text ?? '';
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(saved));
  } catch {
    // Storage refused (private mode): the page works without it.
  }
}

function savedState() {
  try {
    const saved = JSON.parse(localStorage.getItem(STORAGE_KEY));
    return saved && typeof saved === 'object' ? saved : null;
  } catch {
    return null;
  }
}

// Sends the saved inputs to the engine; the 计算 that answered them, if any.
function restore(saved) {
  if (!saved) return null;
  if (saved.focalMode === 'RB_yizhi' && !touched.has('focal-mode')) call('chooseFocalMode', 'RB_yizhi');
  if (!touched.has('dish')) restoreDish(saved.dish);
  if (!touched.has('mount')) $(saved.mount === 'polar' ? 'mount-polar' : 'mount-fixed').checked = true;
  for (const field of TEXT_FIELDS) {
    const text = saved.texts?.[field];
    if (typeof text !== 'string' || touched.has(field)) continue;
    call('setText', field, text);
    if (SELECTORS.includes(field)) call('selectorChanged', field);
  }
  // Inputs changed since: the saved answers no longer hold.
  if (touched.size > 0) return null;
  return saved.answered === 'dxjs' || saved.answered === 'sxjs' ? saved.answered : null;
}

// The dish form as saved (or as at the start), shown; the engine takes it at the next 计算.
function restoreDish(saved) {
  dishType = saved?.type === 'offset' ? 'offset' : 'prime';
  offsetSizes = ['rim', 'angleAndFocusToCentre', 'angleAndFocalLength'].includes(saved?.sizes) ? saved.sizes : 'rim';
  for (const key of DISH_FIELDS) $(`dish-${key}`).value = typeof saved?.[key] === 'string' ? saved[key] : '';
  showDishFields();
}

async function restoreAndAnswer(saved) {
  const button = restore(saved);
  restored = true;
  await refresh();
  for (const field of TEXT_FIELDS) if (!touched.has(field)) $(field).value = fields[field]?.text ?? '';
  touched.clear();
  if (button) await calculate(button, { scroll: false });
}

// Back to the start: the engine's initial state and the page's.
async function startOver() {
  call('reset');
  restoreDish(null);
  $('mount-fixed').checked = true;
  $('mount-picture').hidden = true;
  $('sun-diameter').value = '';
  bandChosen = false;
  loChosen = false;
  lnb = null;
  $('lnb-field').hidden = true;
  $('lnb-note').hidden = true;
  $('sun-c').checked = false;
  $('sun-ku').checked = false;
  $('band-note').textContent = pageWord('band_unchosen');
  answer = null;
  answered = null;
  markFresh();
  clearErrors();
  hidePlaceChoices();
  $('installer-card').hidden = true;
  $('bearings').hidden = true;
  $('guide-date').textContent = pageWord('guide_date_waiting');
  $('picture').replaceChildren(Object.assign(document.createElement('p'),
    { className: 'note', textContent: pageWord('picture_waiting') }));
  $('position').hidden = true;
  ++sunRequest;
  sunDate = null;
  $('sun').hidden = true;
  $('sun-sections').replaceChildren();
  $('sun-details').hidden = true;
  $('beam-deviation-help').hidden = true;
  markPlaceStale(false);
  $('sun-dish').textContent = '';
  await refresh();
  await updateCompass();
}

async function forget() {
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

async function undoForget() {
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

// --- Start -----------------------------------------------------------------------------

function wire() {
  for (const field of TEXT_FIELDS) {
    if (SELECTORS.includes(field)) continue;
    $(field).addEventListener('input', (event) => {
      const text = event.target.value;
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
  for (const radio of ['RB_weizhi', 'RB_yizhi']) {
    $(radio).addEventListener('change', () => busy(async () => {
      touched.add('focal-mode');
      markStale();
      call('chooseFocalMode', radio);
      await refresh();
      remember();
    }));
  }
  for (const radio of document.querySelectorAll('input[name="dish-type"], input[name="offset-sizes"]')) {
    radio.addEventListener('change', () => {
      if (radio.name === 'dish-type') dishType = radio.value;
      else offsetSizes = radio.value;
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
    if (sunDate) busy(() => showSun(...sunDate));
  });
  $('sun-diameter').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    if (sunDate) busy(() => showSun(...sunDate));
  });
  $('compass-start').addEventListener('click', () => openToolPanel('compass-panel', startCompass));
  $('tilt-start').addEventListener('click', () => openToolPanel('tilt-panel', startTilt));
  $('axis-tilt-start').addEventListener('click', () => listenToOrientation('axis-tilt-state', onAxisOrientation));
  // The camera view (camera.js), loaded on its first opening.
  $('camera-open').addEventListener('click', () => import('./camera.js')
    .then(({ openCameraView }) => openCameraView({ call, onClose: () => $('camera-open').focus() })));
  // The band drives the card's lock lines, the picture and the 日凌: shown again, no new 计算.
  for (const band of ['sun-ku', 'sun-c']) {
    $(band).addEventListener('change', () => busy(async () => {
      bandChosen = true;
      loChosen = false;
      $('band-note').textContent = pageWord(`band_chosen_${chosenBand()}`);
      await followBand();
      if (answer && !answer.error && answered) {
        showInstallerCard(answered);
        if (sunDate) await showAnswerExtras(...sunDate);
      } else if (sunDate) {
        await showSun(...sunDate);
      }
    }));
  }
  $('lnb-lo').addEventListener('change', () => busy(async () => {
    loChosen = true;
    await followBand();
    if (answer && !answer.error && answered) {
      showInstallerCard(answered);
      if (sunDate) await showAnswerExtras(...sunDate);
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
  $('picture-more').open = matchMedia('(min-width: 820px)').matches;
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
    detail.append(summary, String(error.message ?? error));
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
