// The engine's browser edges in JavaScript (engine/platform/browser, engine/core/browser): fetch
// for the web client, and the idle workers of the page's pool. Linked into every browser build.
mergeInto(LibraryManager.library, {
  // Running GETs by "client:id", so a cancel can stop one.
  $commandoFetches: {},
  // One GET; the answer (ok, status, body, error) goes to commando_fetch_done(client, id, ...),
  // unless commando_fetch_cancel stopped it first.
  commando_fetch_start__deps: ['$commandoFetches'],
  commando_fetch_start: function(client, id, url, timeoutMs, maxBytes) {
    const where = UTF8ToString(url);
    const key = client + ':' + id;
    const done = (ok, status, bytes, error) => {
      delete commandoFetches[key];
      let body = 0;
      if (bytes && bytes.length) {
        body = _malloc(bytes.length);
        HEAPU8.set(bytes, body);
      }
      const size = lengthBytesUTF8(error) + 1;
      const e = _malloc(size);
      stringToUTF8(error, e, size);
      _commando_fetch_done(client, id, ok ? 1 : 0, status, body, bytes ? bytes.length : 0, e);
      _free(e);
      if (body) _free(body);
    };
    let parsed = null;
    try {
      parsed = new URL(where);
    } catch (e) {
    }
    if (!parsed || (parsed.protocol !== 'http:' && parsed.protocol !== 'https:')) {
      done(false, 0, null, 'only http and https URLs are allowed');
      return;
    }
    const abort = new AbortController();
    let timedOut = false;
    let cancelled = false;
    const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
    commandoFetches[key] = () => {
      cancelled = true;
      clearTimeout(timer);
      abort.abort();
    };
    const tooLarge = 'response larger than ' + maxBytes + ' bytes';
    (async () => {
      let status = 0;
      try {
        const response = await fetch(where, {signal: abort.signal, redirect: 'follow',
                                             credentials: 'omit', cache: 'no-store'});
        status = response.status;
        // A size announced over the limit is refused before the body comes.
        if (+response.headers.get('Content-Length') > maxBytes) throw new Error(tooLarge);
        const parts = [];
        let size = 0;
        // A 204 or a 304 has no body at all.
        const reader = response.body ? response.body.getReader() : null;
        for (;;) {
          if (!reader) break;
          const {done: end, value} = await reader.read();
          if (end) break;
          size += value.length;
          if (size > maxBytes) throw new Error(tooLarge);
          parts.push(value);
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const p of parts) {
          bytes.set(p, at);
          at += p.length;
        }
        clearTimeout(timer);
        if (cancelled) return;
        if (!response.ok) {
          done(false, status, bytes, 'HTTP status ' + status);
        } else {
          done(true, status, bytes, "");
        }
      } catch (e) {
        clearTimeout(timer);
        abort.abort();  // also stops a body refused as too large
        if (cancelled) return;
        // The browser says no more of a refused redirect, a server that does not let pages read
        // its answer (CORS) or a broken connection than that the fetch failed.
        const why = timedOut ? 'timed out' : String(e && e.message || e);
        done(false, status, null, e instanceof TypeError ? 'request failed: ' + why : why);
      }
    })();
  },

  // Stops a running GET; its answer never comes.
  commando_fetch_cancel__deps: ['$commandoFetches'],
  commando_fetch_cancel: function(client, id) {
    const key = client + ':' + id;
    const stop = commandoFetches[key];
    delete commandoFetches[key];
    if (stop) stop();
  },

  // The idle workers of the page's pool; only the main thread knows them.
  commando_idle_workers: function() {
    return typeof PThread !== 'undefined' && PThread.unusedWorkers ? PThread.unusedWorkers.length : 0;
  },
});
