// Tap instead of drag in the browser build at phone size by touch, from the store of the
// tap-tap scenario (tests/app/scenarios/tap_tap_tutorial.qa): the first repair by a tap on
// each piece and one on its place, the first room, a tea bowl put on show and the second
// merged onto it by two taps each, a screenshot of a picked piece and of a picked copy.
// Usage: node tap_tap_touch.mjs [--site build/web/site] [--out build/web]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { Checks, launch, openGame, root, serve, storeLines, urlOf } from './touch.mjs';

const lines = readFileSync(path.join(root, 'tests/app/scenarios/tap_tap_tutorial.qa'), 'utf8').split('\n');
const server = await serve();
const browser = await launch();
const checks = new Checks();
const check = checks.check.bind(checks);
try {
  const game = await openGame(browser, urlOf(server), { entries: storeLines(lines) });
  const value = (key) => game.value(key);
  const entry = (n) => `ui/RepairWindow/Root/RepairItemRoot/*/Root/TeaBowl/TeaBowl${n}`;
  const place = (n) => `World/RepairView/Dark/TeaBowl/TeaBowl${n}`;
  const bag = 'ui/ShowRoomWindow/Root/Show/BegRoot/*/page/0/0';
  const stand = 'ui/ShowRoomWindow/Root/Show/ShowRoot/*';
  await game.waitGame(1.5);
  check('the store resumes at step 4 with tap instead of drag', (await value('guide')) === '4' &&
        (await value('TAP_TAP')) === '1');
  check('the repair table is tapped', await game.tap('World/RepairRoom/TableRoot/*'));
  await game.waitGame(1.5);
  check('the repair opens at step 5', (await value('mode')) === 'Repair' && (await value('guide')) === '5');
  for (const n of [1, 2]) {
    check(`piece ${n} is tapped`, await game.tap(entry(n)));
    await game.waitGame(0.4);
    if (n === 1) await game.shot('tap_tap_touch_1_piece.png');
    check(`its place is tapped`, await game.tap(place(n)));
    await game.waitGame(0.4);
  }
  await game.waitGame(3.5);
  check('the tea bowl is repaired (step 6)', (await value('LEVEL_COUNT_TeaBowl')) === '2/0/0/0/0' &&
        (await value('guide')) === '6', `${await value('LEVEL_COUNT_TeaBowl')} at ${await value('guide')}`);
  await game.waitGame(1.8);
  check('the main hall is tapped', await game.tap('World/ShowRoom/BG'));
  await game.waitGame(1);
  check('the first room is bought', await game.tap('ui/ShowMainWindow/Root/AreaRoot/Content/*/btnUpgrade'));
  await game.waitGame(1.5);
  check('the first room is tapped', await game.tap('World/ShowRoom/RoomRoot/Room1/Floor'));
  await game.waitGame(1.5);
  check('the exhibition window opens at step 9', (await value('guide')) === '9');
  check('a tea bowl is tapped', await game.tap(bag));
  await game.waitGame(0.5);
  await game.shot('tap_tap_touch_2_copy.png');
  check('step 10', (await value('guide')) === '10');
  check('the first stand is tapped', await game.tap(stand));
  await game.waitGame(0.5);
  check('it is on show at step 11', (await value('ITEM_SHOWING_LEVEL_TeaBowl')) === '1' &&
        (await value('guide')) === '11');
  await game.tap(bag);
  await game.waitGame(0.4);
  await game.tap(stand);
  await game.waitGame(0.5);
  check('the second merges onto it', (await value('ITEM_SHOWING_LEVEL_TeaBowl')) === '2');
  check('the window is closed', await game.tap('ui/ShowRoomWindow/Root/btnClose'));
  await game.waitGame(1);
  check('step 12', (await value('guide')) === '12');
  checks.noErrors(game);
} finally {
  await browser.close();
  server.close();
}
process.exit(checks.failed ? 1 : 0);
