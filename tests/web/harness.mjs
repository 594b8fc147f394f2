// What the browser tests share: a static server for the bundle on 127.0.0.1 (gzip for the
// kinds a web server compresses, a count of the bytes it sent), headless Chromium through
// puppeteer-core with a phone's screen and touch, and the steps of playing the app through
// the page's test hook (window.gunsimTest) with real touch events.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

// The repository's root (import.meta.dirname needs node 20.11; Debian 12 has node 18).
export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BUNDLE = process.env.GUNSIM_WEB_BUNDLE || path.join(ROOT, 'build/web');
export const CHROMIUM = process.env.GUNSIM_CHROMIUM || '/usr/bin/chromium';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.json': 'application/json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json',
  '.webp': 'image/webp', '.opus': 'audio/ogg', '.woff2': 'font/woff2',
  '.pack': 'application/octet-stream',
};
// The kinds the server sends gzipped.
export const COMPRESSED = new Set(['.html', '.js', '.json', '.wasm', '.ttf', '.webmanifest', '.wav']);

// Serves the bundle; `sent` counts the bytes put on the wire and `log` the paths asked for.
// `hold(path)` may answer a promise the answer to that path waits for (a slow network); `asked`
// lists the paths as they are asked for, before any such wait. `files` gives a path's body in
// place of the bundle's file (a test's remote configuration) or a file the bundle does not have.
export async function serve(root = BUNDLE, { hold, files = {} } = {}) {
  const stats = { sent: 0, log: [], asked: [] };
  const cache = new Map();
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    stats.asked.push(decodeURIComponent(url.pathname));
    if (hold) await hold(decodeURIComponent(url.pathname));
    if (url.pathname in files) {
      const body = Buffer.from(files[url.pathname]);
      stats.sent += body.length;
      stats.log.push(url.pathname);
      return response.writeHead(200, { 'Content-Type': TYPES[path.extname(url.pathname)] || 'text/plain',
                                       'Content-Length': body.length, 'Cache-Control': 'no-cache' }).end(body);
    }
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) return response.writeHead(403).end();
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) return response.writeHead(404).end();
    const ext = path.extname(file);
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (COMPRESSED.has(ext) && /gzip/.test(request.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!cache.has(key)) cache.set(key, zlib.gzipSync(body, { level: 6 }));
      body = cache.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    stats.sent += body.length;
    stats.log.push(url.pathname);
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, stats, close: () => new Promise((r) => server.close(r)) };
}

// A phone in portrait, `width` x `height` CSS pixels at `scale` device pixels each, with touch.
export async function launch({ width = 540, height = 960, scale = 1, userDataDir } = {}) {
  const profile = userDataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'gunsim-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
           '--disable-dev-shm-usage'],
  });
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const console_ = [];
  page.on('console', (message) => console_.push(message.type() + ': ' + message.text()));
  page.on('pageerror', (error) => console_.push('pageerror: ' + error.message));
  return { browser, page, console: console_, profile };
}

// The bundle served and a phone launched for test `t`, both closed when the test ends.
export async function servedPhone(t, phoneOptions, serveOptions) {
  const server = await serve(BUNDLE, serveOptions);
  const phone = await launch(phoneOptions);
  t.after(async () => {
    await phone.browser.close();
    await server.close();
  });
  return { server, phone, page: phone.page };
}

// Waits until `test` (run in the page) answers true; throws after `seconds`.
export async function until(page, test, seconds, what, arg) {
  try {
    await page.waitForFunction(test, { timeout: seconds * 1000, polling: 50 }, arg);
  } catch (error) {
    throw new Error(`${what}: not within ${seconds} s`, { cause: error });
  }
}

export async function started(page, seconds = 30) {
  await until(page, () => window.gunsimTest && gunsimTest.running() && gunsimTest.frames() > 0,
              seconds, 'the app never drew its first frame');
}

export async function control(page, name) {
  return page.evaluate((n) => gunsimTest.control(n), name);
}

export async function shown(page, name, seconds, what) {
  await until(page, (n) => gunsimTest.control(n) !== null, seconds, what || `${name} never showed`, name);
}

export async function gone(page, name, seconds, what) {
  await until(page, (n) => gunsimTest.control(n) === null, seconds, what || `${name} never went away`, name);
}

export async function state(page, fromLine = 0) {
  return page.evaluate((n) => gunsimTest.state(n), fromLine);
}

// A finger's tap on the centre of a shown control, through the browser's touch events.
export async function tap(page, name) {
  const at = await control(page, name);
  if (!at) throw new Error(`no shown control is named ${name}`);
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, 3);
}

// The phone swung hard for a frame (4 g sideways, through the browser's devicemotion events),
// then held still upright.
export async function shake(page) {
  const motion = (x) => page.evaluate((x) => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
    accelerationIncludingGravity: { x, y: 9.81, z: 0 }, acceleration: { x, y: 0, z: 0 }, interval: 16 })), x);
  await motion(4 * 9.81);
  await frames(page, 1);
  await motion(0);
  await frames(page, 3);
}

// Lets `n` frames of the app pass.
export async function frames(page, n) {
  const start = await page.evaluate(() => gunsimTest.frames());
  await until(page, (target) => gunsimTest.frames() >= target, 10, 'the frames stopped', start + n);
}

