// Looks at the areas and exhibition windows in the browser build at phone size with touch:
// from a store prepared after the first repair, taps the main hall, buys the first room, opens
// it, drags a tea bowl onto the first stand and closes the window, writing a screenshot at
// each step. Usage: node exhibit_touch.mjs [--site build/web/site] [--out build/web]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { writeFileSync } from 'node:fs';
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
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = await new Promise((resolve) => {
  const s = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    try {
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(await readFile(file));
    } catch { res.writeHead(404).end(); }
  });
  s.listen(0, '127.0.0.1', () => resolve(s));
});
const url = `http://127.0.0.1:${server.address().port}/`;
const chromiumPath = execFileSync('which', ['chromium']).toString().trim();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: chromiumPath, args });
let failed = 0;
const check = (name, ok, detail = '') => {
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
};
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  // The store of a player who has just repaired two tea bowls.
  await context.addInitScript(() => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    const set = (k, v) => localStorage.setItem('curio:' + k, v);
    set('GUIDE_INDEX', 'i:6');
    set('Gold', 's:480');
    set('AREA_MAP_UNLOCK_101', 'i:1');
    set('IS_UNLOCK_TeaBowl', 'i:1');
    set('LEVEL_COUNT_TeaBowl', 's:2/0/0/0/0');
  });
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
  const tap = async (target) => {
    const p = await at(target);
    if (!p) return false;
    await touch('touchStart', p);
    await game.waitForTimeout(80);
    await touch('touchEnd', p);
    return true;
  };
  const drag = async (from, to) => {
    const a = await at(from), b = await at(to);
    if (!a || !b) return false;
    await touch('touchStart', a);
    for (let i = 1; i <= 12; i++) {
      await game.waitForTimeout(40);
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / 12, y: a.y + (b.y - a.y) * i / 12 });
    }
    await game.waitForTimeout(100);
    await touch('touchEnd', b);
    return true;
  };
  const shot = async (name) => writeFileSync(path.join(out, name), await game.screenshot());
  await game.waitForTimeout(1500);
  check('the store resumes at step 6', (await qa('value guide')) === '6');
  check('the main hall is tapped', await tap('World/ShowRoom/BG'));
  await game.waitForTimeout(1500);
  await shot('exhibit_touch_1_areas.png');
  check('the areas window opens at step 7', (await qa('value windows')).includes('ShowMainWindow') &&
        (await qa('value guide')) === '7');
  check('the first room is bought', await tap('ui/ShowMainWindow/Root/AreaRoot/Content/*/btnUpgrade'));
  await game.waitForTimeout(2000);
  check('step 8', (await qa('value guide')) === '8');
  check('the first room is tapped', await tap('World/ShowRoom/RoomRoot/Room1/Floor'));
  await game.waitForTimeout(2000);
  await shot('exhibit_touch_2_room.png');
  check('the exhibition window opens at step 9', (await qa('value windows')).includes('ShowRoomWindow') &&
        (await qa('value guide')) === '9');
  check('a tea bowl is dragged onto the first stand',
        await drag('ui/ShowRoomWindow/Root/Show/BegRoot/*/page/0/0', 'ui/ShowRoomWindow/Root/Show/ShowRoot/*'));
  await game.waitForTimeout(800);
  await shot('exhibit_touch_3_shown.png');
  check('it is on show at step 11', (await qa('value ITEM_SHOWING_LEVEL_TeaBowl')) === '1' &&
        (await qa('value guide')) === '11', `level ${await qa('value ITEM_SHOWING_LEVEL_TeaBowl')}`);
  await drag('ui/ShowRoomWindow/Root/Show/BegRoot/*/page/0/0', 'ui/ShowRoomWindow/Root/Show/ShowRoot/*');
  await game.waitForTimeout(800);
  check('the second merges onto it', (await qa('value ITEM_SHOWING_LEVEL_TeaBowl')) === '2');
  check('the window is closed', await tap('ui/ShowRoomWindow/Root/btnClose'));
  await game.waitForTimeout(1500);
  await shot('exhibit_touch_4_closed.png');
  check('step 12', (await qa('value guide')) === '12');
  const errors = logs.filter((l) => l.startsWith('pageerror') || l.includes('[error]'));
  check('no errors in the game', errors.length === 0, errors.slice(0, 3).join(' | '));
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
