// Shared parts of the browser drivers: the command line, a loopback server for the site, Debian's
// Chromium, and a game page at a phone's size played by real touch events at the places the
// page's QA hook names.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// The value after NAME on the command line as an absolute path, or FALLBACK.
export function arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
}

export const site = arg('--site', path.join(root, 'build/web/site'));
export const out = arg('--out', path.join(root, 'build/web'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// A static server on the loopback only, on a free port; nothing outside DIR is served.
export function serve(dir = site) {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export const urlOf = (server) => `http://127.0.0.1:${server.address().port}/`;

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian package "chromium")');
}

// WebGL2 through SwiftShader, so the page renders without a GPU.
export function launch(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

// A saved value as the page's localStorage holds it: 'i:6', 'f:0.5', 's:480'.
export const stored = (type, value) =>
  (type === 'int' ? 'i:' : type === 'float' ? 'f:' : 's:') + value;

// The `store TYPE KEY VALUE` lines of a QA script as [key, stored value] pairs.
export const storeLines = (lines) => lines.filter((l) => l.startsWith('store ')).map((l) => {
  const [, type, key, ...rest] = l.split(/\s+/);
  return [key, stored(type, rest.join(' '))];
});

// A phone-sized touch page of the game at URL, its store seeded once per tab with ENTRIES
// ([key, stored value] pairs), ready once the game has drawn some frames.
export async function openGame(browser, url, { width = 390, height = 844, scale = 2, entries = [] } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: true, isMobile: true });
  await context.addInitScript((list) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [k, v] of list) localStorage.setItem('curio:' + k, v);
  }, entries);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.frames > 30, null, { timeout: 90000 });
  const cdp = await context.newCDPSession(page);
  const frame = await page.locator('#canvas').boundingBox();
  return new Game(context, page, logs, cdp, frame);
}

export class Game {
  constructor(context, page, logs, cdp, frame) {
    Object.assign(this, { context, page, logs, cdp, frame });
  }

  qa(command) {
    return this.page.evaluate((x) => Module.ccall('curio_qa', 'string', ['string'], [x]), command);
  }

  value(key) { return this.qa('value ' + key); }

  // The page point of a target's centre, or null when it is not on screen.
  async at(target) {
    const p = await this.qa('target ' + target);
    if (!p) return null;
    const [x, y] = p.split(' ').map(Number);
    return { x: this.frame.x + x, y: this.frame.y + y };
  }

  // A canvas pixel as a page point.
  pixel(x, y) { return { x: this.frame.x + x, y: this.frame.y + y }; }

  touch(type, p) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }] });
  }

  async tapAt(p) {
    await this.touch('touchStart', p);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', p);
  }

  async dragPts(a, b, seconds = 0.5) {
    const steps = Math.max(6, Math.round(seconds * 30));
    await this.touch('touchStart', a);
    for (let i = 1; i <= steps; i++) {
      await this.page.waitForTimeout((seconds * 1000) / steps);
      await this.touch('touchMove', { x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps });
    }
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', b);
  }

  // Taps a target; false when it is not on screen.
  async tap(target) {
    const p = await this.at(target);
    if (!p) return false;
    await this.tapAt(p);
    return true;
  }

  // Drags from one target to another; false when either is not on screen.
  async drag(from, to, seconds = 0.5) {
    const a = await this.at(from), b = await this.at(to);
    if (!a || !b) return false;
    await this.dragPts(a, b, seconds);
    return true;
  }

  // The page runs on real time and a slow frame advances the game by less than it lasts: waits
  // by the game's own clock (as a headless run does), at most a generous real-time bound.
  async waitGame(seconds) {
    const t0 = Number(await this.value('time'));
    const end = Date.now() + seconds * 1000 * 8 + 5000;
    while (Number(await this.value('time')) < t0 + seconds && Date.now() < end)
      await this.page.waitForTimeout(15);
  }

  // Polls TEST (async) until it holds or MS have passed; its last result.
  async until(test, ms = 6000) {
    const end = Date.now() + ms;
    for (;;) {
      const ok = await test();
      if (ok || Date.now() > end) return ok;
      await this.page.waitForTimeout(100);
    }
  }

  logged(text) { return this.logs.some((l) => l.includes(text)); }

  errors() { return this.logs.filter((l) => l.startsWith('pageerror') || l.includes('[error]')); }

  async shot(name) { writeFileSync(path.join(out, name), await this.page.screenshot()); }
}

// Prints a check's outcome and counts it.
export class Checks {
  passed = 0;
  failed = 0;

  check(name, ok, detail = '') {
    if (ok) this.passed++; else this.failed++;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
    return ok;
  }

  // The game logged no error and the page threw none.
  noErrors(game) {
    const errors = game.errors();
    return this.check('no errors in the game', errors.length === 0, errors.slice(0, 3).join(' | '));
  }
}
