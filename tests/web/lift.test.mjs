// A turned picture the page shows as an element of its own (turned by the compositor), with what
// lies over it on a canvas over it, looks as the screen's canvas paints the same commands.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedPhone, until, pixelDifference } from './harness.mjs';

const BACKGROUND = [0.1, 0.12, 0.16];
// Source x, y, w, h; rect x, y, w, h; tint r, g, b, a; rotation; fill amount.
const TURNED = [0, 0, 240, 96, 300.4, 700.6, 480.5, 192.25, 1, 0.9, 0.8, 1, -7.5, 1];
const OVER = [0, 0, 240, 96, 640, 760, 160, 120, 1, 1, 1, 0.5, 0, 1];

test('a turned picture and what lies over it look on the page as the canvas paints them', async (t) => {
  const { server, phone, page } = await servedPhone(t, { width: 393, height: 852, scale: 3 });
  // The page's own style and canvas, with the painter alone.
  await page.goto(server.url + '/manifest.webmanifest');
  const style = await page.evaluate(async () => (await (await fetch('/index.html')).text()).match(/<style>[^]*<\/style>/)[0]);
  await page.setContent(`${style}<canvas id="screen"></canvas>`);
  await page.evaluate(async (background) => {
    const { CanvasPainter } = await import('/painter.js');
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    canvas.width = Math.round(box.width * devicePixelRatio);
    canvas.height = Math.round(box.height * devicePixelRatio);
    const painter = new CanvasPainter(canvas);
    // A picture with hard edges and soft ones: stripes, a ring, see-through corners.
    const [w, h] = [240, 96];
    const pixels = new Uint8Array(w * h * 4);
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = (y * w + x) * 4, ring = Math.abs(Math.hypot(x - 180, y - 48) - 30) < 6;
        pixels.set([x % 24 < 12 ? 230 : 60, ring ? 40 : 160, (y * 255) / h, (x < 8 || y < 8) && (x + y) % 3 ? 90 : 255], i);
      }
    }
    painter.upload(1, pixels, w, h);
    // One frame of the painter; the browser's next frames shown.
    const frame = async (paint) => {
      painter.begin(1800, 60);
      painter.regionBegin(0, 0, 0, 0, canvas.width, canvas.height, ...background);
      paint();
      painter.regionEnd();
      painter.liftBegin();
      lift();
      painter.end();
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 100))));
    };
    let lift = () => painter.liftEnd(0, 0);
    window.liftTest = {
      painter,
      // The turned picture an element, what lies over it on a canvas over that.
      lifted: (turned, over) => {
        lift = () => {
          painter.lifted(1, turned);
          painter.overBegin(0, 600, 720, 240, 200);
          painter.picture(1, over, 0, 0, []);
          painter.overEnd();
          painter.liftEnd(1, 0);
        };
        return frame(() => {});
      },
      // Both on the screen's canvas, as it paints them.
      painted: (turned, over) => {
        lift = () => painter.liftEnd(0, 0);
        return frame(() => {
          painter.picture(1, turned, 0, 0, []);
          painter.picture(1, over, 0, 0, []);
        });
      },
      empty: () => frame(() => {}),
    };
  }, BACKGROUND);
  const shot = () => page.screenshot({ clip: { x: 80, y: 200, width: 240, height: 130 } });
  const frame = (paint, ...args) => page.evaluate((paint, ...args) => window.liftTest[paint](...args), paint, ...args);
  // Past the first contentful paint the screen is drawn apart, as in the app.
  await frame('empty');
  await until(page, () => performance.getEntriesByName('first-contentful-paint').length > 0, 10, 'no first paint');
  await frame('empty');
  assert.ok(await page.evaluate(() => window.liftTest.painter.screen !== window.liftTest.painter.canvas),
            'the screen is drawn on an OffscreenCanvas');

  await frame('lifted', TURNED, OVER);
  const asElements = await shot();
  assert.equal(await page.evaluate(() => document.querySelectorAll('#screen-layers > *').length), 2,
               'the turned picture and the canvas over it are elements');
  await frame('painted', TURNED, OVER);
  const asCanvas = await shot();
  assert.equal(await page.evaluate(() => document.querySelectorAll('#screen-layers > *').length), 0, 'no elements left');
  const options = { tolerance: 32, reach: 1 };
  const difference = await pixelDifference(phone.browser, asElements, asCanvas, options);
  assert.ok(difference < 0.01, `the elements show what the canvas paints (${(difference * 100).toFixed(2)} % of pixels differ)`);

  // Turned the other way, the picture is not where the canvas paints it: the check sees that.
  await frame('lifted', TURNED.map((v, i) => (i === 12 ? -v : v)), OVER);
  const wrong = await pixelDifference(phone.browser, await shot(), asCanvas, options);
  assert.ok(wrong > 0.05, `a picture turned the other way is told apart (${(wrong * 100).toFixed(2)} %)`);
});
