// The installed app: after one visit the service worker has the files of the start and every file
// fetched since (a weapon's picture in hand comes when it is first taken), so with the network cut
// the page loads, the app starts as quickly as online (the ads' loading conditions do not wait on
// a network that is not there) and every file it reads is there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, shown, gone, until, takeInHand } from './harness.mjs';

test('after one visit the service worker starts the app with the network cut', async (t) => {
  const { server, phone, page } = await servedPhone(t);
  await page.goto(server.url);
  await started(page);
  await until(page, () => gunsimTest.page.allFiles === true, 60, 'the first visit never fetched the files of the start');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const weapon = ['/generated-assets/Textures/Guns/special_2_frame.webp', '/generated-assets/Sounds/Guns/special_2_shot.opus'];
  assert.deepEqual(weapon.filter((file) => server.stats.log.includes(file)), [], 'a weapon\'s files wait until it is taken');
  await takeInHand(page, 'special_2');
  assert.deepEqual(weapon.filter((file) => server.stats.log.includes(file)), weapon, 'taking the weapon fetched its files');
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.id, 'the installed app has an id of its own');
  // Separate icons for a launcher's mask and for any other use, 192 and 512 pixels each, all there.
  for (const purpose of ['any', 'maskable']) {
    const sizes = manifest.icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes).sort();
    assert.deepEqual(sizes, ['192x192', '512x512'], `${purpose} icons`);
  }
  for (const icon of manifest.icons) {
    const ok = await page.evaluate(async (src) => (await fetch(src)).ok, icon.src);
    assert.ok(ok, `${icon.src} is served`);
  }

  // The network is cut for the page and for its worker alike, as on a phone in flight mode.
  // (Through the page's own session: puppeteer's setOfflineMode also asks the page's dedicated
  // workers, which have no network to cut.)
  const pageSession = await page.createCDPSession();
  await pageSession.send('Network.enable');
  await pageSession.send('Network.emulateNetworkConditions',
                         { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const worker = await phone.browser.waitForTarget((target) => target.type() === 'service_worker');
  const session = await worker.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const served = server.stats.log.length;
  phone.console.length = 0;
  await page.reload();
  await started(page);
  await shown(page, '_loadingPopUp', 10, 'the loading screen opens the offline start');
  // Without a network the ads cannot load: the loading screen does not wait on them to its 30 s.
  await gone(page, '_loadingPopUp', 10, 'the offline start\'s loading screen did not end within 10 s');
  await until(page, () => gunsimTest.page.allFiles === true, 30, 'the files of the start were not all kept');
  await takeInHand(page, 'special_2');
  assert.deepEqual(server.stats.log.slice(served), [], 'nothing reached the server');
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker served the page');
  const missing = phone.console.filter((line) => /cannot fetch|needed before it arrived/.test(line));
  assert.deepEqual(missing, [], 'every file the app read came from the kept copy');
});
