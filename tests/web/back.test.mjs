// The browser's back button is the app's back: a weapon goes back to its list, the list to
// home, and from home the page is left for the one it was opened from.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, sitThroughStartUp, state, shown, gone, tap, tapThrough, frames, until } from './harness.mjs';

// The browser's back, as its button gives it.
async function browserBack(page) {
  await page.evaluate(() => history.back());
  await frames(page, 10);
}

const reachable = (page, name) => page.evaluate((n) => (gunsimTest.control(n) || {}).reachable === true, name);

test('back goes from a weapon to its list, to home, then leaves the page', async (t) => {
  const { server, phone, page } = await servedPhone(t);
  const before = server.url + 'files.json';
  await page.goto(before);
  await page.goto(server.url + '?sw=off');
  await started(page);
  await sitThroughStartUp(page);
  await tap(page, 'confirmButton');
  await gone(page, 'confirmButton', 5);

  await tapThrough(page, 'specialModeButton');
  await shown(page, 'item_special_2', 20);
  await tapThrough(page, 'item_special_2');
  await until(page, () => gunsimTest.state().gun === 'special_2', 5, 'special_2 never came to hand');

  await browserBack(page);
  assert.equal((await state(page)).gun, null, 'back put the weapon away');
  assert.equal(page.url(), server.url + '?sw=off', 'the page stays while the app goes back');
  // The first return from a weapon may offer the rating prompt: back declines it once it may.
  if ((await page.evaluate(() => gunsimTest.control('_popupRate'))) !== null) {
    await shown(page, '_noThankButton', 5);
    await browserBack(page);
    await gone(page, '_popupRate', 3, 'back never declined the rating prompt');
  }
  assert.ok(await reachable(page, 'item_special_2'), 'back came to the list');

  await browserBack(page);
  assert.ok(await reachable(page, 'specialModeButton'), 'back came home');
  assert.equal(page.url(), server.url + '?sw=off');

  // The app's log lines reached the console at their own level on the way.
  const levels = (level) => phone.console.filter((line) => line.includes(`: [${level}] `)).map((line) => line.split(':')[0]);
  assert.ok(levels('Info').length > 0 && levels('Info').every((type) => type === 'log'), 'info lines go to console.log');
  assert.ok(levels('Warning').every((type) => type === 'warn'), 'warnings go to console.warn');
  assert.ok(levels('Error').every((type) => type === 'error'));

  await page.evaluate(() => history.back());
  await until(page, (url) => location.href === url, 10, 'back on the home screen never left the page', before);
});
