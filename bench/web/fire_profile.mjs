// What the page's main thread spends while a finger holds fire (or a tap opens the settings
// pop-up), on the phone of web_bench.mjs --only phone (393 x 852 at 3x, CPU 4x; the network is
// not throttled, the start is not what is looked at): Chromium's trace (the DevTools timeline and
// the V8 sampling profiler) over 3 s of a finger held on special_2 in HOLD mode, summed up by
// event and by function; the animation frames' intervals beside it. Run by hand, one at a time
// on quiet cores (taskset):
//
//   node bench/web/fire_profile.mjs [--popup] [--trace out.json] [--plan] [--shot out.png]
//
// --trace keeps the trace for the DevTools' Performance panel; --plan prints what the painter was
// asked to paint each frame (the regions, the layer's copies, the pictures and the screen's tint).
import fs from 'node:fs';
import { serve, launch, openWithWeaponInHand } from '../../tests/web/harness.mjs';

const PHONE = { width: 393, height: 852, scale: 3 };
const CPU_SLOWDOWN = 4;
const option = (name) => {
  const at = process.argv.indexOf('--' + name);
  return at < 0 ? null : (process.argv[at + 1] && !process.argv[at + 1].startsWith('--') ? process.argv[at + 1] : true);
};

// From a weapon in hand to the home screen, past the ads and the rate prompt.
async function home(page) {
  for (let step = 0; step < 60; step++) {
    const there = await page.evaluate(() => {
      const reachable = (name) => (gunsimTest.control(name) || {}).reachable;
      const state = gunsimTest.state(1e9);
      if (!state.ad && reachable('settingButton')) return true;
      let line = null;
      if (state.ad) line = state.adClose ? 'ad-close' : null;
      else if (reachable('_noThankButton')) line = 'click _noThankButton';
      else if (reachable('backSpecialButton')) line = 'click backSpecialButton';
      else if (reachable('backButton')) line = 'click backButton';
      gunsimTest.play((line ? line + '\n' : '') + 'wait 0.5\n');
      return false;
    });
    if (there) return;
  }
  throw new Error('the home screen never came');
}

// The painter's calls of each frame, kept in the page.
function watchThePlan() {
  const painter = gunsimTest.page.painter;
  window.plan = [];
  let frame = null;
  const wrap = (name, f) => {
    const call = painter[name].bind(painter);
    painter[name] = (...args) => (f(...args), call(...args));
  };
  const round = (list) => list.map((v) => Math.round(v)).join(',');
  wrap('begin', () => window.plan.push((frame = [])));
  wrap('regionBegin', (inLayer, fromLayer, x, y, w, h) =>
    frame.push(`${inLayer ? 'layer' : 'screen'} region ${x},${y} ${w}x${h}${fromLayer ? ' from the layer' : ''}`));
  wrap('layerCopy', (x, y, w, h) => frame.push(`layer copy ${x},${y} ${w}x${h}`));
  wrap('picture', (id, f) => frame.push(`  picture ${id} to ${round(f.slice(4, 8))} tint ${f.slice(8, 12).map((v) => v.toFixed(2))} turned ${f[12].toFixed(1)}`));
  wrap('text', (words) => frame.push(`  text ${words.split('\x1f').join(' ').slice(0, 30)}`));
  wrap('particles', (dots) => frame.push(`  ${dots.length / 7} particles`));
  wrap('screenTint', (r, g, b, a, holes) => a > 0 && frame.push(`screen tint ${a.toFixed(2)}, cut at ${holes.join(',')}`));
}

function summary(events, rafs) {
  const sorted = [...rafs].sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))].toFixed(1);
  console.log(`frames ${rafs.length}: median ${at(0.5)} ms, p95 ${at(0.95)}, worst ${sorted[sorted.length - 1].toFixed(1)}`);
  // The page's main thread: the renderer thread that ran the app's frames.
  const main = events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map((t) => ({ t, n: events.filter((e) => e.pid === t.pid && e.tid === t.tid && e.name === 'FireAnimationFrame').length }))
    .sort((a, b) => b.n - a.n)[0].t;
  const byName = new Map();
  for (const e of events) {
    if (e.pid === main.pid && e.tid === main.tid && e.ph === 'X') byName.set(e.name, (byName.get(e.name) || 0) + (e.dur || 0) / 1000);
  }
  console.log('main thread, by event (ms, nested ones counted in their parents too):');
  for (const [name, ms] of [...byName].sort((a, b) => b[1] - a[1]).slice(0, 20)) console.log(`  ${ms.toFixed(1).padStart(8)}  ${name}`);
  const nodes = new Map(), self = new Map();
  let samples = [], deltas = [];
  for (const e of events) {
    if (e.name !== 'ProfileChunk' || e.pid !== main.pid) continue;
    const data = e.args.data;
    for (const node of (data.cpuProfile && data.cpuProfile.nodes) || []) nodes.set(node.id, node);
    samples = samples.concat((data.cpuProfile && data.cpuProfile.samples) || []);
    deltas = deltas.concat(data.timeDeltas || []);
  }
  for (let i = 0; i < samples.length; i++) {
    const node = nodes.get(samples[i]);
    const f = node ? node.callFrame : { functionName: '?' };
    const key = `${f.functionName || '(anonymous)'} ${f.url ? f.url.split('/').pop() + ':' + f.lineNumber : ''}`;
    self.set(key, (self.get(key) || 0) + (deltas[i + 1] || 0) / 1000);
  }
  console.log('script, by function (self ms; "(program)" is the browser\'s own work: raster, the canvas handed on):');
  for (const [name, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 20)) console.log(`  ${ms.toFixed(1).padStart(8)}  ${name}`);
}

const server = await serve();
const phone = await launch(PHONE);
try {
  const page = phone.page;
  await openWithWeaponInHand(page, server, 'special_2');
  await page.evaluate(() => gunsimTest.play('click modeHoldBtn\nwait 0.3\n'));
  if (option('popup')) await home(page);
  if (option('plan')) await page.evaluate(watchThePlan);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: { includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
      'disabled-by-default-devtools.timeline.frame', 'v8.execute', 'disabled-by-default-v8.cpu_profiler', 'blink', 'cc',
      'toplevel'] },
  });
  await page.evaluate(() => {
    window.rafs = [];
    let last = null;
    const step = (now) => {
      if (last !== null) window.rafs.push(now - last);
      last = now;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  if (option('popup')) {
    const at = await page.evaluate(() => gunsimTest.control('settingButton'));
    await page.touchscreen.tap(at.x, at.y);
    await new Promise((r) => setTimeout(r, 1500));
  } else {
    await page.touchscreen.touchStart(PHONE.width / 2, PHONE.height * 0.55);
    await new Promise((r) => setTimeout(r, 3000));
    await page.touchscreen.touchEnd();
  }
  const rafs = await page.evaluate(() => window.rafs);
  await cdp.send('Tracing.end');
  await done;
  if (option('plan')) for (const frame of await page.evaluate(() => window.plan)) console.log('frame\n' + frame.join('\n'));
  summary(events, rafs);
  if (typeof option('trace') === 'string') fs.writeFileSync(option('trace'), JSON.stringify(events));
  if (typeof option('shot') === 'string') await page.screenshot({ path: option('shot') });
} finally {
  await phone.browser.close();
  await server.close();
}
