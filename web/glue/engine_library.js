// The engine's browser edges in JavaScript (engine/platform/browser, engine/core/browser): fetch
// for the web client, and the idle workers of the page's pool. Linked into every browser build.
mergeInto(LibraryManager.library, {
  // One GET; the answer (ok, status, body, error) goes to commando_fetch_done(client, id, ...).
  commando_fetch_start: function(client, id, url, timeoutMs, maxBytes) {
    const where = UTF8ToString(url);
    const done = (ok, status, bytes, error) => {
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
    const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
    (async () => {
      let status = 0;
      try {
        const response = await fetch(where, {signal: abort.signal, redirect: 'follow',
                                             credentials: 'omit', cache: 'no-store'});
        status = response.status;
        const reader = response.body.getReader();
        const parts = [];
        let size = 0;
        for (;;) {
          const {done: end, value} = await reader.read();
          if (end) break;
          size += value.length;
          if (size > maxBytes) {
            abort.abort();
            throw new Error('response larger than ' + maxBytes + ' bytes');
          }
          parts.push(value);
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const p of parts) {
          bytes.set(p, at);
          at += p.length;
        }
        clearTimeout(timer);
        if (!response.ok) {
          done(false, status, bytes, 'HTTP status ' + status);
        } else {
          done(true, status, bytes, "");
        }
      } catch (e) {
        clearTimeout(timer);
        done(false, status, null, timedOut ? 'timed out' : String(e && e.message || e));
      }
    })();
  
  },

  // The idle workers of the page's pool; only the main thread knows them.
  commando_idle_workers: function() {
    return typeof PThread !== 'undefined' && PThread.unusedWorkers ? PThread.unusedWorkers.length : 0;
  },
});
