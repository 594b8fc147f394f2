// Starts the app in the page: the painter, the fonts, the files of the first frame and the
// stored data, while the WebAssembly module loads; after the first frame, while the loading
// screen runs, the rest of the files the game scene reads (it is built once they are in), then
// those of the background (the music, the full-screen ads), and the service worker that keeps
// them for offline starts. The other files come when the app asks for them.
//
// The page's parts reach the module as its `page` (the module's own code calls them as GS, see
// page_parts.js); the page leaves one global, its test hook window.gunsimTest, documented below.
import { CanvasPainter } from './painter.js';
import { WebAudio } from './audio.js';
import { Device } from './device.js';
import { Files } from './files.js';
import { Notice, Writer } from './writer.js';
import { BackKey } from './back.js';

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');
const started = performance.now();

// What the module calls in the page.
const page = {
  painter: new CanvasPainter(canvas),
  audio: new WebAudio(),
  device: null, // with the page's notice, below
  files: null, // once the list of files is in
  frames: 0, // the app's frames so far, counted by the module
  timings: {},
  allFiles: false, // every file wanted at start is in
};
page.firstFrame = new Promise((resolve) => {
  const end = page.painter.end.bind(page.painter);
  page.painter.end = function () {
    end();
    if (this.frame === 1) resolve(performance.now());
  };
});
let app = null; // the running module
const notice = new Notice(document.getElementById('notice'));
page.device = new Device(notice);
// One running copy of the app among this browser's tabs (writer.js).
const writer = new Writer(notice);
// The browser's back as the app's back key, from the app's first frame.
const back = new BackKey(() => app && app.calledRun && app.ccall('gunsim_back', null, [], []), notice);
page.quit = () => {
  canvas.hidden = true;
  back.leave();
};
// Another tab asks to continue there: this copy stops, after writing what it has when `write`.
writer.handOver = async (write) => {
  if (!app || !app.calledRun) return;
  app.ccall('gunsim_hand_over', null, ['number'], [write ? 1 : 0]);
  canvas.hidden = true;
  if (!write) return;
  // A copy under way ends first; then one more, of the settings just written.
  while (app.gunsimStorage && app.gunsimStorage.busy) await new Promise((resolve) => setTimeout(resolve, 50));
  await new Promise((resolve, reject) => app.FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
};

const latin = new FontFace('DejaVu Sans', 'url(fonts/DejaVuSans.woff2)');
const devanagari = new FontFace('Lohit Devanagari', 'url(fonts/Lohit-Devanagari.woff2)');
document.fonts.add(latin);
document.fonts.add(devanagari);
// Latin texts wait for their font; the Devanagari one comes after the first frame, so as not
// to hold the module up, and Hindi texts draw in it as soon as it is in.
// The module loads while the list and the files of the first frame come.
const ready = (async () => {
  page.files = new Files(await (await fetch('files.json')).json());
  await Promise.all([page.files.fetchStage(0), latin.load().catch(() => {})]);
})();

// Portrait only: where the page runs full screen (an installed app, or the browser's full screen),
// the screen is locked upright; elsewhere a phone held sideways sees the page's "turn your phone".
const lockUpright = () => {
  const fullScreen = document.fullscreenElement || matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  if (fullScreen && screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(() => {});
};
document.addEventListener('fullscreenchange', lockUpright);

// Browsers keep sound locked and, on some phones, the motion sensor behind a prompt until the
// person touches the page.
let asked = false;
const firstTouch = () => {
  page.audio.unlock();
  lockUpright();
  if (asked) return;
  asked = true;
  if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
    DeviceMotionEvent.requestPermission().catch(() => {});
  }
};
for (const type of ['touchend', 'mouseup', 'keydown']) window.addEventListener(type, firstTouch, true);

// What browser tests and benchmarks read of the app: positions in the page's CSS pixels.
window.gunsimTest = {
  // The page's parts (painter, files, frame count, timings, allFiles, firstFrame) and the
  // running module (its FS, ccall), for tests that look inside.
  page,
  get module() {
    return app;
  },
  // Whether the app's main has run.
  running() {
    return !!(app && app.calledRun);
  },
  toPage(point) {
    if (!point) return null;
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / box.width;
    return { x: box.left + point.x / scale, y: box.top + point.y / scale, reachable: point.reachable,
             width: point.width / scale, height: point.height / scale };
  },
  // The centre and size of the shown control of that name, or null.
  control(name) {
    return this.toPage(JSON.parse(app.ccall('gunsim_probe_control', 'string', ['string'], [name])));
  },
  // The gun in hand and its bullets, the unlocked weapons, the ad shown and the log from `fromLine`.
  state(fromLine = 0) {
    const state = JSON.parse(app.ccall('gunsim_probe_state', 'string', ['number'], [fromLine]));
    state.adClose = this.toPage(state.adClose);
    return state;
  },
  // The app's frames so far.
  frames() {
    return page.frames;
  },
  // Plays script lines of the headless host on the app; throws the script's error.
  play(lines) {
    const error = app.ccall('gunsim_probe_play', 'string', ['string'], [lines]);
    if (error) throw new Error(error);
  },
  // The milliseconds each of `count` timed frames took.
  timeFrames(count) {
    return JSON.parse(app.ccall('gunsim_probe_frames', 'string', ['number'], [count]));
  },
};

// The app's log lines ("[Info] …", "[Warning] …", "[Error] …") go to the console at their level;
// other output of the module at that of its stream.
const logLine = (fallback) => (text) => {
  if (text.startsWith('[Info] ')) console.log(text);
  else if (text.startsWith('[Warning] ')) console.warn(text);
  else if (text.startsWith('[Error] ')) console.error(text);
  else fallback(text);
};

const { default: createGunsim } = await import('./gunsim.js');
createGunsim({
  canvas,
  page,
  print: logLine((text) => console.log(text)),
  printErr: logLine((text) => console.error(text)),
  preRun: [
    (module) => {
      app = module;
      module.addRunDependency('gunsim-files');
      // The remote configuration: the document next to the page, whatever the page's address
      // says (a server, or a test's, decides what that document holds).
      module.ENV.GUNSIM_REMOTE_CONFIG = new URL('remote_config.json', location.href).href;
      // The stored data is read while the files of the first frame come, once this page is
      // the one copy of the app that runs.
      module.FS.mkdir('/data');
      module.FS.mount(module.FS.filesystems.IDBFS, {}, '/data');
      const stored = writer.claim().then(() => new Promise((resolve) =>
        module.FS.syncfs(true, (error) => {
          if (error) console.error('gunsim: cannot read the stored data: ' + error);
          resolve();
        })
      ));
      Promise.all([ready.then(() => page.files.layOut(module.FS)), stored]).then(() =>
        module.removeRunDependency('gunsim-files')
      );
    },
  ],
});

// The game scene's files come once the module is in (its download ended: they no longer share
// the network with it), or at the first frame, whichever is first.
const moduleIn = new Promise((resolve) => {
  const seen = (entries) => entries.some((entry) => entry.name.endsWith('/gunsim.wasm') && entry.responseEnd > 0);
  if (seen(performance.getEntriesByType('resource'))) return resolve();
  new PerformanceObserver((list, observer) => {
    if (!seen(list.getEntries())) return;
    observer.disconnect();
    resolve();
  }).observe({ type: 'resource' });
});
const gameFiles = (async () => {
  await Promise.race([moduleIn, page.firstFrame]);
  await ready;
  await page.files.fetchStage(1);
})();
const firstFrameAt = await page.firstFrame;
back.start();
page.timings.firstFrame = firstFrameAt - started;
devanagari.load().catch(() => console.warn('gunsim: the Devanagari font did not load'));
await gameFiles;
await page.files.fetchStage(2);
await page.files.takeKept();
page.allFiles = true;
// Once the files of the start are in, the service worker keeps them for the next start, online
// or not, and every file fetched later as it comes.
if ('serviceWorker' in navigator && params.get('sw') !== 'off') {
  navigator.serviceWorker
    .register('sw.js')
    .then(watchForNewVersion)
    .catch((error) => console.warn('gunsim: no offline start: ' + error));
}

// A new version: its service worker installs beside this one's and waits, so that this page
// never mixes the two versions' files. The page says so, and on the home screen (the safe
// moment: nothing in hand, nothing open) it saves, lets the new worker take over and starts
// again on the new version; the old files go when the new worker is active.
function watchForNewVersion(registration) {
  const banner = document.getElementById('update');
  const atHome = () =>
    app && app.calledRun && (JSON.parse(app.ccall('gunsim_probe_control', 'string', ['string'], ['specialModeButton'])) || {}).reachable;
  let switching = false;
  let offered = false;
  const offer = (worker) => {
    if (offered || !navigator.serviceWorker.controller) return;
    offered = true;
    banner.textContent = 'A new version is ready: it starts when you are back on the home screen.';
    banner.hidden = false;
    const timer = setInterval(async () => {
      if (writer.stopped || !atHome()) return;
      clearInterval(timer);
      switching = true;
      banner.textContent = 'Starting the new version…';
      await writer.handOver(true).catch((error) => console.error('gunsim: ' + error));
      worker.postMessage({ type: 'activate' });
    }, 1000);
  };
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (switching) location.reload();
  });
  if (registration.waiting) offer(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') offer(worker);
    });
  });
  // A page left open looks for a new version when it is shown again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration.update().catch(() => {});
  });
}
