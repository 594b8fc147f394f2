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
//
//   node bench/web/web_bench.mjs [--runs N] [--only frames|load|bundle] [--screens home,language]
//
// Needs build/web (scripts/build-web.sh), a Release app_bench (build/release/bench/app_bench, or
// GUNSIM_APP_BENCH) and tests/web's packages (npm ci in tests/web).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { BUNDLE, COMPRESSED, ROOT, serve, launch, until, takeInHand } from '../../tests/web/harness.mjs';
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
    await until(page, () => window.GS && GS.files && GS.files.ready(1) && gunsimTest.frames() > 2, 60,
                'the game scene never got its files');
    const there = await page.evaluate((screen) => {
      gunsimTest.play(screen.route);
      return benchShown(screen);
    }, screen);
    if (!there) throw new Error(`the route to ${screen.key} did not get there`);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true });
    await until(page, (n) => document.getElementById('screen').width === 1080 && gunsimTest.frames() > n, 10,
                'the canvas never took the new size', await page.evaluate(() => gunsimTest.frames() + 2));
    const result = await page.evaluate((screen, warm, batch, batches) => {
      if (!benchShown(screen)) return { error: `${screen.key} went away as the screen turned to 1080 x 1920` };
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
      const anew = timed(() => (GS.painter.stale = true));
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
      const at = await GS.firstFrame;
      return { at, wall: performance.timeOrigin + at, loading: gunsimTest.control('_loadingPopUp') !== null };
    });
    await until(page, () => GS.files.ready(1) && gunsimTest.control('_loadingPopUp') === null, 60,
                'the loading screen never ended');
    const loadingEnded = await page.evaluate(() => performance.now());
    await until(page, () => GS.allFiles === true, 60, 'the files wanted at start never all came');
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

const runs = Number(option('runs', 1));
const only = option('only', null);
const screens = option('screens', null);
let met = true;
if (!only || only === 'bundle') bundle();
if (!only || only === 'load') met = (await load(runs)) && met;
if (!only || only === 'frames') met = (await frames(runs, screens && screens.split(','))) && met;
console.log(met ? '\nevery target met' : '\nsome target NOT met');
process.exitCode = met ? 0 : 1;
