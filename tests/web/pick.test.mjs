// A weapon's picture in hand and its sound come over the network when its list shows it: a tap on
// the entry before they are in leaves the page drawing (the list stays, the frames go on, taps
// are taken) and the weapon comes to hand once they are in. A synchronous request would stop
// the page until they came.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, sitThroughStartUp, shown, gone, tap, tapThrough, until, frames, state } from './harness.mjs';

// Two of the files of special_2 in hand: the frame of its rig and its shot.
const WEAPON = ['/generated-assets/Textures/Guns/special_2_frame.webp', '/generated-assets/Sounds/Guns/special_2_shot.opus'];

test('a weapon whose files are still coming is picked once they are in, the page drawing meanwhile', async (t) => {
  let release;
  const held = new Promise((resolve) => (release = resolve));
  const { server, page } = await servedPhone(t, {}, { hold: (path) => (WEAPON.includes(path) ? held : null) });
  await page.goto(server.url + '?sw=off');
  await started(page);
  await sitThroughStartUp(page);
  await tap(page, 'confirmButton');
  await gone(page, 'confirmButton', 5);
  await tapThrough(page, 'specialModeButton');
  await shown(page, 'item_special_2', 20);
  // The list asks for the files of the entries it shows.
  for (let wait = 0; wait < 50 && !WEAPON.every((file) => server.stats.asked.includes(file)); wait++) await frames(page, 5);
  assert.deepEqual(WEAPON.filter((file) => server.stats.asked.includes(file)), WEAPON, 'the list asked for the files');
  assert.deepEqual(WEAPON.filter((file) => server.stats.log.includes(file)), [], 'held: not yet answered');

  await tapThrough(page, 'item_special_2');
  const before = await page.evaluate(() => gunsimTest.frames());
  await frames(page, 30);
  assert.ok((await page.evaluate(() => gunsimTest.frames())) >= before + 30, 'the page kept drawing');
  assert.equal((await state(page)).gun, null, 'not in hand before its files are in');
  assert.notEqual(await page.evaluate(() => gunsimTest.control('item_special_2')), null, 'the list still shows');

  release();
  await until(page, () => gunsimTest.state().gun === 'special_2', 10, 'special_2 never came to hand once its files were in');
  assert.deepEqual(WEAPON.filter((file) => server.stats.log.includes(file)), WEAPON);
  const picture = await page.evaluate(() => gunsimTest.module.FS.readFile('/generated-assets/Textures/Guns/special_2_frame.png').length);
  assert.ok(picture > 16, 'the picture in hand was decoded and written for the app');
});
