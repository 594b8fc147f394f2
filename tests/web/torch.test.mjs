// The torch asks for the camera only when the person chooses Flash: as the app starts with Flash
// on (after a word of explanation, on a phone with a camera), or when Flash is turned on in
// Settings; never at a shot. Refused, the on-screen lamp stands in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, sitThroughStartUp, shown, gone, tap, frames, until, takeInHand } from './harness.mjs';

// A browser whose camera prompt the person refuses, with a camera or none.
async function refusingCamera(page, { camera }) {
  await page.evaluateOnNewDocument((camera) => {
    window.cameraAsks = 0;
    navigator.mediaDevices.getUserMedia = async () => {
      window.cameraAsks++;
      throw new DOMException('the person said no', 'NotAllowedError');
    };
    navigator.mediaDevices.enumerateDevices = async () =>
      camera ? [{ kind: 'videoinput', deviceId: '', groupId: '', label: '' }] : [];
  }, camera);
}

const asks = (page) => page.evaluate(() => window.cameraAsks);

test('a phone with a camera explains before the start asks for it, and refused the lamp stands in', async (t) => {
  const { server, page } = await servedPhone(t);
  await refusingCamera(page, { camera: true });
  await page.goto(server.url + '?sw=off');
  await until(page, () => !document.getElementById('notice').hidden, 30, 'no word came before the camera prompt');
  assert.match(await page.$eval('#notice p', (p) => p.textContent), /camera/);
  assert.equal(await asks(page), 0, 'the explanation comes before the prompt');
  await page.click('#notice button');
  await until(page, () => window.cameraAsks === 1, 5, 'the camera was never asked for');
  await started(page);
  assert.equal(await page.evaluate(() => gunsimTest.page.device.cameraTorch()), false, 'refused: the lamp stands in');
});

test('a shot never asks for the camera; turning Flash on in Settings does', async (t) => {
  const { server, page } = await servedPhone(t);
  await refusingCamera(page, { camera: false });
  await page.goto(server.url + '?sw=off');
  await started(page);
  await sitThroughStartUp(page);
  await takeInHand(page, 'special_2');
  await frames(page, 10);
  await page.touchscreen.tap(270, 420);
  await frames(page, 30);
  assert.equal(await asks(page), 0, 'a shot with Flash on asked for the camera');

  await page.evaluate(() => gunsimTest.play('click settingButton\nwait 0.5\n'));
  await shown(page, 'settingPU', 5);
  await tap(page, 'flashButton');
  await frames(page, 10);
  assert.equal(await asks(page), 0, 'turning Flash off asks nothing');
  await tap(page, 'flashButton');
  await until(page, () => window.cameraAsks === 1, 5, 'turning Flash on never asked for the camera');
  await page.evaluate(() => gunsimTest.play('click closeButton\nwait 0.5\n'));
  await gone(page, 'settingPU', 5);
});