// Closes the full-screen ad shown now once it offers its close control.
export async function closeAd(page, seconds = 30) {
  await until(page, () => gunsimTest.state().adClose !== null, seconds, 'the ad never offered its close control');
  const at = (await state(page)).adClose;
  await page.touchscreen.tap(at.x, at.y);
  await until(page, () => !gunsimTest.state().ad, 5, 'the ad stayed after its close control');
}

// Sits through the start-up as a person does: the loading screen ends, then the app-open ad is closed.
export async function sitThroughStartUp(page) {
  await shown(page, '_loadingPopUp', 20, 'the loading screen never showed');
  await gone(page, '_loadingPopUp', 60, 'the loading screen never ended');
  await until(page, () => gunsimTest.state().ad || gunsimTest.control('confirmButton') !== null ||
                          gunsimTest.control('specialModeButton') !== null, 15, 'nothing came after the loading screen');
  if ((await state(page)).ad) await closeAd(page);
}

// A finger dragging the list up, as a thumb would, until the entry can be tapped.
export async function scrollIntoView(page, name) {
  for (let drag = 0; drag < 8; drag++) {
    const at = await control(page, name);
    if (at && at.reachable) return;
    await page.touchscreen.touchStart(270, 800);
    for (const y of [700, 550, 400, 300]) {
      await page.touchscreen.touchMove(270, y);
      await frames(page, 1);
    }
    await page.touchscreen.touchEnd();
    await frames(page, 30);
  }
  throw new Error(`${name} cannot be scrolled into view`);
}

// Taps a control, then closes the interstitial the tap may have brought up.
export async function tapThrough(page, name) {
  await tap(page, name);
  await frames(page, 10);
  if ((await state(page)).ad) await closeAd(page);
}

// How far two pictures (PNG data) are apart, worked out by the browser's own decoder: the larger
// of the shares of pixels of one whose colour differs by more than `tolerance` (of 255) in some channel from
// every pixel of the other at most `reach` pixels away (0: the same pixel only), so that an edge that
// two rasterisers put a pixel apart does not count, while a missing or wrongly coloured thing does.
// `ignore` lists the boxes ({x, y, width, height} around a centre, as control() answers) left out.
export async function pixelDifference(browser, a, b, { tolerance, reach = 1, ignore = [] }) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b, tolerance, reach, ignore) => {
      const load = async (base64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + base64;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const ctx = canvas.getContext('2d');
        ctx.drawImage(image, 0, 0);
        for (const box of ignore) ctx.clearRect(box.x - box.width / 2, box.y - box.height / 2, box.width, box.height);
        return ctx.getImageData(0, 0, image.width, image.height);
      };
      // The share of pixels of `x` with no pixel of `y` near them in place and colour.
      const missing = (x, y) => {
        const { width, height } = x;
        const near = (i, j) => Math.max(Math.abs(x.data[i] - y.data[j]), Math.abs(x.data[i + 1] - y.data[j + 1]),
                                        Math.abs(x.data[i + 2] - y.data[j + 2])) <= tolerance;
        let differing = 0;
        for (let py = 0; py < height; py++) {
          for (let px = 0; px < width; px++) {
            const i = (py * width + px) * 4;
            let found = false;
            for (let dy = -reach; dy <= reach && !found; dy++) {
              for (let dx = -reach; dx <= reach && !found; dx++) {
                const qx = px + dx, qy = py + dy;
                if (qx >= 0 && qy >= 0 && qx < width && qy < height) found = near(i, (qy * width + qx) * 4);
              }
            }
            if (!found) differing++;
          }
        }
        return differing / (width * height);
      };
      const [x, y] = [await load(a), await load(b)];
      if (x.width !== y.width || x.height !== y.height) return 1;
      // Both ways: a thing drawn in one picture only counts wherever it lies.
      return Math.max(missing(x, y), missing(y, x));
    }, a.toString('base64'), b.toString('base64'), tolerance, reach, ignore);
  } finally {
    await page.close();
  }
}

// Opens the app (no service worker) on `page` from `server`, waits for its first frame and the
// start's files, and takes special weapon `gunId` in hand.
export async function openWithWeaponInHand(page, server, gunId) {
  await page.goto(server.url + '?sw=off');
  await started(page, 60);
  await until(page, () => gunsimTest.page.files.ready(1), 60, 'the files of the start never came');
  await takeInHand(page, gunId);
}

// Takes a special weapon in hand through the app's own script lines (simulated time, at once),
// from wherever the start-up has got to: past the loading screen, the app-open ad (closed once it
// can be), the first-run language pop-up, an interstitial the tap on the mode brings.
export async function takeInHand(page, gunId) {
  const steps = [];
  for (let step = 0; step < 80; step++) {
    // One step a call, so that what the page waits on (fetches, storage) comes in between.
    const done = await page.evaluate((gunId) => {
      const reachable = (name) => (gunsimTest.control(name) || {}).reachable;
      let line = null;
      if (gunsimTest.state().gun === gunId) return { done: true };
      if (gunsimTest.state().ad) line = gunsimTest.state().adClose ? 'ad-close' : null;
      else if (reachable('confirmButton')) line = 'click confirmButton';
      else if (reachable('backSpecialButton')) line = `click-gun ${gunId}`;
      else if (reachable('specialModeButton')) line = 'click specialModeButton';
      if (line) gunsimTest.play(line + '\n');
      gunsimTest.play('wait 0.5\n');
      return { line };
    }, gunId);
    if (done.done) return;
    if (done.line) steps.push(done.line);
  }
  throw new Error(`${gunId} never came to hand (${steps.join(', ') || 'nothing to tap'})`);
}
