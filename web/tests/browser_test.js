// The browser build played by touch in headless Chromium, against scripts/run-web.sh's server:
// the page starts (with the worker pool, the server being cross-origin isolated) with a feed from a
// second local server (web/tests/feed_server.js); the browser's web client holds the desktop
// client's caps and refusals (web/tests/fetch_cases.js); a finger closes the advert, skips the
// story, the menu shows the feed's promotion and its picture; the finger picks Play and level 1; in the helicopter the Jump button is tapped
// and the commando lands; in the level one finger holds the stick forward while a second presses
// Fire. The menu is drawn where the game lays it out, on the page without threads at two pixels
// a point. A hidden tab pauses the game; a lost WebGL context comes back with the level on. Then the
// page is reloaded and the progress saved before it is still there; opened with a feed too big,
// the menu keeps the promotion hidden. Screenshots go to build/web-test/ (promo.png, world.png,
// firing.png, restored.png). Exit status 0 when every step held.
//
// node web/tests/browser_test.js [--no-isolation]   (COMMANDO_CHROMIUM names the browser)
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');
const {checkWebClient} = require('./fetch_cases');
const {FeedServer} = require('./feed_server');

const root = path.resolve(__dirname, '..', '..');
const outDir = path.join(root, 'build', 'web-test');
const isolated = !process.argv.includes('--no-isolation');
const density = isolated ? 1 : 2;

function findChromium() {
  if (process.env.COMMANDO_CHROMIUM) return process.env.COMMANDO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) {
    }
  }
  throw new Error('no chromium on PATH (set COMMANDO_CHROMIUM)');
}

// scripts/run-web.sh on a free port; resolves to its address once it prints it.
function startServer() {
  const args = ['0'].concat(isolated ? [] : ['--no-isolation']);
  const server = spawn(path.join(root, 'scripts', 'run-web.sh'), args,
                       {cwd: root, stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve({server, url: m[0]});
    });
    server.on('exit', (code) => reject(new Error('run-web.sh exited with ' + code)));
  });
}

