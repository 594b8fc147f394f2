// Starts the app in the page: the painter, the fonts, the files of the first frame and the
// stored data, while the WebAssembly module loads; after the first frame, the rest of the files
// the game scene reads, in the background, and the service worker that keeps them for offline
// starts. The other files come when the app reads them. Also the page's test hook,
// window.gunsimTest.
'use strict';

(async function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const started = performance.now();
  GS.painter = new GS.CanvasPainter(canvas);
  GS.firstFrame = new Promise((resolve) => {
    const end = GS.painter.end.bind(GS.painter);
    GS.painter.end = function () {
      end();
      if (this.frame === 1) resolve(performance.now());
    };
  });

  const latin = new FontFace('DejaVu Sans', 'url(fonts/DejaVuSans.ttf)');
  const devanagari = new FontFace('Lohit Devanagari', 'url(fonts/Lohit-Devanagari.ttf)');
  document.fonts.add(latin);
  document.fonts.add(devanagari);
  // Hindi texts draw in their font as soon as it is in; Latin ones wait for theirs.
  devanagari.load().catch(() => console.warn('gunsim: the Devanagari font did not load'));
  // The module loads while the list and the files of the first frame come.
  let files = null;
  const ready = (async () => {
    files = new GS.Files(await (await fetch('files.json')).json());
    GS.files = files;
    await Promise.all([files.fetchStage(0), latin.load().catch(() => {})]);
  })();

  // Browsers keep sound locked and, on some phones, the motion sensor behind a prompt until the
  // person touches the page.
  let asked = false;
  const firstTouch = () => {
    GS.audio.unlock();
    if (asked) return;
    asked = true;
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().catch(() => {});
    }
  };
  for (const type of ['touchend', 'mouseup', 'keydown']) window.addEventListener(type, firstTouch, true);

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [
      () => {
        const Module = window.Module;
        Module.addRunDependency('gunsim-files');
        // The remote configuration: the address in the page's query, else the document next to it.
        Module.ENV.GUNSIM_REMOTE_CONFIG = params.get('config') || new URL('remote_config.json', location.href).href;
        // The stored data is read while the files of the first frame come.
        Module.FS.mkdir('/data');
        Module.FS.mount(Module.FS.filesystems.IDBFS, {}, '/data');
        const stored = new Promise((resolve) =>
          Module.FS.syncfs(true, (error) => {
            if (error) console.error('gunsim: cannot read the stored data: ' + error);
            resolve();
          })
        );
        Promise.all([ready.then(() => files.layOut(Module.FS)), stored]).then(() =>
          Module.removeRunDependency('gunsim-files')
        );
      },
    ],
  };
  const script = document.createElement('script');
  script.src = 'gunsim.js';
  document.body.appendChild(script);

  const firstFrameAt = await GS.firstFrame;
  GS.timings = { firstFrame: firstFrameAt - started };
  await ready;
  await files.fetchStage(1);
  await files.takeKept();
  GS.allFiles = true;
  // Once the files of the start are in, the service worker keeps them for the next start, online
  // or not, and every file fetched later as it comes.
  if ('serviceWorker' in navigator && params.get('sw') !== 'off') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('gunsim: no offline start: ' + error));
  }
})();

// What browser tests read of the app: positions in the page's CSS pixels.
window.gunsimTest = {
  toPage(point) {
    if (!point) return null;
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / box.width;
    return { x: box.left + point.x / scale, y: box.top + point.y / scale, reachable: point.reachable,
             width: point.width / scale, height: point.height / scale };
  },
  // The centre and size of the shown control of that name, or null.
  control(name) {
    return this.toPage(JSON.parse(Module.ccall('gunsim_probe_control', 'string', ['string'], [name])));
  },
  // The gun in hand and its bullets, the unlocked weapons, the ad shown and the log from `fromLine`.
  state(fromLine = 0) {
    const state = JSON.parse(Module.ccall('gunsim_probe_state', 'string', ['number'], [fromLine]));
    state.adClose = this.toPage(state.adClose);
    return state;
  },
  // The app's frames so far.
  frames() {
    return GS.frames || 0;
  },
  // Plays script lines of the headless host on the app; throws the script's error.
  play(lines) {
    const error = Module.ccall('gunsim_probe_play', 'string', ['string'], [lines]);
    if (error) throw new Error(error);
  },
  // The milliseconds each of `count` timed frames took.
  timeFrames(count) {
    return JSON.parse(Module.ccall('gunsim_probe_frames', 'string', ['number'], [count]));
  },
};
