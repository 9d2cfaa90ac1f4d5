// An engine module (web/engine) under Node as the page's Worker creates it: its .wasm's
// bytes handed over, and the gazetteer (diexiangtong-gazetteer.txt beside the module)
// read when the engine first asks for it; onGazetteerRead is told each time.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export async function loadEngineModule(modulePath, onGazetteerRead = () => {}) {
  const url = pathToFileURL(resolve(modulePath));
  const { default: createEngineModule } = await import(url.href);
  return createEngineModule({
    wasmBinary: readFileSync(new URL(url.href.replace(/\.mjs$/, '.wasm'))),
    gazetteerText: () => {
      onGazetteerRead();
      return readFileSync(new URL('diexiangtong-gazetteer.txt', url), 'utf8');
    },
  });
}
