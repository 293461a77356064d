// The browser's web client (engine/platform/browser) against FeedServer, through the page's fetch
// probes: the desktop client's caps and refusals (tests/engine/platform/web_client_test.cpp),
// where the browser differs, as it does them (it follows redirects itself, Chromium up to 19, and says no
// more of a refused one than that the fetch failed). Throws on the first case that does not hold.
'use strict';

const refusedByTheBrowser = 'request failed: ';

async function checkWebClient(page, server) {
  const start = (url, maxBytes = 1 << 20, seconds = 10) =>
      page.evaluate(([u, b, s]) => Module.ccall('commando_probe_fetch', 'number',
                                                ['string', 'number', 'number'], [u, b, s]),
                    [url, maxBytes, seconds]);
  const poll = (id) => page.evaluate(
      (i) => Module.ccall('commando_probe_fetch_poll', 'string', ['number'], [i]), id);
  const cancel = (id) => page.evaluate(
      (i) => Module.ccall('commando_probe_fetch_cancel', null, ['number'], [i]), id);
  const answer = async (id, seconds = 10) => {
    for (const until = Date.now() + seconds * 1000; Date.now() < until;) {
      const text = await poll(id);
      if (text) {
        const [head, error, ...body] = text.split('\n');
        const [outcome, status] = head.split(' ');
        return {ok: outcome === 'ok', status: +status, error, body: body.join('\n')};
      }
      await page.waitForTimeout(20);
    }
    throw new Error('no answer to request ' + id + ' within ' + seconds + ' s');
  };
  const hello = async () => {
    const r = await answer(await start(server.url('/hello')));
    if (!r.ok || r.body !== 'hello world')
      throw new Error('the client stopped working: ' + JSON.stringify(r));
  };

  const small = 1000;
  const only = 'only http and https URLs are allowed';
  const upper = server.url('/hello').replace('http:', 'HTTP:');
  // [name, url, body cap, ok, status, body when ok / part of the error when not]
  const cases = [
    ['200', server.url('/hello'), 1 << 20, true, 200, 'hello world'],
    ['404', server.url('/missing'), 1 << 20, false, 404, 'HTTP status 404'],
    ['204 without a body', server.url('/empty'), 1 << 20, true, 204, ''],
    ['five redirects', server.url('/redirect/5'), 1 << 20, true, 200, 'hello world'],
    ['nineteen redirects', server.url('/redirect/19'), 1 << 20, true, 200, 'hello world'],
    ['twenty redirects', server.url('/redirect/20'), 1 << 20, false, 0, refusedByTheBrowser],
    ['redirect to file', server.url('/to-file'), 1 << 20, false, 0, refusedByTheBrowser],
    ['redirect to ftp', server.url('/to-ftp'), 1 << 20, false, 0, refusedByTheBrowser],
    ['a server that does not allow the page', server.url('/no-cors'), 1 << 20, false, 0,
     refusedByTheBrowser],
    ['sized body at limit', server.url('/bytes/1000'), small, true, 200, 'b'.repeat(1000)],
    ['sized body over limit', server.url('/bytes/1001'), small, false, 200, 'larger than 1000'],
    ['streamed body at limit', server.url('/stream/1000'), small, true, 200, 's'.repeat(1000)],
    ['streamed body over limit', server.url('/stream/1001'), small, false, 200, 'larger than 1000'],
    ['endless body', server.url('/endless'), small, false, 200, 'larger than 1000'],
    ['file scheme', 'file:///etc/hostname', small, false, 0, only],
    ['ftp scheme', 'ftp://127.0.0.1/x', small, false, 0, only],
    ['gopher scheme', 'gopher://127.0.0.1/', small, false, 0, only],
    ['no scheme', 'no scheme at all', small, false, 0, only],
    ['empty address', '', small, false, 0, only],
    ['upper-case scheme', upper, small, true, 200, 'hello world'],
  ];
  // All at once: four run, the rest wait their turn.
  const ids = [];
  for (const c of cases) ids.push(await start(c[1], c[2]));
  for (let i = 0; i < cases.length; ++i) {
    const [name, , , ok, status, expected] = cases[i];
    const r = await answer(ids[i]);
    const wrong = r.ok !== ok || r.status !== status ||
                  (ok ? r.body !== expected || r.error !== '' : !r.error.includes(expected));
    if (wrong)
      throw new Error(name + ': expected ' + (ok ? 'ok' : 'failed') + ' ' + status + ' ' +
                      JSON.stringify(expected.slice(0, 40)) + ', got ' +
                      JSON.stringify({...r, body: r.body.slice(0, 40)}));
    if (await poll(ids[i])) throw new Error(name + ': the answer was handed out twice');
  }

  // A server that never answers: the time-out ends the request.
  const began = Date.now();
  const late = await answer(await start(server.url('/hang'), small, 0.3));
  const took = Date.now() - began;
  if (late.ok || late.error !== 'timed out' || took < 290 || took > 5000)
    throw new Error('a hanging request: ' + JSON.stringify(late) + ' after ' + took + ' ms');
  if (!(await server.waitFor(() => server.hangsClosed, server.hangsOpened, 2000)))
    throw new Error('the timed-out request left its connection open');

  // Six that hang: four run, and cancelling them (newest first, so no cancel starts a queued
  // one) closes their connections; the two queued never start. The client works on.
  const opened = server.hangsOpened;
  const closed = server.hangsClosed;
  const hangs = [];
  for (let i = 0; i < 6; ++i) hangs.push(await start(server.url('/hang'), small, 30));
  if (!(await server.waitFor(() => server.hangsOpened - opened, 4, 5000)))
    throw new Error('four hanging requests did not all start');
  await page.waitForTimeout(150);
  if (server.hangsOpened - opened !== 4)
    throw new Error((server.hangsOpened - opened) + ' requests ran at once, not 4');
  for (const id of [...hangs].reverse()) await cancel(id);
  if (!(await server.waitFor(() => server.hangsClosed - closed, 4, 5000)))
    throw new Error('cancelled requests kept their connections: ' +
                    (server.hangsClosed - closed) + ' of 4 closed');
  await hello();
  if (server.hangsOpened - opened !== 4) throw new Error('a cancelled queued request started');
  for (const id of hangs)
    if (await poll(id)) throw new Error('a cancelled request was answered');

  // Cancelled once its answer was in: never handed out. Unknown ids are harmless.
  const finished = await start(server.url('/hello'));
  await page.waitForTimeout(200);
  await cancel(finished);
  await cancel(0);
  await cancel(987654);
  if (await poll(finished)) throw new Error('a request cancelled after its answer was handed out');

  // The client's end stops what it still runs.
  const before = server.hangsClosed;
  await start(server.url('/hang'), small, 30);
  await start(server.url('/hang'), small, 30);
  if (!(await server.waitFor(() => server.hangsOpened - opened, 6, 5000)))
    throw new Error('two more hanging requests did not start');
  await page.evaluate(() => Module.ccall('commando_probe_fetch_end', null, [], []));
  if (!(await server.waitFor(() => server.hangsClosed - before, 2, 5000)))
    throw new Error('the end of the client left its requests running');
  await hello();
}

module.exports = {checkWebClient};
