// @ts-check
import { ask } from './engine.js';
import { chosenBand, pairAnswered } from './card.js';
import { updateCompass } from './sensors.js';
import { $, pageWord, ui } from './state.js';
import { showSun } from './sun.js';

/** @param {number} year @param {number} month @param {number} day */
export async function showAnswerExtras(year, month, day) {
  const answer = ui.answer;
  if (!answer) return;  // shown after a successful 计算 only
  const picture = $('picture');
  // The fold's width: a closed <details> need not lay out what it holds.
  const width = $('picture-more').clientWidth;
  const svg = await ask('diagramSvg', { year, month, day, widthPx: width, band: chosenBand() });
  const pair = pairAnswered();
  const offset = pair ? answer.offsets[0] : null;
  if (answer.main.true_bearing && answer.magnetic) {
    $('guide-date').textContent = answer.magnetic.sentence;
    $('compass-main').value = answer.main.compass_bearing?.text ?? '—';
    $('true-main').value = answer.main.true_bearing.text;
    $('compass-offset').value = offset?.compass_bearing?.text ?? '';
    $('true-offset').value = offset?.true_bearing?.text ?? '';
    $('declination').value = answer.magnetic.declination.text;
    for (const element of document.querySelectorAll('.offset-only')) /** @type {HTMLElement} */ (element).hidden = !pair;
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
