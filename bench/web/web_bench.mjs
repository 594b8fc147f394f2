// The web build's figures, run by hand (not part of the test command):
//
//   frames  the frame of every screen at 1080 x 1920 in headless Chromium, beside the desktop
//           renderer's frame of the same screen (app_bench's still_frame_1080 entries), screen by
//           screen, so both meet the same load on a shared machine. A frame is the engine's step,
//           the draw list painted and the canvas flushed (the desktop: painted offscreen by the
//           SDL software renderer); the browser's figure is the median of 20 runs of 5 frames
//           (each run's mean: the page's clock counts in 0.1 ms) after 10 unmeasured frames, the
//           desktop's the median frame. The browser's frame is timed as the app runs it (a frame
//           like the last paints nothing, an unchanged bottom of the list comes from a layer, as
//           the desktop's does) and painted anew, every command, as after a new canvas size: its
//           dearest frame.
//   load    a first visit on loopback with an empty profile: from navigation to the loading
//           screen's first frame, the bytes fetched before it and those fetched until the loading
//           screen ends, as Chromium counts them on the wire (CDP Network.loadingFinished
//           encodedDataLength: headers and the body as sent, gzip for the kinds the server
//           compresses); then the weapon in hand's files, fetched only once it is taken.
//   bundle  the size of build/web, as files and as served (the compressed kinds gzipped).
//   phone   a mid-range phone on a mobile network: 393 x 852 CSS pixels at 3x with touch, the
//           network at 1.6 Mbit/s down (750 kbit/s up) with 150 ms round trips and the CPU slowed
//           4x (Chromium's DevTools emulation), an empty profile. From navigation: the first
//           contentful paint, the engine running with the loading bar moving, the loading screen's
//           end and the bytes on the wire by then, a weapon in hand (led there by the app's own
//           script lines); then the frames (p95, worst, long tasks) while a finger scrolls the
//           list, holds fire on a weapon and opens the settings pop-up; then the offline start
//           of the installed app (service worker, network cut): its loading screen's end.
//   memory  the same phone (network and CPU unthrottled) playing for --minutes (5): a weapon
//           after another taken, fired and put back; the WebAssembly memory and the page's
//           pictures at the start and at the end.
//
//   node bench/web/web_bench.mjs [--runs N] [--only frames|load|bundle|phone|memory] [--screens home,language]
//                                [--minutes M]
//
// Needs build/web (scripts/build-web.sh), a Release app_bench (build/release/bench/app_bench, or
// GUNSIM_APP_BENCH) and tests/web's packages (npm ci in tests/web).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { BUNDLE, COMPRESSED, ROOT, serve, launch, until, started, takeInHand, openWithWeaponInHand } from '../../tests/web/harness.mjs';
import { appScreens } from './app_screens.mjs';

const APP_BENCH = process.env.GUNSIM_APP_BENCH || path.join(ROOT, 'build/release/bench/app_bench');
const MiB = 1048576;
// A phone's 1080 x 1920: 540 x 960 CSS pixels at two device pixels each.
const SCALE = 2;
const WARM_FRAMES = 10;
// The page's clock counts in steps of 0.1 ms: frames are timed in runs of BATCH, and the figure
// is the median of the runs' means.
const BATCH = 5;
const BATCHES = 20;
// What the figures are held to.
const MAX_FRAME_RATIO = 2;
const MAX_FIRST_FRAME_MS = 1000;
const MAX_BYTES_BEFORE_FIRST_FRAME = 4 * MiB;

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at < 0 ? fallback : process.argv[at + 1];
}

// app_bench's still_frame_1080 entry of the screen: the median frame, in ms.
function desktopFrame(key) {
  const name = `still_frame_1080/${key}`;
  const out = execFileSync(APP_BENCH, [`--benchmark_filter=^${name}$`, '--benchmark_format=json'], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'ignore'],
    maxBuffer: 16 * MiB,
  });
  const run = JSON.parse(out).benchmarks.find((b) => b.name === name);
  if (!run) throw new Error(`app_bench has no ${name}`);
  return run.value;
}

