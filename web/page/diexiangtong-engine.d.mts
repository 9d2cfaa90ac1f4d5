// The engine's module as the site holds it beside the page (tools/site/build-site.sh copies
// it there from the emscripten build): its declarations, for the page's @ts-check.
export * from '../engine/engine';
export { default } from '../engine/engine';
