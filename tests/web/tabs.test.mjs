// Two tabs of one browser profile: one copy of the app runs and writes at a time, the other
// says so and offers to continue there, and nothing either tab earned or changed is lost
// (an unlock bought with an ad in one, a setting changed in the other). Without Web Locks
// both run, and the storage merges what each wrote.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, started, sitThroughStartUp, state, shown, gone, tap, frames, until } from './harness.mjs';

// A new tab of the phone's browser on the app.
async function openTab(phone, url, { noLocks = false } = {}) {
  const page = await phone.browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  // An older browser: no Web Locks.
  if (noLocks) await page.evaluateOnNewDocument(() => delete Navigator.prototype.locks);
  await page.goto(url);
  return page;
}

// The page's own message (not the app's) and whether it offers a button.
function notice(page) {
  return page.evaluate(() => {
    const element = document.getElementById('notice');
    return element.hidden ? null : element.querySelector('p').textContent;
  });
}

async function continueHere(page) {
  await page.bringToFront();
  await page.click('#notice button');
}

// The app is up and past the start: the language pop-up confirmed on a first launch, the
// interstitial a tap may bring closed.
async function ready(page) {
  await started(page);
  await sitThroughStartUp(page);
  if ((await page.evaluate(() => gunsimTest.control('confirmButton'))) !== null) {
    await tap(page, 'confirmButton');
    await gone(page, 'confirmButton', 5);
  }
}

// Buys `gunId` with a rewarded ad watched to its end, through the app's script lines
// (simulated time, at once).
async function unlockWithAd(page, gunId) {
  for (let step = 0; step < 120; step++) {
    const done = await page.evaluate((gunId) => {
      const reachable = (name) => (gunsimTest.control(name) || {}).reachable;
      const now = gunsimTest.state();
      if (now.unlocked.includes(gunId) && !now.ad) return true;
      if (now.ad) gunsimTest.play(now.adClose ? 'ad-close\n' : 'wait 1\n');
      else if (reachable('_noThankButton')) gunsimTest.play('click _noThankButton\n');
      else if (reachable('backSpecialButton')) {
        // The list's rows show once their pictures are in, which takes real time in a
        // browser: wait for the row rather than tap a list that is still filling.
        if (!gunsimTest.control(`item_${gunId}`)) return 'row';
        gunsimTest.play(`click-gun ${gunId}\n`);
      } else if (reachable('specialModeButton')) gunsimTest.play('click specialModeButton\n');
      gunsimTest.play('wait 0.5\n');
      return false;
    }, gunId);
    if (done === 'row') await shown(page, `item_${gunId}`, 10, `the list's row of ${gunId}`);
    else if (done) return;
  }
  throw new Error(`${gunId} was never unlocked`);
}

// Turns the sound off in Settings, from the home screen or a list.
async function soundOff(page) {
  // A tab brought back to the front may first show the app-open ad.
  await page.evaluate(() => {
    for (let i = 0; i < 60 && gunsimTest.state().ad; i++) gunsimTest.play(gunsimTest.state().adClose ? 'ad-close\n' : 'wait 1\n');
    gunsimTest.play('click settingButton\nwait 0.5\n');
  });
  await shown(page, 'settingPU', 5);
  await tap(page, 'soundButton');
  await frames(page, 10);
  assert.equal(await prefs(page, (p) => p.sound && p.sound.int), 0, 'the tab took the change');
}