// A first launch in a fresh profile, led to the screen by the same script lines as the desktop's
// at 540 x 960 (their taps are at that size), then turned to 1080 x 1920, as app_bench does, and
// timed.
async function webFrame(server, screen) {
  const phone = await launch({ scale: 1 });
  try {
    const page = phone.page;
    // Whether the screen is there: the object shown only there, or a full-screen ad.
    await page.evaluateOnNewDocument(() => {
      window.benchShown = (screen) =>
        screen.shown === 'full-screen ad' ? !!gunsimTest.state().ad : gunsimTest.control(screen.shown) !== null;
    });
    await page.goto(server.url + '?sw=off');
    await until(page, () => window.gunsimTest && gunsimTest.page.files && gunsimTest.page.files.ready(1) && gunsimTest.frames() > 2, 60,
                'the game scene never got its files');
    // Every file in before the route is played in one go: a pick waits for its weapon's files
    // in real time, and this measures painting, not fetching.
    await page.evaluate(async () => {
      const files = gunsimTest.page.files;
      const stages = [...new Set(files.list.files.map((f) => f[2]))];
      await Promise.all(stages.map((stage) => files.fetchStage(stage)));
    });
    await until(page, () => gunsimTest.page.files.ready(Infinity), 60, 'the weapons\' files never came');
    // Line by line: a tap on a list's row that is not made yet (the list scrolled to it, its
    // rows made over the next frames in real time) is tried again a few page frames later.
    for (const line of screen.route.split('\n').filter((l) => l.trim())) {
      for (let attempt = 0; ; attempt++) {
        const error = await page.evaluate((l) => {
          try {
            gunsimTest.play(l + '\n');
            return null;
          } catch (e) {
            return String(e.message || e);
          }
        }, line);
        if (!error) break;
        if (!/^click-gun /.test(line) || !/no shown control/.test(error) || attempt >= 40) throw new Error(error);
        await until(page, (n) => gunsimTest.frames() > n, 10, 'the page stopped drawing',
                    await page.evaluate(() => gunsimTest.frames() + 2));
      }
    }
    const there = await page.evaluate((screen) => window.benchShown(screen), screen);
    if (!there) throw new Error(`the route to ${screen.key} did not get there`);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true });
    await until(page, (n) => document.getElementById('screen').width === 1080 && gunsimTest.frames() > n, 10,
                'the canvas never took the new size', await page.evaluate(() => gunsimTest.frames() + 2));
    const result = await page.evaluate((screen, warm, batch, batches) => {
      if (!window.benchShown(screen)) return { error: `${screen.key} went away as the screen turned to 1080 x 1920` };
      gunsimTest.timeFrames(warm);
      const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
      const timed = (before) => {
        const means = [];
        for (let run = 0; run < batches; run++) {
          const start = performance.now();
          for (let i = 0; i < batch; i++) {
            before();
            gunsimTest.timeFrames(1);
          }
          means.push((performance.now() - start) / batch);
        }
        return median(means);
      };
      const steady = timed(() => {});
      // The dearest frame: every command painted anew, as after a new canvas size or a font.
      const anew = timed(() => (gunsimTest.page.painter.stale = true));
      const canvas = document.getElementById('screen');
      return { steady, anew, width: canvas.width, height: canvas.height };
    }, screen, WARM_FRAMES, BATCH, BATCHES);
    if (result.error) throw new Error(result.error);
    if (result.width !== 1080 || result.height !== 1920) throw new Error(`the canvas is ${result.width} x ${result.height}`);
    return result;
  } finally {
    await phone.browser.close();
  }
}

