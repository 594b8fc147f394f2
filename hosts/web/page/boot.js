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

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');
const started = performance.now();

// What the module calls in the page.
const page = {
  painter: new CanvasPainter(canvas),
  audio: new WebAudio(),
  device: new Device(),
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

// Browsers keep sound locked and, on some phones, the motion sensor behind a prompt until the
// person touches the page.
let asked = false;
const firstTouch = () => {
  page.audio.unlock();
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

const { default: createGunsim } = await import('./gunsim.js');
createGunsim({
  canvas,
  page,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  preRun: [
    (module) => {
      app = module;
      module.addRunDependency('gunsim-files');
      // The remote configuration: the address in the page's query, else the document next to it.
      module.ENV.GUNSIM_REMOTE_CONFIG = params.get('config') || new URL('remote_config.json', location.href).href;
      // The stored data is read while the files of the first frame come.
      module.FS.mkdir('/data');
      module.FS.mount(module.FS.filesystems.IDBFS, {}, '/data');
      const stored = new Promise((resolve) =>
        module.FS.syncfs(true, (error) => {
          if (error) console.error('gunsim: cannot read the stored data: ' + error);
          resolve();
        })
      );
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
page.timings.firstFrame = firstFrameAt - started;
devanagari.load().catch(() => console.warn('gunsim: the Devanagari font did not load'));
await gameFiles;
await page.files.fetchStage(2);
await page.files.takeKept();
page.allFiles = true;
// Once the files of the start are in, the service worker keeps them for the next start, online
// or not, and every file fetched later as it comes.
if ('serviceWorker' in navigator && params.get('sw') !== 'off') {
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('gunsim: no offline start: ' + error));
}
