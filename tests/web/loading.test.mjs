// The loading screen on a slow phone: the game scene is built a part at a time once its files are
// in, the app's frames going on and the loading bar moving meanwhile, and nothing of the scene
// runs before all of it is there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, until } from './harness.mjs';

// In the page from its first script on: at every animation frame, the app's frame count, whether
// the game scene's files are in, whether the scene is live (its home screen's settings button is
// found) and the loading bar.
function recordFrames() {
  window.loadingFrames = [];
  const tick = () => {
    try {
      if (window.gunsimTest && gunsimTest.running() && gunsimTest.page.files) {
        const state = gunsimTest.state(1e9);
        window.loadingFrames.push({ frame: gunsimTest.frames(), ready: gunsimTest.page.files.ready(1),
                                    live: gunsimTest.control('settingButton') !== null, loading: state.loading });
      }
    } catch {
      // the module is not running yet
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

test('the game scene is built over several frames while the loading bar moves', async (t) => {
  const { server, page } = await servedPhone(t, { width: 393, height: 852, scale: 3 });
  await page.evaluateOnNewDocument(recordFrames);
  // A phone's slower processor: the build is what a phone does in a few frames.
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(server.url);
  await until(page, () => window.loadingFrames.some((f) => f.live), 60, 'the game scene never went live');
  const frames = await page.evaluate(() => window.loadingFrames);
  const ready = frames.findIndex((f) => f.ready);
  const live = frames.findIndex((f) => f.live);
  assert.ok(ready >= 0 && live > ready, 'the scene went live after its files came');
  const built = frames.slice(ready, live);
  const appFrames = frames[live].frame - frames[ready].frame;
  assert.ok(appFrames >= 3, `the scene was built in ${appFrames} frame(s), not spread over several`);
  assert.ok(built.every((f) => f.loading !== null), 'the loading screen showed while the scene was built');
  assert.ok(built[built.length - 1].loading > built[0].loading,
            `the loading bar did not move while the scene was built (${built[0].loading} to ${built[built.length - 1].loading})`);
});
