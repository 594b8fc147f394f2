// What a pop-up (and the interstitial a tap may bring with it) shows is handed to the page while
// the screen under it stands still, not in the frame that opens it: that frame reads and uploads
// no large picture, so it is not the slow one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, sitThroughStartUp, tap, gone, until, frames, state } from './harness.mjs';

test('the settings pop-up opens without a picture handed over in its frames', async (t) => {
  const { server, page } = await servedPhone(t, { width: 393, height: 852, scale: 1 });
  await page.goto(server.url + '?sw=off');
  await started(page);
  await until(page, () => gunsimTest.page.files.ready(1), 60, 'the game scene never got its files');
  await sitThroughStartUp(page);
  await tap(page, 'confirmButton');
  await gone(page, 'confirmButton', 5);
  await until(page, () => !gunsimTest.state().ad && (gunsimTest.control('settingButton') || {}).reachable, 20,
              'home never offered its settings button');
  // The frame of every picture the page is handed from now on.
  await page.evaluate(() => {
    const painter = gunsimTest.page.painter;
    const upload = painter.upload.bind(painter);
    window.uploadedAt = [];
    painter.upload = (id, pixels, width, height) => {
      window.uploadedAt.push({ frame: gunsimTest.frames(), width, height });
      return upload(id, pixels, width, height);
    };
  });
  // Home standing still for a few seconds of frames, as a person looks at it.
  await frames(page, 240);
  const tapped = await page.evaluate(() => gunsimTest.frames());
  await tap(page, 'settingButton');
  await frames(page, 20);
  const now = await state(page);
  const covered = !(await page.evaluate(() => (gunsimTest.control('settingButton') || {}).reachable));
  assert.ok(now.ad || covered, 'the tap opened the pop-up (or an ad over it)');
  // The icons the pop-up picks as it opens (its switches' states) may come with it; its card and
  // whatever else the scene held before are in already.
  const late = await page.evaluate((from) => window.uploadedAt.filter((u) => u.frame >= from && u.width * u.height > 256 * 256),
                                   tapped);
  assert.deepEqual(late, [], 'large pictures handed over in the frames that opened it');
});
