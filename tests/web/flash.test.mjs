// A shot's flash over the whole screen, as a person sees it: the screen under it is lit by it,
// and what the app draws over it (the banner at the bottom) shows as it does without a flash.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, openWithWeaponInHand } from './harness.mjs';

// The mean colour of boxes of screenshots (device pixels), decoded by the browser in a page of
// its own (once the app's page is done with: a second page puts the app in the background).
async function means(browser, pictures, box) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (pictures, box) => {
      const out = [];
      for (const data of pictures) {
        const image = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
        const ctx = new OffscreenCanvas(image.width, image.height).getContext('2d');
        ctx.drawImage(image, 0, 0);
        const { data: pixels } = ctx.getImageData(box.x, box.y, box.width, box.height);
        const sum = [0, 0, 0];
        for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; c++) sum[c] += pixels[i + c];
        out.push(sum.map((s) => s / (pixels.length / 4)));
      }
      return out;
    }, pictures.map((p) => [...p]), box);
  } finally {
    await page.close();
  }
}

test('a shot lights the screen under the banner, the banner over the flash stays as it is', async (t) => {
  const { server, phone, page } = await servedPhone(t, { width: 393, height: 852, scale: 3 });
  await openWithWeaponInHand(page, server, 'special_2');
  await page.evaluate(() => gunsimTest.play('click modeSingleBtn\nwait 1\n'));
  // The page's own frames held: each frame the app steps is one picture.
  await page.evaluate(() => {
    window.requestAnimationFrame = () => 1;
  });
  const height = await page.evaluate(() => document.getElementById('screen').height);
  const shot = async () => {
    await new Promise((r) => setTimeout(r, 150));
    return page.screenshot();
  };
  const pictures = [await shot()];
  await page.evaluate(() => gunsimTest.play('press 270 600\n'));
  for (let frame = 0; frame < 5; frame++) {
    await page.evaluate(() => gunsimTest.timeFrames(1));
    pictures.push(await shot());
  }
  await page.evaluate(() => gunsimTest.play('release\n'));
  assert.ok(!(await page.evaluate(() => gunsimTest.state().ad)), 'no ad came over the weapon');
  // The empty screen above the weapon, and the banner at the bottom.
  const sky = await means(phone.browser, pictures, { x: 30, y: 900, width: 120, height: 120 });
  const banner = await means(phone.browser, pictures, { x: 300, y: height - 90, width: 580, height: 70 });
  const lit = sky.findIndex((c) => c.every((v, i) => v > sky[0][i] + 20));
  assert.ok(lit > 0, `the shot lit the screen within 5 frames (${sky.map((c) => c.map(Math.round)).join(' | ')})`);
  assert.ok(banner[lit].every((v, i) => Math.abs(v - banner[0][i]) < 2),
            `the banner is not flashed (${banner[0].map(Math.round)} → ${banner[lit].map(Math.round)})`);
});
