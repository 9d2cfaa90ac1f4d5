// @ts-check
import { ask } from './engine.js';
import { answerMessages, applyDish, clearErrors, closeChoices, markFresh, markPart, markStale, readTyped, refresh, showFieldError, takeMessages } from './fields.js';
import { showAnswerExtras } from './picture.js';
import { $, pageWord, PAIR_FIELDS, SELECTORS, TEXT_FIELDS, ui } from './state.js';
import { remember } from './storage.js';
import { dateParts, showSun, today } from './sun.js';

// --- 计算 -----------------------------------------------------------------------------

/** @param {'dxjs' | 'sxjs'} button @param {{scroll?: boolean}} [options] */
export async function calculate(button, { scroll = true } = {}) {
  const start = performance.now();
  for (const input of SELECTORS) closeChoices($(input));
  clearErrors();
  const texts = await Promise.all(TEXT_FIELDS.map(readTyped));
  const text = Object.fromEntries(TEXT_FIELDS.map((field, index) => [field, texts[index]]));
  /** @type {import('../engine/engine').InputProblemsJson} */
  const { problems, alert } = JSON.parse(await ask('inputProblemsJson', {
    button, focalMode: ui.dishType === 'offset' ? 'offset' : ui.focalMode,
    mainSatellite: text.ComboBox1, offsetSatellite: text.ComboBox2, longitude: text.bendijingdu,
    latitude: text.bendiweidu, diameter: text.tianxiankoujing, depth: text.tianxianshendu,
    focalLength: text.tianxianjiaoju,
  }));
  if (problems.length > 0) {
    for (const problem of problems) showFieldError(problem.field, problem.sentence);
    $('calculate-alert').textContent = alert ?? '';
    markStale();
    return;
  }
  if (!await applyDish()) {
    markStale();
    return;
  }
  const ok = await ask(button === 'dxjs' ? 'upperCalculate' : 'lowerCalculate');
  await refresh();
  const messages = await takeMessages();
  if (!ok) {
    markStale();
    const sentences = [];
    const failure = messages.some((message) => message.kind === 'error')
      ? JSON.parse(await ask('answerJson')).error : null;
    for (const message of messages) {
      sentences.push(message.kind === 'error' ? failure?.sentence ?? message.text : pageWord('incomplete_input'));
    }
    $('calculate-alert').textContent = sentences.join(' ');
    ui.failed = true;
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
  ui.failed = false;
  ui.answered = button;
  markFresh();
  // An upper 计算 leaves the lower one's rows as the window does: their texts stay, marked.
  markPart('answers-pair', button === 'dxjs' && PAIR_FIELDS.some((field) => ui.fields[field]?.text));
  /** @type {import('../engine/engine').AnswerJson} */
  const answer = JSON.parse(await ask('answerJson'));
  ui.answer = answer;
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
  const answer = ui.answer;
  if (!answer) return;
  /** @type {(block: import('../engine/engine').SatelliteBlock | undefined, code: import('../engine/engine').WarningCode) => string | null} */
  const caution = (block, code) => {
    const at = block?.warning_codes?.indexOf(code) ?? -1;
    return block && at >= 0 ? block.warnings[at] : null;
  };
  const limit = caution(answer.main, 'dish_past_limits');
  const field = answer.dish?.past_limit ? PAST_LIMIT_FIELDS[answer.dish.type]?.[answer.dish.past_limit] : undefined;
  if (limit && field) showFieldError(field, limit);
  const unreceivable = caution(answer.offsets[0], 'offset_unreceivable');
  if (unreceivable) showFieldError('ComboBox2', unreceivable);
  if (limit && field) answerMessages.add(field);
  if (unreceivable) answerMessages.add('ComboBox2');
}



// The band of step 3 (Ku until one is chosen or assumed).
export function chosenBand() {
  return $('sun-c').checked ? 'c' : 'ku';
}


// After a 计算: the engine's assumed band for this dish, unless the user chose one.
async function assumeBand() {
  if (ui.bandChosen) {
    $('band-note').textContent = pageWord(`band_chosen_${chosenBand()}`);
  } else {
    /** @type {import('../engine/engine').BandChoiceJson | null} */
    const choice = JSON.parse(await ask('bandChoiceJson'));
    if (choice) {
      $(choice.band === 'c' ? 'sun-c' : 'sun-ku').checked = true;
      $('band-note').textContent = choice.sentence;
    }
  }
  await followBand();
}

// The band's gain caution in the answer, and the LNB's choice for the band.
export async function followBand() {
  await ask('chooseBand', { band: chosenBand() });
  if (ui.answer && !ui.answer.error) ui.answer = JSON.parse(await ask('answerJson'));
  await ask('chooseLnb', { lo: ui.loChosen ? $('lnb-lo').value : '' });
  /** @type {import('../engine/engine').LnbJson | null} */
  const lnb = JSON.parse(await ask('lnbJson'));
  ui.lnb = lnb;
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
/** @param {import('../engine/engine').SatelliteBlock} block */
function lockWords(block) {
  const row = block.current?.[0];
  return row ? `${row.lock_lines[chosenBand()]}（${row.checked}）${row.notice ? `；${row.notice}` : ''}` : '';
}

// The answer's block for one role.
/** @param {'main' | 'offset'} role @param {import('../engine/engine').SatelliteBlock} block */
function showAim(role, block) {
  $(`installer-${role}-name`).textContent = block.title;
  $(`card-compass-${role}`).value = block.compass_bearing?.text ?? '—';
  $(`card-elevation-${role}`).value = block.elevation.text;
  $(`card-turn-${role}`).value = block.lnb_turn?.[chosenBand()] ?? '';
  const lock = ui.lnb?.lock_shown[role] === false ? '' : lockWords(block);
  $(`card-lock-${role}`).value = lock;
  /** @type {HTMLElement} */ ($(`card-lock-${role}`).parentElement).hidden = !lock;
}

// A lower 计算 with the guide: the offset block has its bearings.
export function pairAnswered() {
  return Boolean(ui.answer?.offsets[0]?.true_bearing);
}

/** @param {'dxjs' | 'sxjs'} button */
export function showInstallerCard(button) {
  const card = $('installer-card');
  card.classList.remove('mount-only');
  if (!ui.answer || ui.answer.error) {
    card.hidden = true;
    return;
  }
  const offset = button === 'sxjs' ? ui.answer.offsets[0] : null;
  showAim('main', ui.answer.main);
  $('installer-offset').hidden = !offset;
  if (offset) showAim('offset', offset);
  const place = offset?.feed_place_line;
  $('installer-feed').hidden = !place;
  if (place) $('card-feed').value = place;
  // An offset dish's face leans back less than the beam: by its offset angle.
  const tilt = ui.answer.main.face_tilt_line;
  $('installer-face').hidden = !tilt;
  if (tilt) $('card-face-tilt').value = tilt;
  const offsetDish = ui.answer.dish?.type === 'offset';
  for (const element of document.querySelectorAll('.prime-only')) /** @type {HTMLElement} */ (element).hidden = offsetDish;
  $('offset-dish-note').hidden = !offsetDish || button !== 'sxjs';
  const warnings = [...ui.answer.main.warning_lines, ...(offset?.warning_lines ?? [])];
  $('installer-warnings').replaceChildren(...warnings.map((line) =>
    Object.assign(document.createElement('li'), { textContent: line })));
  card.hidden = false;
}

// 极轴座或马达 chosen: the mount's settings and motor angles on the card (the current
// table's folded), its side view under the picture; the engine words them all.
export async function showMount() {
  const section = $('installer-mount');
  const picture = $('mount-picture');
  // After a failed 计算 the engine has a mount on the equator only.
  /** @type {import('../engine/engine').MountJson | null} */
  const mount = $('mount-polar').checked && (ui.failed || (ui.answer && !ui.answer.error))
    ? JSON.parse(await ask('mountJson', { widthPx: $('picture-more').clientWidth })) : null;
  section.hidden = !mount;
  picture.hidden = !mount?.svg;
  if (ui.failed) {
    const card = $('installer-card');
    card.classList.add('mount-only');
    card.classList.remove('stale');
    $('stale-note').hidden = true;
    card.hidden = !mount;
  }
  ui.mountAxis = mount?.mount?.modified.axis_elevation ?? null;
  $('axis-check').hidden = ui.mountAxis === null;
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
