// Starts the game in the page: checks what the browser has, picks the build (a pool of worker
// threads where the page is cross-origin isolated, one thread elsewhere), shows the download,
// passes the address's options on as the command line's, and keeps the page still under play.
'use strict';
(function() {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const say = (text) => { message.textContent = text; };
  const stop = (text) => {
    say(text);
    document.getElementById('bar').style.display = 'none';
    loading.style.display = 'flex';
    document.body.dataset.state = 'failed';
  };

  if (typeof WebAssembly !== 'object') {
    stop('This browser cannot run the game: it has no WebAssembly.');
    return;
  }
  if (!document.createElement('canvas').getContext('webgl2')) {
    stop('This browser cannot run the game: it has no WebGL2 (or it is turned off). ' +
         'Try a current Chrome, Firefox or Safari, with hardware acceleration on.');
    return;
  }
  const threads = self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
  const build = threads ? 'commando' : 'commando-st';
  document.body.dataset.threads = threads ? 'pool' : 'none';

  // ?level=1&skip-intro&seed=7: the command line's options of the same names. ?feed= only on a
  // page served from this machine (scripts/run-web.sh), so no link to a public copy of the game
  // can put someone else's promotion into it.
  const args = ['--window', '--prefs', '/prefs/prefs.db'];
  const query = new URLSearchParams(location.search);
  const loopback = ['127.0.0.1', 'localhost', '[::1]'].includes(location.hostname);
  for (const [key, value] of query) {
    if (key === 'level' || key === 'seed' || (key === 'feed' && loopback)) {
      args.push('--' + key, value);
    } else if (key === 'skip-intro' || key === 'verbose') {
      args.push('--' + key);
    } else {
      console.warn('commando: unknown option ?' + key + ' ignored');
    }
  }

  // What the download has got so far: the wasm, then the packaged data.
  const progress = {wasm: 0, wasmTotal: 1, data: 0, dataTotal: 0};
  const showProgress = () => {
    const total = progress.wasmTotal + progress.dataTotal;
    fill.style.width = Math.min(100, 100 * (progress.wasm + progress.data) / total) + '%';
  };
  const errors = [];

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      errors.push(text);
      if (errors.length > 5) errors.shift();
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.data = +m[1];
        progress.dataTotal = +m[2];
        showProgress();
      }
    },
    onGameStarted: () => {
      loading.style.display = 'none';
      document.body.dataset.state = 'running';
    },
    onAbort: (what) => stop('The game stopped: ' + (errors.join(' ') || what)),
    onExit: (status) => {
      if (status !== 0) stop('The game could not start: ' + (errors.join(' ') || 'status ' + status));
    },
  };
  if (!threads) {
    const note = 'This page is not cross-origin isolated, so the game runs on one thread ' +
                 '(the server should send the COOP and COEP headers, as scripts/run-web.sh does).';
    console.info('commando: ' + note);
    document.getElementById('note').textContent = note;
  }

  // The wasm is fetched here, so the bar shows its bytes; the script then takes it as it is.
  (async () => {
    say('Loading');
    const response = await fetch(build + '.wasm');
    if (!response.ok) throw new Error(build + '.wasm: HTTP ' + response.status);
    progress.wasmTotal = +response.headers.get('Content-Length') || 6e6;
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      progress.wasm += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(progress.wasm);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    Module.wasmBinary = bytes.buffer;
    const script = document.createElement('script');
    script.src = build + '.js';
    script.onerror = () => stop('Could not load ' + build + '.js.');
    document.body.appendChild(script);
  })().catch((e) => stop('Could not load the game: ' + e.message));

  // A lost WebGL context comes back (preventDefault asks for that); the game rebuilds its
  // renderers then and the level goes on.
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    if (Module._commando_context_lost) Module._commando_context_lost();
  }, false);
  canvas.addEventListener('webglcontextrestored', () => {
    if (Module._commando_context_restored) Module._commando_context_restored();
  }, false);

  // No long-press menu, pinch or double-tap zoom, or pull-to-refresh under play.
  for (const type of ['contextmenu', 'gesturestart', 'gesturechange', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});

  // Full screen and landscape from the first tap, where the browser allows it.
  let firstTap = true;
  document.addEventListener('pointerup', () => {
    if (!firstTap) return;
    firstTap = false;
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock &&
                  screen.orientation.lock('landscape'))
        .catch(() => {});
  });

  // A hidden tab or a locked screen pauses the game; saving is pushed out before the page goes.
  document.addEventListener('visibilitychange', () => {
    if (Module._commando_page_visible) Module._commando_page_visible(document.hidden ? 0 : 1);
    if (document.hidden && Module.commandoPersist) Module.commandoPersist();
  });
  window.addEventListener('pagehide', () => { if (Module.commandoPersist) Module.commandoPersist(); });
})();
