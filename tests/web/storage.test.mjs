// The browser's persistent storage: a copy of the data files that the browser refuses (its
// storage full) leaves the previous copy whole, says so in one error line, and the next launch
// starts from the settings kept before. Played on a phone taller than the layout, at three
// device pixels a CSS pixel, where the layout is scaled to the screen's width.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, state, shown, gone, tap, frames, sitThroughStartUp } from './harness.mjs';

const FAILED = 'WebStorage: the data files could not be kept in the browser\'s storage';

// prefs.json as IndexedDB holds it now (IDBFS keeps one record a file), parsed; null when absent.
function storedPrefs(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/prefs.json');
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }));
}

function prefsInMemory(page) {
  return page.evaluate(() => JSON.parse(gunsimTest.module.FS.readFile('/data/prefs.json', { encoding: 'utf8' })));
}

test('a storage write the browser refuses keeps the previous settings and logs one error line', async (t) => {
  // A phone taller than the layout, at three device pixels a CSS pixel.
  const { server, page } = await servedPhone(t, { width: 393, height: 852, scale: 3 });
  await page.goto(server.url + '?sw=off');
  await started(page);
  await sitThroughStartUp(page);
  await tap(page, 'confirmButton');
  await gone(page, 'confirmButton', 5);
  // The language choice is kept before anything fails.
  for (let i = 0; i < 100 && !(await storedPrefs(page).catch(() => null))?.LAN; i++) await frames(page, 10);
  const before = await storedPrefs(page);
  assert.ok(before && before.LAN, 'the first launch kept its settings');

  // From now on the browser refuses every write: its storage is full.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.restoreStorage = () => (IDBObjectStore.prototype.put = put);
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the quota is used up', 'QuotaExceededError');
    };
  });
  const fromLine = (await state(page)).lines;
  // The 540-unit-wide layout fills the screen's width: the settings button, 80 units, is as
  // wide a share of the screen as on the desktop.
  const button = await page.evaluate(() => gunsimTest.control('settingButton'));
  assert.ok(Math.abs(button.width - 80 * 393 / 540) < 1, `the settings button is ${button.width} CSS px wide`);
  await tap(page, 'settingButton');
  await shown(page, 'settingPU', 5);
  await tap(page, 'soundButton');
  await frames(page, 30);
  await tap(page, 'vibrateButton');
  await frames(page, 60);
  assert.equal((await prefsInMemory(page)).sound.int, 0, 'the app itself took the change');
  const errors = (await state(page, fromLine)).log.filter((line) => line.includes(FAILED));
  assert.equal(errors.length, 1, `one error line for the refused writes:\n${errors.join('\n')}`);
  assert.match(errors[0], /^\[Error\] .*QuotaExceededError/);
  assert.deepEqual(await storedPrefs(page), before, 'the kept settings are the previous ones, whole');

  // The next launch starts from what was kept.
  await page.evaluate(() => window.restoreStorage());
  await page.reload();
  await started(page);
  const relaunched = await prefsInMemory(page);
  assert.equal(relaunched.LAN.string ?? relaunched.LAN.int, before.LAN.string ?? before.LAN.int);
  assert.ok(!relaunched.sound || relaunched.sound.int !== 0, 'the refused change is not there');
});
