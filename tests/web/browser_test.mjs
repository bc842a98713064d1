// Loads the web build in Debian's Chromium (playwright-core, never a downloaded browser): frames
// render, the demo's button reacts to a click, the game drives to the map and buys the first
// search (with a hide and a show of the tab before and a hide and a reload after: the second
// hide's state and time stamp are what the reload finds), and screenshots land in the build
// folder.
// Usage: node browser_test.mjs [--site build/web/site] [--out build/web]
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { launch, out, serve, site, urlOf } from './touch.mjs';

// Colour statistics of a PNG, decoded by the page itself.
async function pngStats(page, png, box) {
  return page.evaluate(async ({ b64, box }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const r = box || { x: 0, y: 0, w: img.width, h: img.height };
    const d = g.getImageData(r.x, r.y, r.w, r.h).data;
    const colours = new Set();
    let sum = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      sum[0] += d[i]; sum[1] += d[i + 1]; sum[2] += d[i + 2];
    }
    const n = d.length / 4;
    return { distinct: colours.size, mean: sum.map((s) => s / n) };
  }, { b64: png.toString('base64'), box });
}

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) { passed++; console.log(`ok   ${name}${detail ? ' (' + detail + ')' : ''}`); }
  else { failed++; console.log(`FAIL ${name}${detail ? ' (' + detail + ')' : ''}`); }
}