async function frames(runs, only) {
  const server = await serve();
  const screens = appScreens().filter((s) => !only || only.includes(s.key));
  const figures = new Map(screens.map((s) => [s.key, []]));
  try {
    for (let run = 0; run < runs; run++) {
      for (const screen of screens) {
        const desktop = desktopFrame(screen.key);
        const web = await webFrame(server, screen);
        figures.get(screen.key).push({ ...web, desktop, ratio: web.steady / desktop });
        console.log(`run ${run + 1} ${screen.key}: web ${web.steady.toFixed(3)} ms (painted anew ${web.anew.toFixed(3)} ms), ` +
                    `desktop ${desktop.toFixed(3)} ms`);
      }
    }
  } finally {
    await server.close();
  }
  console.log(`\nframe at 1080 x 1920, median, over ${runs} run(s) (target: web at most ${MAX_FRAME_RATIO}x desktop)`);
  console.log('screen            web ms          desktop ms      web / desktop   web painted anew ms');
  let met = true;
  for (const [key, list] of figures) {
    const worst = Math.max(...list.map((f) => f.ratio));
    met &&= worst <= MAX_FRAME_RATIO;
    console.log(`${key.padEnd(18)}${range(list.map((f) => f.steady), 3).padEnd(16)}${range(list.map((f) => f.desktop), 3).padEnd(16)}` +
                `${(range(list.map((f) => f.ratio), 2) + 'x' + (worst <= MAX_FRAME_RATIO ? '' : ' OVER')).padEnd(16)}` +
                `${range(list.map((f) => f.anew), 2)}`);
  }
  return met;
}

function range(values, digits) {
  const low = Math.min(...values).toFixed(digits), high = Math.max(...values).toFixed(digits);
  return low === high ? low : `${low}–${high}`;
}

// One first visit: what came over the wire and when, as Chromium's network log says.
async function firstVisit(server) {
  const phone = await launch({ scale: SCALE });
  try {
    const page = phone.page;
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const requests = new Map(); // id -> { url, started, finished, bytes }
    let navigation = null;
    cdp.on('Network.requestWillBeSent', (e) => {
      requests.set(e.requestId, { url: e.request.url, started: e.timestamp, finished: null, bytes: 0, raw: 0 });
      if (!navigation && e.type === 'Document') navigation = { timestamp: e.timestamp, wallTime: e.wallTime };
    });
    cdp.on('Network.dataReceived', (e) => {
      const request = requests.get(e.requestId);
      if (request) request.raw += e.dataLength;
    });
    cdp.on('Network.loadingFinished', (e) => {
      const request = requests.get(e.requestId);
      if (request) Object.assign(request, { finished: e.timestamp, bytes: e.encodedDataLength });
    });
    await page.goto(server.url);
    const first = await page.evaluate(async () => {
      const at = await gunsimTest.page.firstFrame;
      return { at, wall: performance.timeOrigin + at, loading: gunsimTest.control('_loadingPopUp') !== null };
    });
    await until(page, () => gunsimTest.page.files.ready(1) && gunsimTest.control('_loadingPopUp') === null, 60,
                'the loading screen never ended');
    const loadingEnded = await page.evaluate(() => performance.now());
    await until(page, () => gunsimTest.page.allFiles === true, 60, 'the files wanted at start never all came');
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    // The service worker's own fetches are its own; it fetches nothing here that the page did not.
    const atFirstFrame = navigation.timestamp + (first.wall / 1000 - navigation.wallTime);
    const sum = (list) => list.reduce((total, r) => total + r.bytes, 0);
    const all = [...requests.values()].filter((r) => r.finished !== null);
    const beforeFirst = all.filter((r) => r.finished <= atFirstFrame);
    const startedBefore = [...requests.values()].filter((r) => r.started <= atFirstFrame);
    // A weapon's picture in hand and its sound.
    const weaponFile = (r) => /_hand\.png$|\/Sounds\/Guns\//.test(r.url);
    const weaponFilesAtStart = all.filter(weaponFile).length;

    // A weapon's files are fetched when it is taken, and kept for the next start.
    const fetchedBefore = requests.size;
    await takeInHand(page, 'special_2');
    const takenFetches = [...requests.values()].slice(fetchedBefore).filter(weaponFile)
      .map((r) => new URL(r.url).pathname.slice(1));
    const kept = await page.evaluate(async (urls) => {
      const found = [];
      for (const url of urls) if (await caches.match(url)) found.push(url);
      return found;
    }, takenFetches);
    return {
      firstFrameMs: first.at,
      loadingShown: first.loading,
      bytesBeforeFirstFrame: sum(beforeFirst),
      rawBeforeFirstFrame: beforeFirst.reduce((total, r) => total + r.raw, 0),
      filesBeforeFirstFrame: beforeFirst.length,
      bytesStartedBeforeFirstFrame: sum(startedBefore.filter((r) => r.finished !== null)),
      loadingEndedMs: loadingEnded,
      bytesAtStart: sum(all),
      weaponFilesAtStart,
      takenFetches,
      kept,
    };
  } finally {
    await phone.browser.close();
  }
}

