// @ts-check
// What the page's modules share: the field lists, the state they read and write, and the
// busy / loading marks of <html data-engine>.

import { pageWord } from './words.js';

/** @type {import('../engine/engine').FieldName[]} */
export const TEXT_FIELDS = ['ComboBox1', 'bendijingdu', 'bendiweidu', 'ComboBox2',
  'tianxiankoujing', 'tianxianshendu', 'tianxianjiaoju'];
/** @type {import('../engine/engine').FieldName[]} */
export const SELECTORS = ['ComboBox1', 'ComboBox2'];
/** @type {import('../engine/engine').FieldName[]} */
export const LOOKUP_FIELDS = ['bendijingdu', 'bendiweidu'];
const RESULT_FIELDS = ['fangweijiao', 'yangjiao', 'jihuajiao', 'fangweijiao2', 'yangjiao2', 'jihuajiao2',
  'liangxingjiajiao', 'shuangjiaojuli', 'pianjiaopingyi', 'pianjiaochuiyi'];
export const PAIR_FIELDS = RESULT_FIELDS.slice(3);  // written by the lower 计算 only
// The offset dish's form (engine.d.ts: DishForm): each field's key, its input dish-<key>.
export const DISH_FIELDS = ['width', 'height', 'depth', 'offsetAngle', 'focusToCentre', 'focalLength'];
export const STORAGE_KEY = 'diexiangtong.inputs';
export const COMPASS_WAIT_MS = 3000;
export const UNDO_MS = 20000;

// An element of index.html by its id. Typed as an input, the widest of the page's own
// elements (value, checked, disabled, placeholder), for the @ts-check: which ids exist and
// what they are is index.html's, which no type holds.
/** @type {(id: string) => HTMLInputElement} */
export const $ = (id) => /** @type {HTMLInputElement} */ (document.getElementById(id));
export { pageWord };

// What several modules read and write, one object since an import cannot be assigned.
/** @typedef {import('../engine/engine').AnswerJson} AnswerJson */
/** @typedef {import('../engine/engine').FieldName} FieldName */
/** @typedef {import('../engine/engine').FieldsJson[number]} Field */
/** @typedef {[number, number, number]} Day year, month, day */
export const ui = {
  /** @type {Partial<Record<string, Partial<Field> & {text: string}>>} */
  fields: {},           // the engine's fields as last shown: name -> {text, colour, enabled}
  /** @type {'RB_weizhi' | 'RB_yizhi'} */
  focalMode: 'RB_weizhi',
  /** @type {AnswerJson | null} */
  answer: null,         // the last successful 计算's answer
  /** @type {'dxjs' | 'sxjs' | null} */
  answered: null,       // the 计算 whose answers are shown and still hold
  /** @type {Day | null} */
  sunDate: null,        // the date of the 太阳 section shown
  sunRequest: 0,        // the latest 太阳 section asked for
  /** @type {'prime' | 'offset'} */
  dishType: 'prime',    // 'prime': the window's 口径 / 深度 / 焦距; 'offset': the form
  /** @type {'rim' | 'angleAndFocusToCentre' | 'angleAndFocalLength'} */
  offsetSizes: 'rim',   // which of the offset form's sizes the user has
  /** @type {number | null} */
  mountAxis: null,      // the modified mount's axis elevation on the card, degrees
  failed: false,        // the last 计算 failed: the card holds the mount alone, if any
  bandChosen: false,    // the user chose the band: a 计算 no longer assumes one
  /** @type {import('../engine/engine').LnbJson | null} */
  lnb: null,            // the LNB's local oscillator of step 3 and the lock lines it keeps
  loChosen: false,      // the user chose the LO for this band: no longer assumed
};

// --- Requests ---------------------------------------------------------------------------

let outstanding = 0;

// Runs an action that talks to the engine: the page is busy from this call (made in
// the handler itself) until the action has put its answers on screen.
export function busy(action) {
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
export let markLoaded;
const engineLoaded = new Promise((resolve) => {
  markLoaded = (ok) => {
    loaded = ok;
    resolve(ok);
  };
});
export const touched = new Set();

// A tap on a button that needs the engine: answered at once, or once it has loaded, with
// the button saying so meanwhile.
let waitingTaps = Promise.resolve();  // taps made while loading, answered one after another
export function whenLoaded(button, action) {
  if (loaded !== null) return busy(action);
  const element = $(button);
  if (element.dataset.waiting) return null;
  element.dataset.waiting = element.textContent ?? '';
  element.textContent = pageWord('loading_tap');
  waitingTaps = waitingTaps.then(() => engineLoaded).then(async (ok) => {
    element.textContent = element.dataset.waiting ?? '';
    delete element.dataset.waiting;
    if (ok) await busy(action).catch(() => {});
  });
  return waitingTaps;
}
