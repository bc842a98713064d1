// The settings window in the browser build at phone size by touch: sound starts on the first
// touch (the page's AudioContext runs and an effect is played), the battery saver's pacing
// (frames a second with it off and on, reported), and the save code carried from the desktop
// to the browser and from one browser page to a fresh one: a code that `curio --export` wrote
// is imported through the clipboard, exported again, and imported in a new page; a page the
// clipboard is refused to takes the code through the paste box.
// Usage: node settings_touch.mjs [--site build/web/site] [--out build/web] [--curio build/dev/curio]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Checks, arg, launch, openGame, root, serve, urlOf } from './touch.mjs';

const curio = arg('--curio', path.join(root, 'build/dev/curio'));
const server = await serve();
const url = urlOf(server);
const browser = await launch(['--autoplay-policy=user-gesture-required']);
const checks = new Checks();
const check = checks.check.bind(checks);
const scratch = mkdtempSync(path.join(os.tmpdir(), 'curio-web-saves-'));

const rows = 'ui/SettingWindow/Root/BG/View/Rows/';
const yes = 'ui/SettingWindow/Root/Confirm/Panel/btnYes';
// A museum past the tutorial, so that the gear is there from the start.
const played = [['GUIDE_INDEX', 'i:16'], ['Gold', 's:500']];

// The saved game of a desktop player, written out by the native command line.
function desktopCode() {
  const data = path.join(scratch, 'desktop');
  const script = path.join(scratch, 'desktop.qa');
  writeFileSync(script, 'store int GUIDE_INDEX 16\nstore text Gold 24680\nwait 0.2\nquit\n');
  execFileSync(curio, ['--headless', '--script', script, '--data-dir', data], { stdio: 'ignore' });
  const file = path.join(scratch, 'desktop.curio-save');
  execFileSync(curio, ['--export', file, '--data-dir', data], { stdio: 'ignore' });
  return readFileSync(file, 'utf8');
}

// The page's frames (ticks of its animation-frame loop) and drawn frames a second, over two.
async function framesASecond(game) {
  const a = await game.page.evaluate(() => [Module.frames, Module.drawnFrames || 0]);
  await game.page.waitForTimeout(2000);
  const b = await game.page.evaluate(() => [Module.frames, Module.drawnFrames || 0]);
  return { frames: (b[0] - a[0]) / 2, drawn: (b[1] - a[1]) / 2 };
}

async function openSettings(game) {
  const ok = await game.tap('ui/MainWindow/Root/btnSetting');
  await game.waitGame(0.5);
  return ok && (await game.value('windows')).includes('SettingWindow');
}

// Taps Yes on the question and waits for the page the game reloads into.
async function confirmAndReload(game) {
  const reloaded = game.page.waitForNavigation({ timeout: 30000 }).then(() => true, () => false);
  if (!(await game.tap(yes))) return false;
  if (!(await reloaded)) return false;
  await game.page.waitForFunction(() => window.Module && Module.frames > 30, null, { timeout: 90000 });
  return true;
}

const grant = (game) => game.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
const putOnClipboard = (game, text) => game.page.evaluate((t) => navigator.clipboard.writeText(t), text);