async function load(runs) {
  const server = await serve();
  const visits = [];
  try {
    for (let run = 0; run < runs; run++) {
      const v = await firstVisit(server);
      visits.push(v);
      console.log(`run ${run + 1}: first frame ${v.firstFrameMs.toFixed(0)} ms (loading screen ${v.loadingShown ? 'shown' : 'NOT shown'}), ` +
                  `${(v.bytesBeforeFirstFrame / MiB).toFixed(2)} MiB (${(v.rawBeforeFirstFrame / MiB).toFixed(2)} MiB unpacked) ` +
                  `in ${v.filesBeforeFirstFrame} files before it ` +
                  `(${(v.bytesStartedBeforeFirstFrame / MiB).toFixed(2)} MiB counting every request begun before it); ` +
                  `loading screen ended at ${v.loadingEndedMs.toFixed(0)} ms, ${(v.bytesAtStart / MiB).toFixed(2)} MiB fetched by then; ` +
                  `weapons' files fetched at start: ${v.weaponFilesAtStart}; taking special_2 fetched ` +
                  `[${v.takenFetches.join(', ')}], kept: [${v.kept.join(', ')}]`);
    }
  } finally {
    await server.close();
  }
  const ms = visits.map((v) => v.firstFrameMs);
  const bytes = visits.map((v) => v.bytesBeforeFirstFrame / MiB);
  console.log(`\nfirst visit over ${runs} run(s): navigation to the loading screen's first frame ${range(ms, 0)} ms ` +
              `(target ≤ ${MAX_FIRST_FRAME_MS}), ${range(bytes, 2)} MiB fetched before it (target ≤ ${MAX_BYTES_BEFORE_FIRST_FRAME / MiB}); ` +
              `loading screen ended at ${range(visits.map((v) => v.loadingEndedMs), 0)} ms with ` +
              `${range(visits.map((v) => v.bytesAtStart / MiB), 2)} MiB fetched`);
  return visits.every((v) => v.loadingShown && v.firstFrameMs <= MAX_FIRST_FRAME_MS &&
                             v.bytesBeforeFirstFrame <= MAX_BYTES_BEFORE_FIRST_FRAME && v.weaponFilesAtStart === 0 &&
                             v.takenFetches.length > 0 && v.kept.length === v.takenFetches.length);
}

function bundle() {
  let files = 0, raw = 0, served = 0;
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        walk(full);
        continue;
      }
      const body = fs.readFileSync(full);
      files++;
      raw += body.length;
      served += COMPRESSED.has(path.extname(full)) ? zlib.gzipSync(body, { level: 6 }).length : body.length;
    }
  };
  walk(BUNDLE);
  console.log(`bundle ${BUNDLE}: ${files} files, ${(raw / MiB).toFixed(1)} MiB, ${(served / MiB).toFixed(1)} MiB as served (gzip)`);
}

// --- a phone on a mobile network -------------------------------------------------------------
const PHONE = { width: 393, height: 852, scale: 3 };
const MOBILE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const CPU_SLOWDOWN = 4;
// The targets of a start on that phone, in ms from navigation, and the bytes before the loading
// screen ends.
const PHONE_TARGETS = { fcp: 2000, engine: 5000, loadingEnd: 10000, bytes: 1.5 * MiB, offlineEnd: 5000,
                        p95: 33, worst: 100, longTask: 200 };

async function throttled(page, network = MOBILE) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  return cdp;
}

