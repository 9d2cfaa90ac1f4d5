// Keeps the page working with no network. On install it caches the whole site (the
// files, each with its SHA-256, and the version are written in when the site is built)
// and keeps a file only if its hash is the build's: a deploy cut off half way, or a
// CDN's old copy beside new files, fails the install and the version before stays.
// A visit is served from the version it started with, to its end (lazy files, new
// Workers), though a newer version activates meanwhile; a version's cache goes once no
// visit uses it. A new version arrives with the next visit that has a network.

const VERSION = '@SITE_VERSION@';
const MANIFEST = @SITE_MANIFEST@;
const PREFIX = 'diexiangtong-';
const CACHE = `${PREFIX}${VERSION}`;
const VERSION_CACHE = /^diexiangtong-[0-9a-f]{16}$/;
// Which version each visit (a page or its Worker, by client id) started with. Kept in
// the Cache API, not in memory: the browser stops an idle worker, and the worker of the
// next version must read what this one wrote.
const VISITS = 'diexiangtong.visits';
// A visit recorded by the request that makes it (a page's navigation, a Worker's script)
// but not yet seen asking for anything is still loading, unless it is older than this.
const LOADING_MS = 10 * 60000;

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');

// The file as the build made it, else an exception. The browser's HTTP cache first, as
// it is (a file the page has just loaded is not asked for again: its hash says whether
// it is the build's); once more from the server, past that cache, when it is not.
async function verifiedFile(path, sha256) {
  for (const mode of ['force-cache', 'reload']) {
    const response = await fetch(new Request(path, { cache: mode }));
    if (!response.ok) continue;
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === sha256) {
      return new Response(body, { status: response.status, statusText: response.statusText,
        headers: response.headers });
    }
  }
  throw new Error(`${path} is not the file of version ${VERSION}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Every file checked before the cache is made: a failed install leaves nothing. Paths
    // with the same contents ("./" and index.html) are fetched once.
    const bodies = new Map();
    for (const [path, sha256] of Object.entries(MANIFEST)) {
      if (!bodies.has(sha256)) bodies.set(sha256, verifiedFile(path, sha256));
    }
    const files = await Promise.all(Object.entries(MANIFEST).map(
      async ([path, sha256]) => [path, (await bodies.get(sha256)).clone()]));
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(files.map(([path, response]) => cache.put(path, response)));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

const visitKey = (clientId) => new Request(new URL(`.visit/${clientId}`, self.registration.scope));
const visitsInMemory = new Map();

async function visitOf(clientId) {
  if (!visitsInMemory.has(clientId)) {
    const record = await (await caches.open(VISITS)).match(visitKey(clientId));
    if (!record) return null;
    visitsInMemory.set(clientId, await record.json());
  }
  return visitsInMemory.get(clientId);
}

async function recordVisit(clientId, visit) {
  visitsInMemory.set(clientId, visit);
  await (await caches.open(VISITS)).put(visitKey(clientId), new Response(JSON.stringify(visit)));
}

// Forgets the visits that ended and deletes every version's cache that no visit uses
// (this worker's own stays).
async function tidy() {
  const live = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' }))
    .map((client) => client.id));
  const visits = await caches.open(VISITS);
  const used = new Set([CACHE]);
  for (const key of await visits.keys()) {
    const clientId = key.url.slice(key.url.lastIndexOf('/') + 1);
    const visit = await (await visits.match(key)).json();
    if (live.has(clientId) || (!visit.seen && Date.now() - visit.at < LOADING_MS)) {
      used.add(`${PREFIX}${visit.version}`);
    } else {
      visitsInMemory.delete(clientId);
      await visits.delete(key);
    }
  }
  for (const name of await caches.keys()) {
    if (VERSION_CACHE.test(name) && !used.has(name)) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // A page the worker before this one served without recording it (a worker from
    // before visits were recorded) keeps the one older version it can have used.
    const older = (await caches.keys()).filter((name) => VERSION_CACHE.test(name) && name !== CACHE);
    if (older.length === 1) {
      for (const client of await self.clients.matchAll({ type: 'all' })) {
        if (!(await visitOf(client.id))) {
          await recordVisit(client.id, { version: older[0].slice(PREFIX.length), seen: true });
        }
      }
    }
    await self.clients.claim();
    await tidy();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    // A new page starts at this worker's version, a Worker at its page's. A client's
    // first request shows it has loaded, and so that the visit it replaced has ended; a
    // client never recorded (loaded before any worker controlled it) takes this version.
    let version = VERSION;
    if (request.mode !== 'navigate' && event.clientId) {
      const visit = await visitOf(event.clientId);
      version = visit?.version ?? VERSION;
      if (!visit?.seen) {
        await recordVisit(event.clientId, { version, seen: true });
        event.waitUntil(tidy());
      }
    }
    if (event.resultingClientId) {
      await recordVisit(event.resultingClientId, { version, seen: false, at: Date.now() });
    }
    // Looked up by name, not opened: a cache deleted meanwhile must not be created again.
    const cached = await caches.match(request, { ignoreSearch: true, cacheName: `${PREFIX}${version}` });
    return cached ?? fetch(request);
  })());
});