const server = await serve(site);
const url = urlOf(server);
const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 450, height: 800 }, deviceScaleFactor: 1 });
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));

  await page.goto(url + '?demo');
  let frames = 0;
  try {
    await page.waitForFunction(() => window.Module && Module.frames > 10, null, { timeout: 60000 });
    frames = await page.evaluate(() => Module.frames);
  } catch { /* reported below */ }
  check('frames render', frames > 10, `${frames} frames`);
  const firstFrame = await page.evaluate(() => (window.Module && Module.firstFrameMs) || 0);
  console.log(`navigation to first frame: ${Math.round(firstFrame)} ms`);

  const canvas = page.locator('#canvas');
  const box = await canvas.boundingBox();
  const before = await page.screenshot();
  const stats = await pngStats(page, before);
  check('canvas is not blank', stats.distinct > 20, `${stats.distinct} colours`);

  // The demo's button sits at the bottom centre; the centre piece changes colour on a click.
  const centre = { x: Math.round(box.x + box.width / 2) - 20, y: Math.round(box.y + box.height * 0.53) - 20, w: 40, h: 40 };
  const centreBefore = await pngStats(page, before, centre);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height - 0.1 * box.width);
  let clicked = false;
  try {
    await page.waitForFunction(() => window.Module && Module.demoClicks > 0, null, { timeout: 5000 });
    clicked = true;
  } catch { /* reported below */ }
  check('button click reaches the game', clicked && logs.some((l) => l.includes('Demo: button clicked 1')));
  await page.waitForTimeout(300);
  const after = await page.screenshot();
  const centreAfter = await pngStats(page, after, centre);
  const moved = centreBefore.mean.reduce((s, v, i) => s + Math.abs(v - centreAfter.mean[i]), 0);
  check('the click changes the picture', moved > 30, `mean colour moved by ${moved.toFixed(1)}`);
  const shot = path.join(out, 'browser_test.png');
  writeFileSync(shot, after);
  console.log(`screenshot: ${shot}`);
  // A lost WebGL context comes back and the page draws again.
  const framesBefore = await page.evaluate(() => {
    const ext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    ext.loseContext();
    setTimeout(() => ext.restoreContext(), 200);
    return Module.frames;
  });
  await page.waitForTimeout(800);
  const framesAfter = await page.evaluate(() => Module.frames);
  const restoredShot = await pngStats(page, await page.screenshot());
  check('a lost WebGL context is restored',
        logs.some((l) => l.includes('WebGL context was restored')) && framesAfter > framesBefore &&
        restoredShot.distinct > 20, `${restoredShot.distinct} colours after`);

  // Leaving the page runs the quit hook (the demo logs it).
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await page.waitForTimeout(100);
  check('pagehide runs the quit hook', logs.some((l) => l.includes('Demo: quit after 1 clicks')));
  const errors = logs.filter((l) => (l.startsWith('pageerror') || l.includes('[error]')) &&
                                    !l.includes('context was lost'));
  check('no errors in the console', errors.length === 0, errors.slice(0, 3).join(' | '));

  // The game itself: a fresh player drives to the map and buys the first search.
  const game = await browser.newPage({ viewport: { width: 450, height: 800 }, deviceScaleFactor: 1 });
  const gameLogs = [];
  game.on('console', (m) => gameLogs.push(m.text()));
  game.on('pageerror', (e) => gameLogs.push('pageerror: ' + e.message));
  await game.goto(url);
  const qa = (command) => game.evaluate((c) => Module.ccall('curio_qa', 'string', ['string'], [c]), command);
  const waitFor = async (key, want, ms) => {
    const end = Date.now() + ms;
    let v = '';
    while (Date.now() < end) {
      v = await qa('value ' + key);
      if (v === want) return v;
      await game.waitForTimeout(100);
    }
    return v;
  };
  const tap = async (target) => {
    const at = await qa('target ' + target);
    if (!at) return false;
    const [x, y] = at.split(' ').map(Number);
    const frame = await game.locator('#canvas').boundingBox();
    await game.mouse.move(frame.x + x, frame.y + y);
    await game.mouse.down();
    await game.waitForTimeout(80);
    await game.mouse.up();
    return true;
  };
  let started = false;
  try {
    await game.waitForFunction(() => window.Module && Module.frames > 30, null, { timeout: 60000 });
    started = true;
  } catch { /* reported below */ }
  check('the game starts in the museum', started && (await qa('value mode')) === 'Show' &&
        (await qa('value gold')) === '500', `gold ${started ? await qa('value gold') : '?'}`);
  // The tab hides and shows as a phone's does; every hide stamps the time and saves.
  const setHidden = (hidden) => game.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const stored = (key) => game.evaluate((k) => (localStorage.getItem('curio:' + k) || '').replace(/^s:/, ''), key);
  await setHidden(true);
  const firstStamp = Number(await stored('OfflineDate'));
  await game.waitForTimeout(1200);
  await setHidden(false);
  await game.waitForTimeout(300);
  check('a shown tab counts the time hidden', gameLogs.filter((l) => l.includes('OffTime :')).length === 2,
        gameLogs.filter((l) => l.includes('OffTime :')).join(' | '));
  check('the car button is tapped', await tap('World/Car/Canvas/btnGO'));
  const mode = await waitFor('mode', 'Map', 10000);
  check('the car drives to the map', mode === 'Map' && (await qa('value guide')) === '1', `mode ${mode}`);
  await game.waitForTimeout(1500);  // the black cover fades out
  check('the first square is unlocked', await tap('World/Map/LevelPoint/*/*/Canvas/btnUnlock'));
  await game.waitForTimeout(500);
  // The buy is tapped and the tab hides in the same task, before another animation frame: the
  // hide hands the tap to the game, and the save holds the search it paid for.
  const buyAt = await qa('target World/Map/LevelPoint/*/*/Canvas/btnBuy');
  check('the first square\'s buy button is there', !!buyAt);
  const [buyX, buyY] = (buyAt || '0 0').split(' ').map(Number);
  const goldAtHide = await game.evaluate(([x, y]) => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    const at = { clientX: r.left + x, clientY: r.top + y, button: 0, bubbles: true };
    c.dispatchEvent(new MouseEvent('mousedown', at));
    window.dispatchEvent(new MouseEvent('mouseup', at));
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return (localStorage.getItem('curio:Gold') || '').replace(/^s:/, '');
  }, [buyX, buyY]);
  check('a tap the tab hides right after is saved', goldAtHide === '450', `gold saved ${goldAtHide}`);
  await setHidden(false);
  const search = await waitFor('mode', 'Search', 10000);
  check('buying a search opens the warehouse', search === 'Search' && (await qa('value gold')) === '450',
        `mode ${search}, gold ${await qa('value gold')}`);
  await game.waitForTimeout(1500);
  const gameShot = path.join(out, 'browser_game.png');
  writeFileSync(gameShot, await game.screenshot());
  console.log(`screenshot: ${gameShot}`);

  // The second hide: its state and stamp are saved, and a reload starts from them.
  await setHidden(true);
  const secondStamp = Number(await stored('OfflineDate'));
  check('the second hide stamps the time again', secondStamp >= firstStamp + 3 &&
        Number(await stored('BoostLastTime_Boost_x2')) === secondStamp && (await stored('Gold')) === '450',
        `stamps ${firstStamp} then ${secondStamp}`);
  const logsBefore = gameLogs.length;
  await game.reload();
  let back = false;
  try {
    await game.waitForFunction(() => window.Module && Module.frames > 30, null, { timeout: 60000 });
    back = true;
  } catch { /* reported below */ }
  const away = gameLogs.slice(logsBefore).map((l) => /OffTime :(-?\d+)/.exec(l)).find((m) => m);
  const sinceHide = Math.floor(Date.now() / 1000) - secondStamp;
  check('a reload finds the second hide\'s state and counts from its stamp',
        back && (await qa('value gold')) === '450' && (await qa('value mode')) === 'Show' && away &&
        Number(away[1]) >= 0 && Number(away[1]) <= sinceHide + 1,
        `gold ${back ? await qa('value gold') : '?'}, away ${away ? away[1] : '?'} s, ${sinceHide} s since the hide`);
  const gameErrors = gameLogs.filter((l) => l.startsWith('pageerror') || l.includes('[error]'));
  check('no errors in the game', gameErrors.length === 0, gameErrors.slice(0, 3).join(' | '));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
