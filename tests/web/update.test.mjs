// A new version while the app is open: its service worker waits, the page says so, and the
// switch comes on the home screen, not in the middle of a weapon or a list.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, started, sitThroughStartUp, until, tap, tapThrough, shown, gone, BUNDLE } from './harness.mjs';

test('a new version waits for the home screen and then starts', async (t) => {
  const files = {};
  const server = await serve(undefined, { files });
  const phone = await launch();
  t.after(async () => {
    await phone.browser.close();
    await server.close();
  });
  const page = phone.page;
  await page.goto(server.url);
  await started(page);
  await sitThroughStartUp(page);
  await tap(page, 'confirmButton');
  await gone(page, 'confirmButton', 5);
  await until(page, () => gunsimTest.page.allFiles && !!navigator.serviceWorker.controller, 60, 'the worker never took the page');

  // In a list, a new build is deployed and found.
  await tapThrough(page, 'specialModeButton');
  await shown(page, 'item_special_2', 20);
  files['/sw.js'] = fs.readFileSync(path.join(BUNDLE, 'sw.js'), 'utf8') + '\n// the next build\n';
  await page.evaluate(() => { window.sameVersion = true; });
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await until(page, () => !document.getElementById('update').hidden, 20, 'the new version was never announced');
  assert.match(await page.$eval('#update', (e) => e.textContent), /new version is ready/);
  await new Promise((resolve) => setTimeout(resolve, 2500));
  assert.equal(await page.evaluate(() => window.sameVersion), true, 'the switch waited while a list was open');

  // Back home: the new version starts.
  await page.evaluate(() => gunsimTest.play('back\n'));
  await until(page, () => window.sameVersion === undefined, 20, 'the new version never started on the home screen');
  await started(page);
  assert.ok(await page.evaluate(async () => !(await navigator.serviceWorker.getRegistration()).waiting), 'no worker left waiting');
});