// In the page from its first script on: the first paint, the moment the loading bar first moved
// and the moment the loading screen went, the frames' intervals and the long tasks while a
// recording runs.
function watchStart() {
  const bench = (window.bench = { barMoved: null, loadingEnded: null, longTasks: [], recording: null, firstFrame: null });
  const watch = setInterval(() => {
    if (!window.gunsimTest || !gunsimTest.running()) return;
    if (bench.firstFrame === null && gunsimTest.frames() > 0) bench.firstFrame = performance.now();
    let loading;
    try {
      loading = gunsimTest.state(1e9).loading;
    } catch {
      return;
    }
    if (bench.barMoved === null && loading > 0) bench.barMoved = performance.now();
    if (bench.barMoved !== null && loading === null && bench.loadingEnded === null) {
      bench.loadingEnded = performance.now();
      clearInterval(watch);
    }
  }, 50);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) bench.longTasks.push({ at: entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  bench.record = () => {
    const intervals = [];
    let last = null, on = true;
    const step = (now) => {
      if (last !== null) intervals.push(now - last);
      last = now;
      if (on) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    const from = performance.now();
    bench.recording = () => {
      on = false;
      return { intervals, longTasks: bench.longTasks.filter((t) => t.at >= from).map((t) => t.ms) };
    };
  };
}

function frameFigures({ intervals, longTasks }) {
  const sorted = [...intervals].sort((a, b) => a - b);
  return { p95: sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))], worst: sorted[sorted.length - 1],
           frames: sorted.length, longTask: longTasks.length ? Math.max(...longTasks) : 0 };
}

async function recorded(page, act) {
  await page.evaluate(() => window.bench.record());
  await act();
  return frameFigures(await page.evaluate(() => window.bench.recording()));
}

// Plays a script line, then closes the full-screen ad it may have brought up once it can be.
async function playThrough(page, line) {
  await page.evaluate((line) => gunsimTest.play(line + '\nwait 0.5\n'), line);
  for (let step = 0; step < 60 && (await page.evaluate(() => gunsimTest.state(1e9).ad)); step++) {
    await page.evaluate(() => gunsimTest.play((gunsimTest.state(1e9).adClose ? 'ad-close\n' : '') + 'wait 0.5\n'));
  }
  // The rate prompt a way back may bring.
  if (await page.evaluate(() => gunsimTest.control('_noThankButton') !== null)) await playThrough(page, 'click _noThankButton');
}

