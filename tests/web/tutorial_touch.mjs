// Plays the whole tutorial in the browser build at a phone's size by touch: the scenario
// tests/app/scenarios/whole_tutorial.qa up to its free play (the same script ./test plays
// headless), every tap and drag a real touch event at the place the page's QA hook names, every
// expectation checked through that hook (polled a few seconds, since the page runs on real
// time), with screenshots at the steps that matter.
// Usage: node tutorial_touch.mjs [--site build/web/site] [--out build/web] [--script FILE]
//        [--size WxH] (default 390x844, a phone held upright; 844x390 is one on its side)
//        [--dpr N] (device pixels per CSS pixel, default 2; 3 as on many phones is slower to draw)
//        [--turn] (at every expect-tappable line the phone is turned on its side and back, and the
//        target must be tappable both ways, as the page lays itself out again)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { arg, launch, openGame, root, serve, storeLines, urlOf } from './touch.mjs';

const script = arg('--script', path.join(root, 'tests/app/scenarios/whole_tutorial.qa'));
const server = await serve();
const browser = await launch();

const sizeAt = process.argv.indexOf('--size');
const size = sizeAt > 0 ? process.argv[sizeAt + 1] : '390x844';
const [W, H] = size.split('x').map(Number);
const dprAt = process.argv.indexOf('--dpr');
const dpr = dprAt > 0 ? Number(process.argv[dprAt + 1]) : 2;
const turn = process.argv.includes('--turn');
// Screenshots of another shape than the default carry it in their names.
const named = (file) => (size === '390x844' ? file : file.replace('.png', `_${size}.png`));
// The scenario's pixels are those of the 450 x 800 window it was written for.
const scaleX = W / 450, scaleY = H / 800;
// Screenshots after these lines (a part of the line's text).
const shots = [['expect-tappable World/Map/LevelPoint/*/*/Canvas/btnUnlock', 'tutorial_touch_map.png'],
               ['expect-tappable World/WareHouse/BoxRoot/*', 'tutorial_touch_warehouse.png'],
               ['expect guide == 5', 'tutorial_touch_repair.png'],
               ['expect guide == 12', 'tutorial_touch_step12.png'],
               ['expect windows has LineWindow', 'tutorial_touch_line.png'],
               ['expect windows has SellWindow', 'tutorial_touch_sell.png'],
               ['tap World/ShopView/Canvas/Price/btnAdd', 'tutorial_touch_counter.png'],
               ['expect-log analytics: AddSell:', 'tutorial_touch_listed.png'],
               ['expect windows lacks SellWindow', 'tutorial_touch_done.png']];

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

let failed = 0, passed = 0;
const fail = (n, line, why) => { failed++; console.log(`FAIL line ${n}: ${line} (${why})`); };
try {
  const lines = readFileSync(script, 'utf8').split('\n').map((l) => l.trim());
  // Seeded as the headless run is, so the same junk lies in the same spots.
  const game = await openGame(browser, urlOf(server) + '?seed=1', { width: W, height: H, scale: dpr, entries: storeLines(lines) });
  // "N%" is that share of the screen; other pixels are the 450 x 800 window's.
  const coord = (v, size, scale) => (v.endsWith('%') ? (Number(v.slice(0, -1)) / 100) * size : Number(v) * scale);
  const scaled = (x, y) => game.pixel(coord(x, W, scaleX), coord(y, H, scaleY));
  // The height the game holds a repair piece above the finger (RepairDrag::LiftPixels).
  const lift = Math.min((110 * W) / 750, 0.1 * H);

  for (let n = 1; n <= lines.length; n++) {
    const line = lines[n - 1];
    // Free play pans to fixed pixels of the 450 x 800 window; the way-back test covers it.
    if (line.startsWith('# Free play')) break;
    if (!line || line.startsWith('#') || line.startsWith('store ')) continue;
    const w = line.split(/\s+/);
    if (w[0] === 'tap') {
      if (!(await game.tap(w[1]))) { fail(n, line, 'not on screen'); break; }
    } else if (w[0] === 'tapxy') {
      await game.tapAt(scaled(w[1], w[2]));
    } else if (w[0] === 'drag') {
      const a = await game.at(w[1]), b = await game.at(w[2]);
      if (!a || !b) { fail(n, line, 'not on screen'); break; }
      if (w.length > 5) { b.x += Number(w[4]) * scaleX; b.y += w[5] === 'lift' ? lift : Number(w[5]) * scaleY; }
      await game.dragPts(a, b, w[3] ? Number(w[3]) : 0.5);
    } else if (w[0] === 'dragxy') {
      await game.dragPts(scaled(w[1], w[2]), scaled(w[3], w[4]), w[5] ? Number(w[5]) : 0.5);
    } else if (w[0] === 'wait') {
      await game.waitGame(Number(w[1]));
    } else if (w[0] === 'expect') {
      const want = w.slice(3).join(' ');
      let v = '';
      const ok = await game.until(async () => compare((v = await game.value(w[1])), w[2], want));
      if (ok) passed++; else { fail(n, line, `it is ${v}`); break; }
    } else if (w[0] === 'expect-log') {
      const text = line.slice('expect-log'.length).trim();
      if (await game.until(async () => game.logged(text), 4000)) passed++;
      else { fail(n, line, 'not logged'); break; }
    } else if (w[0] === 'expect-tappable') {
      // The page's own layout, as a finger meets it; turned on its side and back when asked.
      const sizes = turn ? [[H, W], [W, H]] : [[W, H]];
      let ok = true;
      for (const [vw, vh] of sizes) {
        if (turn) {
          await game.page.setViewportSize({ width: vw, height: vh });
          await game.waitGame(0.3);
          game.frame = await game.page.locator('#canvas').boundingBox();
        }
        if (turn && vw === H) await game.shot(`tutorial_touch_turned_${String(n).padStart(3, '0')}.png`);
        const why = await game.qa('tappable ' + w[1]);
        if (why !== 'ok') { ok = false; fail(n, line, `at ${vw} x ${vh}: ${why}`); break; }
      }
      if (!ok) break;
      passed++;
    } else if (['expect-near', 'expect-visible', 'expect-hidden', 'screenshot', 'frames',
                'step'].includes(w[0])) {
      // Pointer placement and sight are checked headless; screenshots are taken below.
    } else {
      fail(n, line, 'not a command this driver plays');
      break;
    }
    for (const [text, file] of shots)
      if (line.startsWith(text)) await game.shot(named(file));
  }
  const errors = game.errors();
  if (errors.length) fail(0, 'no errors in the game', errors.slice(0, 3).join(' | ')); else passed++;
  console.log(`tutorial by touch at ${W} x ${H}: guide ${await game.value('guide')}, mode ${await game.value('mode')}`);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
