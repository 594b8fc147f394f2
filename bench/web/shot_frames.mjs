// Screenshots of the first frames of one shot of special_2 (Single) on the phone of
// web_bench.mjs, the page's own frame loop held so that each frame the app steps is one picture,
// to set the painter's pictures of a shot beside another build's (GUNSIM_WEB_BUNDLE). Run by hand:
//
//   node bench/web/shot_frames.mjs out-dir      # out-dir/frame0.png ... frame7.png
import fs from 'node:fs';
import { serve, launch, openWithWeaponInHand } from '../../tests/web/harness.mjs';
const out = process.argv[2];
fs.mkdirSync(out, { recursive: true });
const server = await serve();
const phone = await launch({ width: 393, height: 852, scale: 3 });
try {
  const page = phone.page;
  await openWithWeaponInHand(page, server, 'special_2');
  await page.evaluate(() => gunsimTest.play('click modeSingleBtn\nwait 1\n'));
  await page.evaluate(() => {
    window.heldFrames = [];
    window.browserFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => (window.heldFrames.push(f), 1);
  });
  await new Promise((r) => setTimeout(r, 300));
  await page.evaluate(() => gunsimTest.play('press 270 600\n'));
  for (let i = 0; i < 8; i++) {
    await page.evaluate(() => gunsimTest.timeFrames(1));
    // The browser's own frames go on (the app's are held): the screen drawn on an OffscreenCanvas
    // shows its pixels with the browser's next frame.
    await page.evaluate(() => new Promise((resolve) => window.browserFrame(() => window.browserFrame(resolve))));
    await new Promise((r) => setTimeout(r, 200));
    await page.screenshot({ path: `${out}/frame${i}.png` });
  }
  await page.evaluate(() => gunsimTest.play('release\n'));
} finally {
  await phone.browser.close();
  await server.close();
}