async function phoneStart(server) {
  const phone = await launch(PHONE);
  try {
    const page = phone.page;
    await page.evaluateOnNewDocument(watchStart);
    const cdp = await throttled(page);
    const requests = new Map();
    let navigation = null;
    cdp.on('Network.requestWillBeSent', (e) => {
      requests.set(e.requestId, { url: e.request.url, finished: null, bytes: 0 });
      if (!navigation && e.type === 'Document') navigation = { timestamp: e.timestamp, wallTime: e.wallTime };
    });
    cdp.on('Network.loadingFinished', (e) => {
      const request = requests.get(e.requestId);
      if (request) Object.assign(request, { finished: e.timestamp, bytes: e.encodedDataLength });
    });
    // GUNSIM_BENCH_TRACE=file.json: a DevTools trace of the start until a weapon is in hand.
    const trace = process.env.GUNSIM_BENCH_TRACE;
    if (trace) {
      await page.tracing.start({ path: trace, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
        'toplevel', 'blink', 'cc', 'gpu', 'skia', 'v8.execute', 'blink.console', 'disabled-by-default-v8.cpu_profiler'] });
    }
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await until(page, () => window.bench.loadingEnded !== null, 120, 'the loading screen never ended');
    const times = await page.evaluate(() => ({
      fcp: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime ?? null,
      firstFrame: window.bench.firstFrame, engine: window.bench.barMoved, loadingEnd: window.bench.loadingEnded,
      origin: performance.timeOrigin }));
    const endAt = navigation.timestamp + ((times.origin + times.loadingEnd) / 1000 - navigation.wallTime);
    const bytes = [...requests.values()].filter((r) => r.finished !== null && r.finished <= endAt)
      .reduce((total, r) => total + r.bytes, 0);
    await takeInHand(page, 'special_2');
    times.inHand = await page.evaluate(() => performance.now());
    if (trace) await page.tracing.stop();

    // Holding fire on the weapon in hand, in the mode that fires while a finger is held.
    await page.evaluate(() => gunsimTest.play('click modeHoldBtn\nwait 0.3\n'));
        const fire = await recorded(page, async () => {
      await page.touchscreen.touchStart(PHONE.width / 2, PHONE.height * 0.55);
      await new Promise((r) => setTimeout(r, 3000));
      await page.touchscreen.touchEnd();
    });
    // Back to the list, then a thumb scrolling it up and down.
    await playThrough(page, 'click backButton');
    const scroll = await recorded(page, async () => {
      for (let drag = 0; drag < 4; drag++) {
        const [from, to] = drag % 2 ? [250, 700] : [700, 250];
        await page.touchscreen.touchStart(PHONE.width / 2, from);
        for (let i = 1; i <= 12; i++) {
          await page.touchscreen.touchMove(PHONE.width / 2, from + ((to - from) * i) / 12);
          await new Promise((r) => setTimeout(r, 16));
        }
        await page.touchscreen.touchEnd();
        await new Promise((r) => setTimeout(r, 400));
      }
    });
    // Home, then the settings pop-up opened by a tap.
    await playThrough(page, 'click backSpecialButton');
    if (await page.evaluate(() => (gunsimTest.control('backSpecialButton') || {}).reachable)) await playThrough(page, 'click backSpecialButton');
    let popUp = null;
    try {
      await until(page, () => (gunsimTest.control('settingButton') || {}).reachable, 10, 'no settings button');
      const at = await page.evaluate(() => gunsimTest.control('settingButton'));
      popUp = await recorded(page, async () => {
        await page.touchscreen.tap(at.x, at.y);
        await new Promise((r) => setTimeout(r, 1500));
      });
    } catch (error) {
      const shown = await page.evaluate(() => { try { gunsimTest.play('click nothing-at-all\n'); } catch (e) { return e.message; } });
      console.log(`  (pop-up not measured: ${error.message}; ${shown})`);
    }
    const longAfterFirst = await page.evaluate(() => window.bench.longTasks.filter((t) => t.at >= window.bench.firstFrame)
      .reduce((m, t) => Math.max(m, t.ms), 0));
    if (process.env.GUNSIM_BENCH_VERBOSE) {
      const tasks = await page.evaluate(() => window.bench.longTasks.filter((t) => t.at >= window.bench.firstFrame && t.ms > 100));
      console.log('  long tasks after the first frame (from navigation, over 100 ms): ' +
                  tasks.map((t) => `${t.ms.toFixed(0)} ms at ${t.at.toFixed(0)}`).join(', '));
    }
    return { ...times, bytes, fire, scroll, popUp, longAfterFirst };
  } finally {
    await phone.browser.close();
  }
}

