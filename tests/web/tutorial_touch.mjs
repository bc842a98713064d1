// Plays the whole tutorial in the browser build at a phone's size by touch: the scenario
// tests/app/scenarios/whole_tutorial.qa up to its free play (the same script ./test plays
// headless), every tap and
// drag a real touch event at the place the page's QA hook names, every expectation checked
// through that hook (polled a few seconds, since the page runs on real time), with screenshots
// at the steps that matter. Usage: node tutorial_touch.mjs [--site build/web/site] [--out build/web]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
};
const site = arg('--site', path.join(root, 'build/web/site'));
const out = arg('--out', path.join(root, 'build/web'));
const script = arg('--script', path.join(root, 'tests/app/scenarios/whole_tutorial.qa'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = await new Promise((resolve) => {
  const s = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  s.listen(0, '127.0.0.1', () => resolve(s));
});
const url = `http://127.0.0.1:${server.address().port}/`;
const chromiumPath = execFileSync('which', ['chromium']).toString().trim();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: chromiumPath, args });

// The scenario's pixels are those of the 450 x 800 window it was written for.
const W = 390, H = 844;
const scaleX = W / 450, scaleY = H / 800;
// Screenshots after these lines (a part of the line's text).
const shots = [['expect guide == 12', 'tutorial_touch_step12.png'],
               ['expect windows has LineWindow', 'tutorial_touch_line.png'],
               ['expect windows has SellWindow', 'tutorial_touch_sell.png'],
               ['tap World/ShopView/Canvas/Price/btnAdd', 'tutorial_touch_counter.png'],
               ['expect-log analytics: AddSell:', 'tutorial_touch_listed.png'],
               ['expect windows lacks SellWindow', 'tutorial_touch_done.png']];

let failed = 0, passed = 0;
try {
  const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const lines = readFileSync(script, 'utf8').split('\n').map((l) => l.trim());
  const presets = lines.filter((l) => l.startsWith('store '));
  await context.addInitScript((list) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const l of list) {
      const [, type, key, ...rest] = l.split(/\s+/);
      localStorage.setItem('curio:' + key, (type === 'int' ? 'i:' : type === 'float' ? 'f:' : 's:') + rest.join(' '));
    }
  }, presets);
  const game = await context.newPage();
  const logs = [];
  game.on('console', (m) => logs.push(m.text()));
  game.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  await game.goto(url);
  await game.waitForFunction(() => window.Module && Module.frames > 30, null, { timeout: 90000 });
  const qa = (c) => game.evaluate((x) => Module.ccall('curio_qa', 'string', ['string'], [x]), c);
  const cdp = await context.newCDPSession(game);
  const frame = await game.locator('#canvas').boundingBox();
  const at = async (target) => {
    const p = await qa('target ' + target);
    if (!p) return null;
    const [x, y] = p.split(' ').map(Number);
    return { x: frame.x + x, y: frame.y + y };
  };
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }] });
  const tapAt = async (p) => {
    await touch('touchStart', p);
    await game.waitForTimeout(60);
    await touch('touchEnd', p);
  };
  const dragPts = async (a, b, seconds) => {
    const steps = Math.max(6, Math.round(seconds * 30));
    await touch('touchStart', a);
    for (let i = 1; i <= steps; i++) {
      await game.waitForTimeout((seconds * 1000) / steps);
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps });
    }
    await game.waitForTimeout(60);
    await touch('touchEnd', b);
  };
  const compare = (actual, op, want) => {
    const a = Number(actual), w = Number(want);
    const num = actual !== '' && want !== '' && !Number.isNaN(a) && !Number.isNaN(w);
    const items = actual.split(',');
    switch (op) {
      case '==': return num ? a === w : actual === want;
      case '!=': return num ? a !== w : actual !== want;
      case '<': return num && a < w;
      case '<=': return num && a <= w;
      case '>': return num && a > w;
      case '>=': return num && a >= w;
      case 'has': return items.includes(want);
      case 'lacks': return !items.includes(want);
    }
    return false;
  };
  const fail = (n, line, why) => { failed++; console.log(`FAIL line ${n}: ${line} (${why})`); };

  for (let n = 1; n <= lines.length; n++) {
    const line = lines[n - 1];
    // Free play pans to fixed pixels of the 450 x 800 window; the way-back test covers it.
    if (line.startsWith('# Free play')) break;
    if (!line || line.startsWith('#') || line.startsWith('store ')) continue;
    const w = line.split(/\s+/);
    if (w[0] === 'tap') {
      const p = await at(w[1]);
      if (!p) { fail(n, line, 'not on screen'); break; }
      await tapAt(p);
    } else if (w[0] === 'tapxy') {
      await tapAt({ x: frame.x + Number(w[1]) * scaleX, y: frame.y + Number(w[2]) * scaleY });
    } else if (w[0] === 'drag') {
      const a = await at(w[1]), b = await at(w[2]);
      if (!a || !b) { fail(n, line, 'not on screen'); break; }
      if (w.length > 5) { b.x += Number(w[4]) * scaleX; b.y += Number(w[5]) * scaleY; }
      await dragPts(a, b, w[3] ? Number(w[3]) : 0.5);
    } else if (w[0] === 'dragxy') {
      await dragPts({ x: frame.x + Number(w[1]) * scaleX, y: frame.y + Number(w[2]) * scaleY },
                    { x: frame.x + Number(w[3]) * scaleX, y: frame.y + Number(w[4]) * scaleY },
                    w[5] ? Number(w[5]) : 0.5);
    } else if (w[0] === 'wait') {
      // The page runs on real time, and a slow frame advances the game by less than it lasts:
      // wait by the game's own clock, as the headless run does.
      const t0 = Number(await qa('value time'));
      const end = Date.now() + Number(w[1]) * 1000 * 8 + 5000;
      while (Number(await qa('value time')) < t0 + Number(w[1]) && Date.now() < end) await game.waitForTimeout(15);
    } else if (w[0] === 'expect') {
      const want = w.slice(3).join(' ');
      let v = '';
      const end = Date.now() + 6000;
      for (;;) {
        v = await qa('value ' + w[1]);
        if (compare(v, w[2], want) || Date.now() > end) break;
        await game.waitForTimeout(100);
      }
      if (compare(v, w[2], want)) passed++; else { fail(n, line, `it is ${v}`); break; }
    } else if (w[0] === 'expect-log') {
      const text = line.slice('expect-log'.length).trim();
      const end = Date.now() + 4000;
      while (!logs.some((l) => l.includes(text)) && Date.now() < end) await game.waitForTimeout(100);
      if (logs.some((l) => l.includes(text))) passed++; else { fail(n, line, 'not logged'); break; }
    } else if (w[0] === 'expect-near' || w[0] === 'screenshot' || w[0] === 'frames' || w[0] === 'step') {
      // Pointer placement is checked headless; screenshots are taken below.
    } else {
      fail(n, line, 'not a command this driver plays');
      break;
    }
    for (const [text, file] of shots)
      if (line.startsWith(text)) writeFileSync(path.join(out, file), await game.screenshot());
  }
  const errors = logs.filter((l) => l.startsWith('pageerror') || l.includes('[error]'));
  if (errors.length) fail(0, 'no errors in the game', errors.slice(0, 3).join(' | ')); else passed++;
  console.log(`tutorial by touch at ${W} x ${H}: guide ${await qa('value guide')}, mode ${await qa('value mode')}`);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
