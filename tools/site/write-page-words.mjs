// Writes the page's own sentences (calculator/page_words.h, through the engine's
// pageWordsJson) into the site's index.html: each element marked data-words="KEY" gets
// the sentence as its text, so the page shows them before the engine has loaded.
// Fails on a key the page names that the table lacks, and on a sentence no element takes.
//   node write-page-words.mjs SITE-FOLDER
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const site = process.argv[2];
const modulePath = join(site, 'diexiangtong-engine.mjs');
const { default: createEngineModule } = await import(pathToFileURL(modulePath).href);
const module = await createEngineModule({ wasmBinary: readFileSync(modulePath.replace(/\.mjs$/, '.wasm')) });
const words = JSON.parse(module.pageWordsJson());
const page = join(site, 'index.html');
const unused = new Set(Object.keys(words));
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const html = readFileSync(page, 'utf8').replace(
  /(<([a-z0-9]+)\b[^>]*\bdata-words="([a-z_]+)"[^>]*>)[^<]*(<\/\2>)/g, (whole, open, tag, key, close) => {
    if (!(key in words)) throw new Error(`index.html names data-words="${key}", which calculator/page_words.h lacks`);
    unused.delete(key);
    return open + escaped(words[key]) + close;
  });
if (unused.size > 0) throw new Error(`no element of index.html takes ${[...unused].join(', ')}`);
writeFileSync(page, html);