let step = 'starting';
const steps = [];
function begin(name) {
  step = name;
  console.log('browser test: ' + name);
}
function pass() {
  steps.push({name: step, ok: true});
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const {server, url} = await startServer();
  const feeds = new FeedServer();
  await feeds.listen();
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // WebGL2 on SwiftShader; no calls home (the machine has no outside network). Playwright
    // starts it with a fresh profile of its own.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  const context = await browser.newContext(
      // A small phone's screen keeps SwiftShader quick enough on two cores for the game's clock
      // to run at real time (a frame over 0.1 s would slow it): 640x360 pixels either way. The
      // page without threads is also the high-density one, two pixels a point, as phones are.
      {viewport: {width: 640 / density, height: 360 / density}, hasTouch: true, isMobile: true,
       deviceScaleFactor: density});
  const page = await context.newPage();
  const trace = [];
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{"t"')) trace.push(t);
    else if (m.type() === 'error') console.log('page: ' + t);
  });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  const cdp = await context.newCDPSession(page);

  const probe = (fn, arg) => page.evaluate(([f, a]) => Module.ccall(f, 'string', ['string'], [a]),
                                           [fn, arg]);
  const holds = async (cond) => (await probe('commando_probe_check', cond)) === '';
  // Waits for a condition; with `closeAdverts`, a finger closes any advert that shows meanwhile
  // (a full-screen advert pauses the game until the player closes it).
  const waitFor = async (cond, seconds, closeAdverts = false) => {
    const until = Date.now() + seconds * 1000;
    let report = '';
    while (Date.now() < until) {
      report = await probe('commando_probe_check', cond);
      if (report === '') return;
      if (closeAdverts && (await holds('active AdLayer/CloseBtn'))) await tap('AdLayer/CloseBtn');
      await page.waitForTimeout(100);
    }
    throw new Error('not within ' + seconds + ' s: ' + cond + '\n' + report);
  };
  // An object's field as the game writes it to the trace.
  const dumped = async (objectAndField) => {
    const at = trace.length;
    const why = await probe('commando_probe_dump', objectAndField);
    if (why) throw new Error(why);
    await page.waitForTimeout(50);
    const line = trace.slice(at).find((t) => t.includes('"kind":"dump"'));
    if (!line) throw new Error(objectAndField + ' was not written to the trace');
    return JSON.parse(line).value;
  };
  // Where a widget is on the page (CSS pixels), once it is active.
  const place = async (selector, seconds = 20) => {
    await waitFor('active ' + JSON.stringify(selector), seconds);
    const [x, y, w, h] = (await probe('commando_probe_rect', selector)).split(' ').map(Number);
    const ratio = await page.evaluate(() => devicePixelRatio);
    return {x: (x + w / 2) / ratio, y: (y + h / 2) / ratio};
  };
  // Fingers by id: each event lists every finger still down, as a touch screen reports them.
  const down = new Map();
  const touch = async (type, id, at) => {
    if (type === 'touchEnd') down.delete(id);
    else down.set(id, at);
    const points = [...down.entries()].map(([i, p]) => ({x: p.x, y: p.y, id: i}));
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  };
  const tap = async (selector, seconds) => {
    const at = await place(selector, seconds);
    await touch('touchStart', 9, at);
    await page.waitForTimeout(80);
    await touch('touchEnd', 9, at);
  };
  // Whether the screen shows the widget where the game laid it out: just inside its left edge
  // the colour differs from just outside it. A picture drawn at the wrong scale (points taken
  // for pixels) has neither edge there.
  const drawnInPlace = async (selector) => {
    const [x, y, w, h] = (await probe('commando_probe_rect', selector)).split(' ').map(Number);
    const shot = (await page.screenshot()).toString('base64');
    const [inside, outside] = await page.evaluate(async ([png, points]) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return points.map(([px, py]) => Array.from(g.getImageData(px, py, 1, 1).data.slice(0, 3)));
    }, [shot, [[Math.round(x + 6), Math.round(y + h / 2)], [Math.round(x - 6), Math.round(y + h / 2)]]]);
    const difference = inside.reduce((sum, v, i) => sum + Math.abs(v - outside[i]), 0);
    if (difference < 12)
      throw new Error(selector + ' is not drawn where it is laid out (' + x + ', ' + y + ', ' + w +
                      ' x ' + h + ' pixels): inside ' + inside + ', outside ' + outside);
  };
  const closeAdvertIfShown = async () => {
    if (await holds('active AdLayer/CloseBtn')) await tap('AdLayer/CloseBtn');
  };

  try {
    begin('the page starts the game');
    await page.goto(url + '?verbose&feed=' + encodeURIComponent(feeds.url('/feed')));
    await page.waitForFunction(() => document.body.dataset.state === 'running', null,
                               {timeout: 60000});
    const threads = await page.evaluate(() => document.body.dataset.threads);
    if (threads !== (isolated ? 'pool' : 'none'))
      throw new Error('threads: ' + threads + ' on a page ' + (isolated ? '' : 'not ') + 'isolated');
    pass();

    begin('the browser\'s web client keeps the caps and refusals of the desktop one');
    await checkWebClient(page, feeds);
    pass();

    begin('a finger closes the advert and skips the story');
    await tap('AdLayer/CloseBtn', 20);
    await waitFor('scene 1', 10);
    await tap('Canvas/SkipBtn');
    await waitFor('scene 2', 10);
    pass();

    begin('the menu shows the feed\'s promotion, its picture from the feed');
    await waitFor('active "Canvas/MainMenu/CrossPromoBanner/Picture"', 15, true);
    await waitFor('active "Canvas/Settings/CrossPromoBannerBig/Picture"', 5, true);
    const big = '"Canvas/Settings/CrossPromoBannerBig"';
    await waitFor('field ' + big + ' crosspromobannerbig.picture != ""', 10, true);
    const picture = await dumped(big + ' crosspromobannerbig.picture');
    await waitFor('field "Canvas/Settings/CrossPromoBannerBig/Picture" Image.picture == ' +
                  JSON.stringify(picture), 1);
    if (feeds.asked.filter((p) => p === '/feed').length !== 2 ||
        feeds.asked.filter((p) => p === '/pic.png').length !== 1)
      throw new Error('the feed server was asked ' + JSON.stringify(feeds.asked.slice(-8)));
    await closeAdvertIfShown();
    await page.waitForTimeout(300);
    await page.screenshot({path: path.join(outDir, 'promo.png')});
    pass();

    begin('the menu is drawn where it is laid out, at ' +
          (density === 1 ? 'one pixel' : density + ' pixels') + ' a point');
    await closeAdvertIfShown();
    await drawnInPlace('Canvas/MainMenu/PlayBtn');
    await drawnInPlace('Canvas/MainMenu/ShareBtn');
    pass();

    begin('Play and level 1 lead to the helicopter');
    await page.waitForTimeout(600);
    await closeAdvertIfShown();
    await tap('Canvas/MainMenu/PlayBtn');
    await page.waitForTimeout(600);
    await tap('Canvas/LevelSelection/Levels/Level0');  // the first tile
    await waitFor('scene CutScene', 15);
    pass();

    begin('the Jump button jumps, and the commando lands');
    await tap('Canvas/JumpBtn', 90);
    await waitFor('active Canvas/OpenParachuteBtn', 3);
    await tap('Canvas/LandedPanel/ContinueBtn', 90);
    await waitFor('scene "Loading 1"', 10, true);
    await waitFor('scene 4', 60, true);
    pass();

    begin('in the level, the stick moves while a second finger fires');
    await waitFor('active Canvas/ObjectivePanel/CloseBtn', 20, true);
    await tap('Canvas/ObjectivePanel/CloseBtn');
    await page.waitForTimeout(500);
    await page.screenshot({path: path.join(outDir, 'world.png')});
    const stick = await place('@VirtualJoystick');
    const fire = await place('Canvas/HUD/Controls/FireBtn');
    // Rounds in the pistol's clip (slot 0, the one weapon of a fresh start).
    const clip = async () => +(await dumped('@WeaponManager WeaponManager.slots.0.clip'));
    const roundsBefore = await clip();
    await touch('touchStart', 1, stick);
    await touch('touchMove', 1, {x: stick.x, y: stick.y - 25});
    await touch('touchMove', 1, {x: stick.x, y: stick.y - 100});
    await page.waitForTimeout(200);
    await touch('touchStart', 2, fire);
    await page.waitForTimeout(120);
    await page.screenshot({path: path.join(outDir, 'firing.png')});
    const moving = await holds('field @InputControl InputControl.moveY > 0.3');
    const firing = await holds('field @InputControl InputControl.fireHold == true');
    await page.waitForTimeout(300);
    await touch('touchEnd', 2, fire);
    await touch('touchEnd', 1, stick);
    if (!moving) throw new Error('the stick held forward did not move the player');
    if (!firing) throw new Error('the second finger on Fire did not hold the trigger');
    const roundsAfter = await clip();
    if (!(roundsAfter < roundsBefore))
      throw new Error('Fire pressed with the stick held shot nothing: clip ' + roundsBefore +
                      ' then ' + roundsAfter);
    pass();

    begin('a hidden tab pauses the game, and showing it resumes it');
    const pauses = () => trace.filter((t) => t.includes('"kind":"pause"'));
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    await setHidden(false);
    await page.waitForTimeout(300);
    const seen = pauses().map((t) => JSON.parse(t));
    if (!seen.some((p) => p.reason === 'background' && p.paused === true) ||
        !seen.some((p) => p.reason === 'background' && p.paused === false))
      throw new Error('no pause and resume in the trace: ' + JSON.stringify(seen));
    pass();

    begin('a lost WebGL context comes back with the level still on');
    await page.evaluate(() => {
      const ext = document.getElementById('canvas').getContext('webgl2')
                      .getExtension('WEBGL_lose_context');
      ext.loseContext();
      setTimeout(() => ext.restoreContext(), 300);
    });
    await page.waitForTimeout(1500);
    await waitFor('scene 4', 1);
    await page.screenshot({path: path.join(outDir, 'restored.png')});
    pass();

    begin('progress saved before a reload is there after it');
    await waitFor('prefs int skip == 1', 5);
    await page.waitForFunction(() => {
      const p = Module.commandoPrefs;
      return p && !p.syncing && p.saved === p.changes && p.changes > 0;
    }, null, {timeout: 10000});
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'running', null,
                               {timeout: 60000});
    await waitFor('prefs int skip == 1', 5);
    await waitFor('prefs int SelectedLevel != absent', 5);
    pass();

    begin('a feed past its 16 KiB is refused, and the menu keeps the promotion hidden');
    const refused = 'crosspromobanner: feed not usable (response larger than 16384 bytes); ' +
                    'the banner stays hidden';
    await page.goto(url + '?verbose&skip-intro&feed=' + encodeURIComponent(feeds.url('/big-feed')));
    await page.waitForFunction(() => document.body.dataset.state === 'running', null,
                               {timeout: 60000});
    await waitFor('scene 2', 10);
    for (const until = Date.now() + 10000; Date.now() < until;) {
      if (trace.some((t) => t.includes(refused))) break;
      await page.waitForTimeout(100);
    }
    if (!trace.some((t) => t.includes(refused))) throw new Error('no "' + refused + '" line');
    await waitFor('inactive "Canvas/MainMenu/CrossPromoBanner/Picture"', 1);
    await waitFor('inactive "Canvas/Settings/CrossPromoBannerBig/Picture"', 1);
    pass();
  } catch (e) {
    steps.push({name: step, ok: false});
    console.log('FAILED ' + step + ': ' + e.message);
    console.log('the trace\'s last events:\n' + trace.slice(-15).join('\n'));
    await page.screenshot({path: path.join(outDir, 'failed.png')}).catch(() => {});
  } finally {
    await browser.close();
    server.kill();
    feeds.close();
  }
  const failed = steps.filter((s) => !s.ok).length;
  console.log('browser test: ' + (steps.length - failed) + ' passed, ' + failed + ' failed');
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.log('FAILED ' + step + ': ' + e.message);
  process.exit(1);
});
