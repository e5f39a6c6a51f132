// The page in headless Chromium, played by touch as a phone would: title (sound starts on the
// first touch, music switched off) -> level map (the browser's back goes to the title) -> level 1
// -> one shot, then focus loss pauses the battle and a reload keeps the progress. Every step waits
// on the game's own state (its dump), never on wall time. Run by `scripts/web.sh test`.
// Usage: node smoke.js SITE_DIR SCREENSHOT.png
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || 'build/web');
const shot = path.resolve(process.argv[3] || 'build/web-smoke.png');
const browserPath = process.env.TVQ_CHROMIUM || '/usr/bin/chromium';
const STEP_MS = 180000;  // a generous bound per step for a loaded machine; the steps wait on state

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const file = path.join(site, decodeURIComponent(req.url.split('?')[0]) === '/' ? 'index.html' : decodeURIComponent(req.url.split('?')[0]));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

function fail(why) {
  console.error('web smoke: FAILED: ' + why);
  process.exit(1);
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--run-all-compositor-stages-before-draw', '--no-sandbox',
      '--autoplay-policy=user-gesture-required'],  // as on a phone: no sound before a touch
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  // A landscape phone: touch only, so every press below is a finger.
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    const t = m.text();
    if (m.type() === 'error' || / error: /.test(t)) problems.push(`console ${m.type()}: ${t}`);
  });
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  const cdp = await context.newCDPSession(page);

  const t0 = Date.now();
  await page.goto(url);
  const state = () => page.evaluate(() => (window.Module && Module.gameState ? Module.gameState() : null));
  async function until(what, test) {
    const end = Date.now() + STEP_MS;
    for (;;) {
      let s = null;
      try {
        s = await state();
      } catch (e) {
        // the module is still starting
      }
      if (s && test(s)) return s;
      if (problems.length) fail(`${what}: ${problems.join('; ')}`);
      if (Date.now() > end) fail(`timed out waiting for ${what}`);
      await page.waitForTimeout(100);
    }
  }
  // A button that can be touched: on the canvas, and where it was at the last look (not sliding).
  const seen = new Map();
  const button = (s, name) => {
    const b = (s.buttons || []).find((e) => e.name === name);
    if (!b) return null;
    const cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    const where = `${b.x},${b.y},${b.w},${b.h}`;
    const settled = seen.get(name) === where;
    seen.set(name, where);
    return settled && cx > 0 && cx < 1280 && cy > 0 && cy < 720 ? b : null;
  };
  const frames = (n) => page.evaluate((k) => new Promise((ok) => {
    const step = () => (k-- <= 0 ? ok() : requestAnimationFrame(step));
    step();
  }), n);
  // Canvas units (1280x720) to page pixels.
  async function pagePoint(cx, cy) {
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { x: b.left, y: b.top, w: b.width, h: b.height };
    });
    return { x: r.x + (cx * r.w) / 1280, y: r.y + (cy * r.h) / 720 };
  }
  async function touch(type, cx, cy) {
    const p = await pagePoint(cx, cy);
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
    await frames(2);
  }
  async function tap(name) {
    const s = await until(`button ${name}`, (g) => !!button(g, name));
    const b = button(s, name);
    await touch('touchStart', b.x + b.w / 2, b.y + b.h / 2);
    await touch('touchEnd', b.x + b.w / 2, b.y + b.h / 2);
  }
  // Mouse events the browser would make up from touches (a press counted twice) are counted.
  await page.evaluate(() => {
    window.tvqMouse = 0;
    for (const t of ['mousedown', 'mouseup']) document.addEventListener(t, () => window.tvqMouse++, true);
  });

  await until('the title', (s) => s.scene === 'Game' && !!button(s, 'LevelController.Button_ChooseLevels'));
  const titleMs = Date.now() - t0;
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const audioBefore = await audio();
  // Music off in the options: a stored change that a first run would not make.
  await tap('Botones.ActivateOptionScreen');
  const end = Date.now() + STEP_MS;
  while ((await audio()) !== 'running') {
    if (Date.now() > end) fail(`the sound did not start on the first touch (${await audio()})`);
    await page.waitForTimeout(50);
  }
  await tap('Options.DesactiveMusic');
  await until('music off in the store', (s) => s.store.avances && s.store.avances.musica === true);
  await tap('Botones.DesactivateOptionScreen');
  // The browser's back button on the map is a phone's back: the title again.
  await tap('LevelController.Button_ChooseLevels');
  await until('the level map', (s) => !!button(s, 'LevelController.ActivateLevelElegidoScreen:1'));
  await page.goBack();
  await until('the title after back', (s) => !(s.buttons || []).some((b) => b.name === 'LevelController.ActivateLevelElegidoScreen:1') &&
    !!button(s, 'LevelController.Button_ChooseLevels'));
  await tap('LevelController.Button_ChooseLevels');
  await tap('LevelController.ActivateLevelElegidoScreen:1');
  await tap('Botones.PlayLevels');
  await until('the battle of level 1', (s) => s.live.GameController.GAMESTART === true && s.live.GameController.level === 1);
  // A slingshot pull down and to the left, released: the hero fires up and to the right.
  await touch('touchStart', 380, 380);
  for (let i = 1; i <= 6; ++i) await touch('touchMove', 380 - 25 * i, 380 + 12 * i);
  await touch('touchEnd', 230, 452);
  await until('the shot', (s) => s.live.GameController.shoots_x_play >= 1);
  await frames(20);
  await page.screenshot({ path: shot });
  const mice = await page.evaluate(() => window.tvqMouse);
  if (mice !== 0) fail(`${mice} mouse events came with the touches (each press would count twice)`);

  // Focus loss pauses the battle, as a phone's home button would.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await until('the pause on focus loss', (s) => s.time_scale === 0);

  // The store is in IndexedDB once its copies are done: a reload finds the same progress.
  await page.waitForFunction(() => { const st = Module.storageState(); return st.copies > 0 && !st.pending; }, null, { timeout: STEP_MS });
  const before = (await state()).store;
  await page.reload();
  const after = await until('the title after a reload', (s) => s.scene === 'Game' && !!button(s, 'LevelController.Button_ChooseLevels'));
  for (const key of Object.keys(before)) {
    if (JSON.stringify(before[key]) !== JSON.stringify(after.store[key])) fail(`the stored '${key}' changed over a reload`);
  }
  if (!after.store.avances || after.store.avances.musica !== true) fail('the music setting was lost over a reload');
  if (problems.length) fail(problems.join('; '));
  console.log(`web smoke: ok; title after ${(titleMs / 1000).toFixed(1)} s, sound ${audioBefore} before the first touch, screenshot ${shot}, ` +
    `${Object.keys(before).length} stored keys kept over a reload`);
  await browser.close();
  server.close();
}

main().catch((e) => fail(e.stack || String(e)));
