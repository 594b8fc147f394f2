// The page on a phone's screen and on a computer's: a full-screen ad fills a tall phone's screen
// (no black bands above and below), a phone held sideways is asked to turn upright, and a wide
// computer window shows the portrait app in its middle, on a backdrop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, started, gone, until } from './harness.mjs';

// The share of near-black pixels in the rows `from` to `to` (CSS pixels) of a screenshot.
async function blackShare(browser, png, from, to, scale) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (base64, from, to, scale) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(image, 0, 0);
      const { data } = ctx.getImageData(0, from * scale, image.width, (to - from) * scale);
      let black = 0;
      for (let i = 0; i < data.length; i += 4) if (Math.max(data[i], data[i + 1], data[i + 2]) < 10) black++;
      return black / (data.length / 4);
    }, png.toString('base64'), from, to, scale);
  } finally {
    await page.close();
  }
}

test('a full-screen ad fills a tall phone\'s screen, and sideways the phone is asked to turn', async (t) => {
  const { server, phone, page } = await servedPhone(t, { width: 393, height: 852, scale: 3 });
  await page.goto(server.url + '?sw=off');
  await started(page);
  await gone(page, '_loadingPopUp', 60, 'the loading screen never ended');
  await until(page, () => gunsimTest.state().ad, 15, 'the app-open ad never came');
  const shot = await page.screenshot();
  for (const [from, to] of [[0, 60], [792, 852]]) {
    const share = await blackShare(phone.browser, shot, from, to, 3);
    assert.ok(share < 0.05, `rows ${from}-${to}: ${(share * 100).toFixed(0)} % black, a band the ad leaves`);
  }
  assert.equal(await page.$eval('#turn', (e) => getComputedStyle(e).display), 'none', 'upright: no turn screen');

  await page.setViewport({ width: 852, height: 393, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await until(page, () => getComputedStyle(document.getElementById('turn')).display !== 'none', 10,
              'a phone held sideways never saw the turn screen');
  assert.match(await page.$eval('#turn', (e) => e.textContent), /Turn your phone upright/);
});

test('a wide computer window shows the portrait app in its middle, on a backdrop', async (t) => {
  const { server, page } = await servedPhone(t);
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
  await page.goto(server.url + '?sw=off');
  await started(page);
  const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
  assert.ok(Math.abs(box.height - 800) < 1 && Math.abs(box.width - 450) < 1, `the app is ${box.width} x ${box.height}`);
  assert.ok(Math.abs(box.x + box.width / 2 - 640) < 1, 'in the middle');
  assert.notEqual(await page.$eval('body', (e) => getComputedStyle(e).backgroundImage), 'none', 'on a backdrop');
  assert.equal(await page.$eval('#turn', (e) => getComputedStyle(e).display), 'none');
  // The layout fills the app's width there, as on a phone.
  const button = await page.evaluate(() => gunsimTest.control('_loadingPopUp'));
  if (button) assert.ok(Math.abs(button.width - 450) < 2, `the loading screen is ${button.width} px wide`);
});
