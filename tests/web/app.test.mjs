// The app on a phone's browser, as a person meets it on a first visit and on the next: played
// with touch events and a shake in headless Chromium, with what the screens show compared against
// the desktop renderer's pictures of the same screens.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  servedPhone, started, state, shown, gone, tap, tapThrough, frames, until, closeAd, sitThroughStartUp,
  scrollIntoView, shake, pixelDifference, ROOT,
} from './harness.mjs';

const NATIVE = process.env.GUNSIM_NATIVE || path.join(ROOT, 'build/debug/hosts/gunsim');
// A screen matches the desktop's when at most 1.5 % of its pixels differ by more than
// PIXEL_TOLERANCE in a channel from every pixel of the other picture within one pixel of them,
// either way: the two draw the same list, but text is rasterised by two font engines and pictures are scaled by two filters,
// which moves edges by a pixel (0.3 to 0.7 % of the pixels here); a missing label or a wrongly
// placed control costs several per cent.
const PIXEL_TOLERANCE = 48;
const MAX_DIFFERING = 0.015;

// The desktop renderer's offscreen pictures of the screens the web test passes through.
function desktopPictures() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gunsim-desktop-'));
  const script = path.join(dir, 'screens.txt');
  fs.writeFileSync(script, [
    'wait 12', 'ad-close', 'wait 1', `screenshot ${dir}/language.png`,
    'click confirmButton', 'wait 1', `screenshot ${dir}/home.png`,
  ].join('\n') + '\n');
  execFileSync(NATIVE, ['--headless', '--data-dir', path.join(dir, 'data'), '--script', script],
               { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  return { language: fs.readFileSync(`${dir}/language.png`), home: fs.readFileSync(`${dir}/home.png`) };
}

test('a first visit plays every step, a reload is a second launch that keeps the unlocks', async (t) => {
  const { server, phone, page } = await servedPhone(t);
  const desktop = desktopPictures();
  const shots = {};

  await page.goto(server.url);
  await started(page);
  await shown(page, '_loadingPopUp', 10, 'the loading screen opens the app');
  await sitThroughStartUp(page);
  await shown(page, 'confirmButton', 10, 'the language pop-up belongs to the first visit');
  await frames(page, 30);
  shots.language = await page.screenshot();
  await tap(page, 'confirmButton');
  await gone(page, 'confirmButton', 5);
  await frames(page, 60);
  shots.home = await page.screenshot();
  // Each showing of the home panel draws its promoted app at random, on the desktop too.
  const promoted = [await gunsimTestControl(page, 'ctSquareButton'), await gunsimTestControl(page, 'ctBannerButton')]
    .filter((box) => box !== null);
  assert.equal(promoted.length, 1, 'the home panel shows one promoted app');

  // A special weapon, fired one bullet a tap until its magazine is empty.
  await tapThrough(page, 'specialModeButton');
  await shown(page, 'item_special_2', 20);
  await tapThrough(page, 'item_special_2');
  await until(page, () => gunsimTest.state().gun === 'special_2', 5, 'special_2 never came to hand');
  await tap(page, 'modeSingleBtn');
  const magazine = (await state(page)).bullets;
  assert.ok(magazine > 0, 'a firearm in hand shows its bullets');
  let shots_ = 0;
  while ((await gunsimTestControl(page, 'reloadObject')) === null && shots_ < 2 * magazine) {
    const before = (await state(page)).bullets;
    await page.touchscreen.tap(270, 420);
    await frames(page, 20);
    assert.equal((await state(page)).bullets, before - 1, 'a tap fires one bullet');
    shots_++;
  }
  assert.equal(shots_, magazine, 'the reload prompt comes when the magazine is empty');

  // The reload refills the magazine and unlocks the first locked special weapon for free.
  assert.ok(!(await state(page)).unlocked.includes('special_4'));
  await tap(page, 'reloadButton');
  await shown(page, 'freeGunPanel', 5, 'the free-unlock panel');
  assert.ok((await state(page)).unlocked.includes('special_4'));
  assert.equal((await state(page)).bullets, magazine);
  await tap(page, 'closeFreeGunButton');
  await gone(page, 'freeGunPanel', 5);

  // In shake mode a swing of the phone fires.
  await tap(page, 'shakeBtn');
  await shake(page);
  assert.ok((await state(page)).bullets < magazine, 'a shake fires');

  // Back to the list (the first back offers the rating prompt), then a locked weapon bought
  // with a rewarded ad watched to its end.
  await tap(page, 'backButton');
  await frames(page, 10);
  if ((await gunsimTestControl(page, '_popupRate')) !== null) {
    await shown(page, '_noThankButton', 5);
    await tap(page, '_noThankButton');
    await gone(page, '_popupRate', 3);
  }
  if ((await state(page)).ad) await closeAd(page);
  await scrollIntoView(page, 'item_special_5');
  await tap(page, 'item_special_5');
  await until(page, () => gunsimTest.state().ad, 5, 'a locked entry offers a rewarded ad');
  assert.ok(!(await state(page)).unlocked.includes('special_5'), 'not before the ad has run');
  await closeAd(page, 40);
  await until(page, () => gunsimTest.state().unlocked.includes('special_5'), 5, 'the rewarded ad unlocked special_5');

  // A reload of the page is the second launch on this phone: no language step, both unlocks kept.
  await frames(page, 30);
  await page.reload();
  await started(page);
  await shown(page, '_loadingPopUp', 10, 'the loading screen opens the second launch too');
  await sitThroughStartUp(page);
  await frames(page, 60);
  assert.equal(await gunsimTestControl(page, 'confirmButton'), null, 'the language pop-up shows on the first visit only');
  const unlocked = (await state(page)).unlocked;
  assert.ok(unlocked.includes('special_4') && unlocked.includes('special_5'), `unlocks kept: ${unlocked}`);

  for (const screen of ['language', 'home']) {
    if (process.env.GUNSIM_WEB_SHOTS) {
      fs.writeFileSync(path.join(process.env.GUNSIM_WEB_SHOTS, `${screen}-web.png`), shots[screen]);
      fs.writeFileSync(path.join(process.env.GUNSIM_WEB_SHOTS, `${screen}-desktop.png`), desktop[screen]);
    }
    const difference = await pixelDifference(phone.browser, shots[screen], desktop[screen],
                                             { tolerance: PIXEL_TOLERANCE, ignore: screen === 'home' ? promoted : [] });
    console.log(`${screen}: ${(difference * 100).toFixed(2)} % of the pixels differ from the desktop's picture`);
    assert.ok(difference <= MAX_DIFFERING,
              `${screen}: ${(difference * 100).toFixed(2)} % of the pixels differ from the desktop's picture`);
  }
});

async function gunsimTestControl(page, name) {
  return page.evaluate((n) => gunsimTest.control(n), name);
}
