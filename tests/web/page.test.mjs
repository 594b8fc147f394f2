// What outside the app may not decide: no link's address chooses the remote configuration (only
// the document the server gives next to the page), and the service worker keeps only the
// build's own files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, started, until, gone } from './harness.mjs';

const FORCE_UPDATE = JSON.stringify({ FORCE_UPDATE: { version: '99.0.0', force: true } });

async function phoneOn(t, server) {
  const phone = await launch();
  t.after(async () => {
    await phone.browser.close();
    await server.close();
  });
  return phone;
}

// Whether the force-update pop-up came within the seconds after the loading screen.
async function forceUpdateShows(page) {
  await started(page);
  await gone(page, '_loadingPopUp', 60, 'the loading screen never ended');
  return page
    .waitForFunction(() => gunsimTest.control('GotoMarket') !== null, { timeout: 4000, polling: 50 })
    .then(() => true, () => false);
}

test('the remote configuration is the server\'s document, never one a link names', async (t) => {
  // The server's own document does reach the app ...
  const own = await serve(undefined, { files: { '/remote_config.json': FORCE_UPDATE } });
  const phone = await phoneOn(t, own);
  await phone.page.goto(own.url + '?sw=off');
  assert.ok(await forceUpdateShows(phone.page), 'the server\'s remote configuration asks for an update');

  // ... while a link's ?config= (here a data: URL, which needs no server) does not.
  const server = await serve();
  t.after(() => server.close());
  const page = await phone.browser.newPage();
  await page.goto(server.url + '?sw=off&config=' + encodeURIComponent('data:application/json,' + FORCE_UPDATE));
  assert.equal(await forceUpdateShows(page), false, 'a link chose the remote configuration');
});

test('the service worker keeps the build\'s files only, and answers only the app\'s page', async (t) => {
  const server = await serve(undefined, { files: { '/elsewhere.html': '<!doctype html><p>elsewhere</p>', '/other.json': '{}' } });
  const { page } = await phoneOn(t, server);
  await page.goto(server.url);
  await started(page);
  await until(page, () => gunsimTest.page.allFiles === true, 60, 'the files of the start never came');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(page, () => !!navigator.serviceWorker.controller, 10, 'the worker never took the page');
  await page.evaluate(async () => (await fetch('other.json')).text());

  const kept = await page.evaluate(async () => {
    const { build, files, shell } = await (await fetch('files.json')).json();
    const cache = await caches.open('gunsim-' + build);
    const listed = new Set([...shell, ...files.map((f) => f[0]), 'files.json', '']);
    const paths = (await cache.keys()).map((request) => new URL(request.url).pathname.substring(1));
    return { strangers: paths.filter((p) => !listed.has(p)), names: await caches.keys() };
  });
  assert.deepEqual(kept.strangers, [], 'the cache holds files the build does not list');
  assert.equal(kept.names.length, 1, `one cache: ${kept.names}`);

  // Another page of the same origin is the server's, not the app's page from the cache.
  await page.goto(server.url + 'elsewhere.html');
  assert.match(await page.content(), /elsewhere/);
});