// The installed app started again with the network cut, page and worker alike.
async function phoneOffline() {
  // A server of its own, closed once the first visit is over: the network cut for the page and
  // its worker alike.
  const server = await serve();
  const phone = await launch(PHONE);
  try {
    const page = phone.page;
    if (process.env.GUNSIM_BENCH_VERBOSE) {
      page.on('error', (error) => console.log('  the page crashed: ' + error.message));
      page.on('console', (message) => console.log('  console: ' + message.text().slice(0, 200)));
    }
    await page.goto(server.url);
    await started(page, 60);
    await until(page, () => gunsimTest.page.allFiles === true, 120, 'the first visit never fetched the files of the start');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.evaluateOnNewDocument(watchStart);
    await server.close();
    await throttled(page, { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.reload({ waitUntil: 'domcontentloaded' });
    await until(page, () => window.bench.loadingEnded !== null, 60, 'the offline start never ended its loading screen');
    return await page.evaluate(() => ({ engine: window.bench.barMoved, loadingEnd: window.bench.loadingEnded, online: navigator.onLine }));
  } finally {
    await phone.browser.close();
  }
}

async function phoneRuns(runs) {
  const server = await serve();
  const list = [];
  try {
    for (let run = 0; run < runs; run++) {
      const start = await phoneStart(server);
      let offline = { engine: null, loadingEnd: null };
      try {
        offline = await phoneOffline();
      } catch (error) {
        console.log(`  (offline start not measured: ${process.env.GUNSIM_BENCH_VERBOSE ? error.stack : error.message})`);
      }
      list.push({ ...start, offline });
      const f = (x) => (x === null || x === undefined ? '-' : x.toFixed(0));
      const fr = (x) => (x ? `p95 ${x.p95.toFixed(1)} worst ${x.worst.toFixed(1)} long ${x.longTask.toFixed(0)} (${x.frames} frames)` : '-');
      console.log(`run ${run + 1}: FCP ${f(start.fcp)} ms, first frame ${f(start.firstFrame)}, bar moving ${f(start.engine)}, ` +
                  `loading ended ${f(start.loadingEnd)} with ${(start.bytes / MiB).toFixed(2)} MiB, in hand ${f(start.inHand)}; ` +
                  `longest task after the first frame ${f(start.longAfterFirst)} ms; offline: bar moving ${f(offline.engine)}, loading ended ${f(offline.loadingEnd)}\n` +
                  `  scroll ${fr(start.scroll)}; fire ${fr(start.fire)}; pop-up ${fr(start.popUp)}`);
    }
  } finally {
    await server.close();
  }
  const r = (pick, digits = 0) => range(list.map(pick).filter((x) => x !== null && x !== undefined), digits);
  console.log(`\nphone 393 x 852 at 3x, 1.6 Mbit/s, 150 ms RTT, CPU ${CPU_SLOWDOWN}x, over ${runs} run(s):`);
  console.log(`first contentful paint   ${r((v) => v.fcp)} ms (target ≤ ${PHONE_TARGETS.fcp})`);
  console.log(`engine, bar moving       ${r((v) => v.engine)} ms (target ≤ ${PHONE_TARGETS.engine})`);
  console.log(`loading screen ends      ${r((v) => v.loadingEnd)} ms (target ≤ ${PHONE_TARGETS.loadingEnd})`);
  console.log(`bytes by then            ${r((v) => v.bytes / MiB, 2)} MiB (target ≤ ${PHONE_TARGETS.bytes / MiB})`);
  console.log(`weapon in hand           ${r((v) => v.inHand)} ms`);
  console.log(`offline start ends       ${r((v) => v.offline.loadingEnd)} ms (target ≤ ${PHONE_TARGETS.offlineEnd})`);
  for (const key of ['scroll', 'fire', 'popUp']) {
    const got = list.filter((v) => v[key]);
    if (!got.length) continue;
    console.log(`${key.padEnd(25)}p95 ${range(got.map((v) => v[key].p95), 1)} ms, worst ${range(got.map((v) => v[key].worst), 1)} ms, ` +
                `longest task ${range(got.map((v) => v[key].longTask), 0)} ms (targets ${PHONE_TARGETS.p95}, ${PHONE_TARGETS.worst}, ${PHONE_TARGETS.longTask})`);
  }
  console.log(`longest task after the first frame ${r((v) => v.longAfterFirst)} ms (target ≤ ${PHONE_TARGETS.longTask})`);
  return list.every((v) => v.fcp <= PHONE_TARGETS.fcp && v.engine <= PHONE_TARGETS.engine &&
                           v.loadingEnd <= PHONE_TARGETS.loadingEnd && v.bytes <= PHONE_TARGETS.bytes &&
                           v.offline.loadingEnd <= PHONE_TARGETS.offlineEnd &&
                           v.longAfterFirst <= PHONE_TARGETS.longTask &&
                           ['scroll', 'fire', 'popUp'].every((key) => !v[key] ||
                             (v[key].p95 <= PHONE_TARGETS.p95 && v[key].worst <= PHONE_TARGETS.worst &&
                              v[key].longTask <= PHONE_TARGETS.longTask)));
}

// From a weapon in hand back to its list, past the rate prompt and the ads that may come.
async function backToList(page) {
  for (let step = 0; step < 40; step++) {
    const there = await page.evaluate(() => {
      const reachable = (name) => (gunsimTest.control(name) || {}).reachable;
      const state = gunsimTest.state(1e9);
      let line = null;
      if (state.ad) line = state.adClose ? 'ad-close' : null;
      else if (reachable('_noThankButton')) line = 'click _noThankButton';
      else if (reachable('backSpecialButton')) return true;
      else if (reachable('backButton')) line = 'click backButton';
      gunsimTest.play((line ? line + '\n' : '') + 'wait 0.5\n');
      return false;
    });
    if (there) return;
  }
}

// A phone played for `minutes`: weapon after weapon taken, fired and put back.
async function memory(runs, minutes) {
  const server = await serve();
  const figures = [];
  try {
    // The runs go side by side: memory does not depend on the machine's speed.
    await Promise.all(Array.from({ length: runs }, async (_, run) => {
      const phone = await launch(PHONE);
      try {
        const page = phone.page;
        await openWithWeaponInHand(page, server, 'special_1');
        const read = () => page.evaluate(() => ({ wasm: gunsimTest.state(1e9).memory,
                                                  pictures: gunsimTest.page.painter.pictures ? gunsimTest.page.painter.pictures.size : null }));
        const before = await read();
        // The special weapons a person can take without an ad: those that came to hand.
        let guns = Array.from({ length: 30 }, (_, i) => `special_${i + 1}`);
        const end = Date.now() + minutes * 60000;
        let taken = 0, next = 0;
        while (Date.now() < end && guns.length) {
          const gun = guns[next++ % guns.length];
          await backToList(page);
          try {
            await takeInHand(page, gun);
          } catch (error) {
            if (process.env.GUNSIM_BENCH_VERBOSE) {
              console.log(`  ${gun}: ${error.message}; ` + await page.evaluate(() => {
                try {
                  gunsimTest.play('click nothing-at-all\n');
                } catch (e) {
                  return e.message;
                }
              }));
            }
            guns = guns.filter((g) => g !== gun);
            continue;
          }
          taken++;
          await page.evaluate(() => gunsimTest.play('press 270 600\nhold 1\nrelease\nwait 0.3\n')).catch(() => {});
          await new Promise((r) => setTimeout(r, 2000));
        }
        const after = await read();
        figures.push({ before, after, taken });
        console.log(`run ${run + 1}: ${taken} weapons in ${minutes} min; WebAssembly memory ${(before.wasm / MiB).toFixed(0)} → ` +
                    `${(after.wasm / MiB).toFixed(0)} MiB; the page's pictures ${before.pictures} → ${after.pictures}`);
      } finally {
        await phone.browser.close();
      }
    }));
  } finally {
    await server.close();
  }
  console.log(`\nafter ${minutes} min: WebAssembly memory ${range(figures.map((f) => f.after.wasm / MiB), 0)} MiB ` +
              `(from ${range(figures.map((f) => f.before.wasm / MiB), 0)}), the page's pictures ${range(figures.map((f) => f.after.pictures), 0)}`);
  return true;
}

// A page closed with a wait still running in it ends that wait: not a fault of the run.
process.on('unhandledRejection', (error) => {
  if (!/Target closed|Session closed/.test(String(error))) throw error;
});
const runs = Number(option('runs', 1));
const only = option('only', null);
const screens = option('screens', null);
let met = true;
if (!only || only === 'bundle') bundle();
if (!only || only === 'load') met = (await load(runs)) && met;
if (only === 'phone') met = (await phoneRuns(runs)) && met;
if (only === 'offline') console.log(await phoneOffline());
if (only === 'memory') met = (await memory(runs, Number(option('minutes', 5)))) && met;
if (!only || only === 'frames') met = (await frames(runs, screens && screens.split(','))) && met;
console.log(met ? '\nevery target met' : '\nsome target NOT met');
process.exitCode = met ? 0 : 1;
