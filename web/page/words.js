// @ts-check
// One of the page's own sentences (calculator/page_words.h), written into #page-words when
// the site is built, so that it is there before the engine has loaded. A file of its own
// beside the joined app.js, so that the bridge and the lazy camera view read the same.

/** @type {(key: string) => string} */
export const pageWord = (key) => document.querySelector(`#page-words [data-words="${key}"]`)?.textContent ?? '';