try {
  let code = '';
  try {
    code = desktopCode();
  } catch (e) {
    check('the desktop writes a save code', false, `${curio}: ${e.message}`);
  }
  check('the desktop writes a save code', code.startsWith('CURIO-SAVE-1'), `${code.length} bytes`);

  // Sound and the battery saver, on a page that was never touched.
  const a = await openGame(browser, url, { entries: played });
  await grant(a);
  await a.page.bringToFront();
  const audioState = () => a.page.evaluate(() => (Module.audioState ? Module.audioState() : 'no hook'));
  const stateAtLoad = await audioState();
  // Headless Chromium may let a page play unasked; a phone's browser holds the context until a
  // touch. Suspend it as the phone would (the page resumes it on any touch, also later ones).
  await a.page.evaluate(async () => {
    for (const k in AL.contexts) await AL.contexts[k].audioCtx.suspend();
  });
  const stateBefore = await audioState();
  const soundsBefore = Number(await a.value('sounds'));
  check('the settings open from the gear', await openSettings(a));
  await a.waitGame(0.3);
  const stateAfter = await audioState();
  const soundsAfter = Number(await a.value('sounds'));
  check('audio runs after the first touch and an effect played',
        stateBefore === 'suspended' && stateAfter === 'running' && soundsAfter > soundsBefore,
        `AudioContext ${stateAtLoad} at load, ${stateBefore} before the touch, ${stateAfter} after; ` +
        `${soundsAfter - soundsBefore} effects`);
  await a.shot('settings_touch_1_open.png');

  const off = await framesASecond(a);
  check('the battery saver is switched on', await a.tap(rows + 'Battery/btnToggle') &&
        (await a.until(async () => (await a.value('BATTERY_SAVER')) === '1')));
  await a.page.waitForTimeout(300);
  const on = await framesASecond(a);
  console.log(`frames a second: saver off ${off.frames} (${off.drawn} drawn), ` +
              `on ${on.frames} (${on.drawn} drawn)`);
  // 30 a second at most (a little slack for the second's edges); the machine may draw fewer.
  check('the battery saver paces the page at 30 frames a second', on.frames <= 33,
        `${on.frames} frames, ${off.frames} without it`);
  await a.tap(rows + 'Battery/btnToggle');

  // The desktop's code, in through the clipboard.
  await putOnClipboard(a, code);
  check('Import is tapped', await a.tap(rows + 'Code/btnImport'));
  await a.waitGame(0.3);
  await a.shot('settings_touch_2_confirm.png');
  check('the import asks, then the page reloads', await confirmAndReload(a));
  check("the desktop's game is loaded in the browser", (await a.value('Gold')) === '24680' &&
        (await a.value('gold')) === '24680', `Gold ${await a.value('Gold')}`);

  // Out again through the clipboard.
  await a.page.bringToFront();
  check('the settings open again', await openSettings(a));
  check('Export is tapped', await a.tap(rows + 'Code/btnExport'));
  await a.waitGame(0.3);
  const exported = await a.page.evaluate(() => navigator.clipboard.readText());
  check('Export puts the save code on the clipboard', exported.startsWith('CURIO-SAVE-1'),
        `${exported.length} bytes`);
  await a.shot('settings_touch_3_exported.png');
  check('the backup of the browser game before the import is listed',
        (await a.qa('target ' + rows + 'Backup0/btnRestore')) !== '');
  await a.context.close();

  // A fresh page imports it.
  const b = await openGame(browser, url, { entries: played });
  await grant(b);
  await b.page.bringToFront();
  await putOnClipboard(b, exported);
  check('a fresh page opens the settings', await openSettings(b));
  await b.tap(rows + 'Code/btnImport');
  await b.waitGame(0.3);
  check('the fresh page reloads into the exported game', await confirmAndReload(b) &&
        (await b.value('Gold')) === '24680', `Gold ${await b.value('Gold')}`);
  await b.context.close();

  // A page the clipboard is refused to: the code is pasted into the page's box.
  const c = await openGame(browser, url, { entries: played });
  check('a page without the clipboard opens the settings', await openSettings(c));
  await c.tap(rows + 'Code/btnImport');
  let boxed = false;
  try {
    await c.page.waitForSelector('#curio-clipboard-text', { timeout: 5000 });
    boxed = true;
  } catch { /* reported below */ }
  check('the paste box opens', boxed);
  if (boxed) {
    await c.shot('settings_touch_4_paste_box.png');
    await c.page.fill('#curio-clipboard-text', code);
    await c.page.click('#curio-clipboard-ok');
    await c.waitGame(0.3);
    await c.shot('settings_touch_5_pasted.png');
    check('the pasted code is imported', await confirmAndReload(c) && (await c.value('Gold')) === '24680',
          `Gold ${await c.value('Gold')}`);
  }
  checks.noErrors(c);
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(checks.failed ? 1 : 0);
