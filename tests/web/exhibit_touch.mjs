// Looks at the areas and exhibition windows in the browser build at phone size with touch:
// from a store prepared after the first repair, taps the main hall, buys the first room, opens
// it, drags a tea bowl onto the first stand and closes the window, writing a screenshot at
// each step. Usage: node exhibit_touch.mjs [--site build/web/site] [--out build/web]
import { Checks, launch, openGame, serve, urlOf } from './touch.mjs';

const server = await serve();
const browser = await launch();
const checks = new Checks();
const check = checks.check.bind(checks);
try {
  // The store of a player who has just repaired two tea bowls.
  const game = await openGame(browser, urlOf(server), {
    entries: [['GUIDE_INDEX', 'i:6'], ['Gold', 's:480'], ['AREA_MAP_UNLOCK_101', 'i:1'],
              ['IS_UNLOCK_TeaBowl', 'i:1'], ['LEVEL_COUNT_TeaBowl', 's:2/0/0/0/0']] });
  const wait = (ms) => game.page.waitForTimeout(ms);
  const bag = 'ui/ShowRoomWindow/Root/Show/BegRoot/*/page/0/0';
  const stand = 'ui/ShowRoomWindow/Root/Show/ShowRoot/*';
  await wait(1500);
  check('the store resumes at step 6', (await game.value('guide')) === '6');
  check('the main hall is tapped', await game.tap('World/ShowRoom/BG'));
  await wait(1500);
  await game.shot('exhibit_touch_1_areas.png');
  check('the areas window opens at step 7', (await game.value('windows')).includes('ShowMainWindow') &&
        (await game.value('guide')) === '7');
  check('the first room is bought', await game.tap('ui/ShowMainWindow/Root/AreaRoot/Content/*/btnUpgrade'));
  await wait(2000);
  check('step 8', (await game.value('guide')) === '8');
  check('the first room is tapped', await game.tap('World/ShowRoom/RoomRoot/Room1/Floor'));
  await wait(2000);
  await game.shot('exhibit_touch_2_room.png');
  check('the exhibition window opens at step 9', (await game.value('windows')).includes('ShowRoomWindow') &&
        (await game.value('guide')) === '9');
  check('a tea bowl is dragged onto the first stand', await game.drag(bag, stand));
  await wait(800);
  await game.shot('exhibit_touch_3_shown.png');
  check('it is on show at step 11', (await game.value('ITEM_SHOWING_LEVEL_TeaBowl')) === '1' &&
        (await game.value('guide')) === '11', `level ${await game.value('ITEM_SHOWING_LEVEL_TeaBowl')}`);
  await game.drag(bag, stand);
  await wait(800);
  check('the second merges onto it', (await game.value('ITEM_SHOWING_LEVEL_TeaBowl')) === '2');
  check('the window is closed', await game.tap('ui/ShowRoomWindow/Root/btnClose'));
  await wait(1500);
  await game.shot('exhibit_touch_4_closed.png');
  check('step 12', (await game.value('guide')) === '12');
  checks.noErrors(game);
} finally {
  await browser.close();
  server.close();
}
process.exit(checks.failed ? 1 : 0);
