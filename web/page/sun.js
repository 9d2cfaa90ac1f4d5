// @ts-check
import { ask } from './engine.js';
import { clearFieldError, markPart, showFieldError } from './fields.js';
import { $, ui } from './state.js';

// Today in 北京时间, the engine's: the device's date differs from it in other zones.
export async function today() {
  return dateParts(await ask('today'));
}

/** @param {string} text "YYYY-MM-DD" @returns {import('./state.js').Day} */
export function dateParts(text) {
  return /** @type {import('./state.js').Day} */ (text.split('-').map(Number));
}

/** @param {number} year @param {number} month @param {number} day */
export async function showSun(year, month, day) {
  ui.sunDate = [year, month, day];
  const shown = ++ui.sunRequest;
  const band = $('sun-c').checked ? 'c' : 'ku';
  // The installer's own dish for the dates, when typed; else the answer's.
  clearFieldError('sun-diameter');
  /** @type {import('../engine/engine').SunDiameterJson} */
  const diameter = JSON.parse(await ask('sunDiameterJson', { typed: $('sun-diameter').value }));
  if (diameter.sentence) {
    if (shown !== ui.sunRequest) return;
    showFieldError('sun-diameter', diameter.sentence);
    markPart('sun-sections', $('sun-sections').childElementCount > 0);
    return;
  }
  /** @type {import('../engine/engine').SunJson | null} */
  const section = JSON.parse(await ask('sunJson', { year, month, day, band, diameterCm: diameter.cm ?? 0 }));
  if (shown !== ui.sunRequest) return;  // a later 计算 or band asked again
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