function prefs(page, pick) {
  return page.evaluate((pick) => {
    const values = JSON.parse(gunsimTest.module.FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
    return new Function('p', `return (${pick})(p)`)(values);
  }, pick.toString());
}

// What the next launch finds: a fresh tab once every other one is closed.
async function nextLaunch(phone, url) {
  const blank = await phone.browser.newPage();
  for (const page of await phone.browser.pages()) if (page !== blank) await page.close();
  const page = await openTab(phone, url);
  await blank.close();
  await ready(page);
  await frames(page, 30);
  return { unlocked: (await state(page)).unlocked, sound: await prefs(page, (p) => p.sound && p.sound.int) };
}

async function phoneAndServer(t) {
  const server = await serve();
  const phone = await launch();
  t.after(async () => {
    await phone.browser.close();
    await server.close();
  });
  return { phone, url: server.url + '?sw=off' };
}

test('a second tab waits for the first to hand over, and both tabs\' changes are kept', async (t) => {
  const { phone, url } = await phoneAndServer(t);
  const a = await openTab(phone, url);
  await ready(a);

  // B opens while A runs: it says so, and its app does not start.
  const b = await openTab(phone, url);
  await until(b, () => !document.getElementById('notice').hidden, 10, 'the second tab never said the app is open elsewhere');
  assert.equal(await notice(b), 'gunsim is open in another tab.');
  await a.bringToFront();
  await frames(a, 30);
  assert.equal(await b.evaluate(() => gunsimTest.running()), false, 'the second tab\'s app waits');

  // A buys special_5 with an ad; B then continues here and turns the sound off.
  await unlockWithAd(a, 'special_5');
  await continueHere(b);
  await until(a, () => !document.getElementById('notice').hidden, 10, 'the first tab never said it stopped');
  assert.equal(await notice(a), 'gunsim is now open in another tab.');
  const stoppedAt = await a.evaluate(() => gunsimTest.frames());
  await ready(b);
  assert.ok((await state(b)).unlocked.includes('special_5'), 'the tab that continues has the unlock');
  await soundOff(b);

  // Phone-style: the older tab comes back to the front and is tapped, then left.
  await a.bringToFront();
  await a.touchscreen.tap(270, 80);
  await a.touchscreen.tap(270, 900);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await a.evaluate(() => gunsimTest.frames()), stoppedAt, 'the stopped tab draws no more frames');
  await b.bringToFront();
  await frames(b, 30);

  const next = await nextLaunch(phone, url);
  assert.ok(next.unlocked.includes('special_5'), `the unlock bought in the first tab is kept: ${next.unlocked}`);
  assert.equal(next.sound, 0, 'the setting changed in the tab that kept writing is kept');
});

test('a newer tab that took over keeps its unlock when the older one is used again', async (t) => {
  const { phone, url } = await phoneAndServer(t);
  const older = await openTab(phone, url);
  await ready(older);
  await soundOff(older);

  const newer = await openTab(phone, url);
  await until(newer, () => !document.getElementById('notice').hidden, 10, 'the newer tab never asked');
  await continueHere(newer);
  await ready(newer);
  assert.equal(await prefs(newer, (p) => p.sound && p.sound.int), 0, 'the newer tab starts from what the older wrote');
  await unlockWithAd(newer, 'special_5');
  await frames(newer, 10);

  // Back to the older tab: it continues here (reloading onto what the newer one wrote), then
  // saves a change of its own.
  await continueHere(older);
  await until(newer, () => !document.getElementById('notice').hidden, 10, 'the newer tab never stopped');
  await ready(older);
  assert.ok((await state(older)).unlocked.includes('special_5'), 'the older tab took the newer one\'s unlock');
  await older.evaluate(() => gunsimTest.play('click settingButton\nwait 0.5\nclick vibrateButton\nwait 0.5\n'));
  await frames(older, 30);

  const next = await nextLaunch(phone, url);
  assert.ok(next.unlocked.includes('special_5'), `the unlock of the newer tab is kept: ${next.unlocked}`);
  assert.equal(next.sound, 0);
});

test('without Web Locks both tabs run and the storage merges what each wrote', async (t) => {
  const { phone, url } = await phoneAndServer(t);
  const a = await openTab(phone, url, { noLocks: true });
  await ready(a);
  const b = await openTab(phone, url, { noLocks: true });
  await ready(b);
  assert.equal(await notice(b), null, 'with no Web Locks both tabs run');

  await a.bringToFront();
  await unlockWithAd(a, 'special_5');
  await frames(a, 30);
  await b.bringToFront();
  // B's copy is older than what A stored: its write is merged, not written over A's.
  const fromLine = (await state(b)).lines;
  await soundOff(b);
  await until(b, (n) => gunsimTest.state(n).log.some((line) => line.includes('merged in; unlocks it added: special_5')),
              10, 'the older tab never merged the newer stored settings', fromLine);
  await frames(b, 30);

  const next = await nextLaunch(phone, url);
  assert.ok(next.unlocked.includes('special_5'), `the unlock of the first tab is kept: ${next.unlocked}`);
  assert.equal(next.sound, 0, 'the setting of the second tab is kept');
});
