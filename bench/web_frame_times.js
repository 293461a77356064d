// Frame times of a level fight in the browser build: headless Chromium (WebGL2 on SwiftShader),
// 1280 x 720, against scripts/run-web.sh's server. The page starts in the level (?level=N), a
// finger closes the objective panel, and after a settling time the frames of the next SECONDS
// are measured: the intervals between the browser's frame callbacks (what a player sees, capped
// at the display's 60 a second) and the game's own work per frame (step and drawing). Prints
// median, 99th percentile and worst of both, and the frames a second.
//
// node bench/web_frame_times.js [--level N] [--seconds S] [--no-isolation]
'use strict';
const {spawn, execFileSync} = require('child_process');
const path = require('path');
const {chromium} = require(path.join(__dirname, '..', 'web', 'tests', 'node_modules',
                                     'playwright-core'));

const root = path.resolve(__dirname, '..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
};
const level = +arg('--level', 1);
const seconds = +arg('--seconds', 20);
const isolated = !process.argv.includes('--no-isolation');

const stats = (values) => {
  const v = values.slice().sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return {n: v.length, median: at(0.5), p99: at(0.99), worst: v[v.length - 1]};
};

async function main() {
  const chromiumPath = process.env.COMMANDO_CHROMIUM ||
                       execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const server = spawn(path.join(root, 'scripts', 'run-web.sh'),
                       ['0'].concat(isolated ? [] : ['--no-isolation']),
                       {cwd: root, stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve(m[0]);
    });
  });
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const context = await browser.newContext(
        {viewport: {width: 1280, height: 720}, hasTouch: true, deviceScaleFactor: 1});
    const page = await context.newPage();
    await page.goto(url + '?level=' + level + '&seed=1');
    await page.waitForFunction(() => document.body.dataset.state === 'running', null,
                               {timeout: 60000});
    const probe = (fn, a) => page.evaluate(([f, x]) => Module.ccall(f, 'string', ['string'], [x]),
                                           [fn, a]);
    const until = Date.now() + 30000;
    while (await probe('commando_probe_check', 'active Canvas/ObjectivePanel/CloseBtn') !== '') {
      if (Date.now() > until) throw new Error('the level did not start');
      await page.waitForTimeout(100);
    }
    const [x, y, w, h] = (await probe('commando_probe_rect', 'Canvas/ObjectivePanel/CloseBtn'))
                             .split(' ').map(Number);
    const cdp = await context.newCDPSession(page);
    const at = [{x: x + w / 2, y: y + h / 2, id: 1}];
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at});
    await page.waitForTimeout(80);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitForTimeout(3000);  // the soldiers notice the player and come
    await probe('commando_probe_frame_times', '');
    const intervals = await page.evaluate((s) => new Promise((resolve) => {
      const out = [];
      let last = 0;
      const end = performance.now() + s * 1000;
      const tick = (t) => {
        if (last) out.push(t - last);
        last = t;
        if (t < end) requestAnimationFrame(tick);
        else resolve(out);
      };
      requestAnimationFrame(tick);
    }), seconds);
    const work = (await probe('commando_probe_frame_times', '')).trim().split(' ').map(Number);
    const a = stats(intervals), b = stats(work);
    const f = (v) => v.toFixed(1);
    console.log(`level ${level}, 1280x720, SwiftShader, ${isolated ? 'worker pool' : 'one thread'}:`);
    console.log(`  frame interval: median ${f(a.median)} ms, p99 ${f(a.p99)} ms, worst ` +
                `${f(a.worst)} ms, ${f(1000 * a.n / intervals.reduce((s, v) => s + v, 0))} fps`);
    console.log(`  game work a frame: median ${f(b.median)} ms, p99 ${f(b.p99)} ms, worst ` +
                `${f(b.worst)} ms (${b.n} frames)`);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error('web_frame_times: ' + e.message);
  process.exit(1);
});
