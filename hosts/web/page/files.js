// The files the app reads, laid out in the page's file system before the app starts. The list
// (files.json, written with the bundle) names every file as it is sent, with its size, when it
// is wanted and, for a picture or a sound sent compressed, the name the app reads it by:
//   0  before the first frame (the shipped data and the loading screen's pictures), in one file,
//   1  right after it, in the background, before the game scene is built (the rest of the
//      screens), in one file too,
//   2  in the background once those are in (the music, the colour wheel, the full-screen ads),
//   3  when the app asks for it (the weapons' pictures in hand and sounds; a list asks for those
//      of the entries it shows).
// Pictures come as WebP and sounds as Opus: the browser decodes them, and what the app reads is
// written under the file's own name: a picture as its pixels behind a small header (the engine's
// web decoder reads it), a sound as a 16-bit WAV at its own rate.
//
// Every listed file is there from the start, empty until its bytes arrive, so that the app finds
// and lists it; each is written whole (FS.writeFile) as its bytes come. The app asks whether a
// file has come (arrived) and for one in the background (fetchLater) before it reads it; a file
// read all the same before its bytes arrived is fetched there and then, synchronously, when it
// is sent as it is (need). What is fetched goes into the cache of this build, which the service
// worker answers from.

import { decodePicture } from './decoder.js';

// Decodes pictures in a few workers (decoder.js), side by side and off the page's thread; on the
// page's thread where workers cannot decode. The workers are started when pictures come and
// ended once none has come for a second.
class PictureDecoders {
  constructor(count) {
    this.count = count;
    this.workers = [];
    this.waiting = new Map(); // id -> { resolve, reject }
    this.next = 0;
    this.idle = null;
    this.usable = typeof Worker !== 'undefined' && typeof OffscreenCanvas !== 'undefined';
  }

  start() {
    for (let i = this.workers.length; i < this.count; i++) {
      try {
        const worker = new Worker(new URL('./decoder.js', import.meta.url), { type: 'module' });
        worker.onmessage = (event) => this.answered(event.data);
        this.workers.push(worker);
      } catch {
        break;
      }
    }
    if (!this.workers.length) this.usable = false;
  }

  answered({ id, bytes, error }) {
    const waiting = this.waiting.get(id);
    this.waiting.delete(id);
    if (error) waiting.reject(new Error(error));
    else waiting.resolve(bytes);
    if (this.waiting.size === 0) {
      clearTimeout(this.idle);
      this.idle = setTimeout(() => {
        if (this.waiting.size) return;
        for (const worker of this.workers) worker.terminate();
        this.workers = [];
      }, 1000);
    }
  }

  decode(bytes) {
    if (this.usable) this.start();
    if (!this.usable) return decodePicture(bytes);
    clearTimeout(this.idle);
    const id = this.next++;
    const copy = bytes.slice();
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.workers[id % this.workers.length].postMessage({ id, bytes: copy }, [copy.buffer]);
    });
  }
}

// An Opus sound as a 16-bit PCM WAV at `rate` samples a second.
async function decodeSound(bytes, rate) {
  const context = new OfflineAudioContext(1, 1, rate);
  const buffer = await context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
  const channels = buffer.numberOfChannels, frames = buffer.length;
  const out = new Uint8Array(44 + frames * channels * 2);
  const view = new DataView(out.buffer);
  const text = (at, s) => [...s].forEach((c, i) => view.setUint8(at + i, c.charCodeAt(0)));
  text(0, 'RIFF');
  view.setUint32(4, out.length - 8, true);
  text(8, 'WAVEfmt ');
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, channels, true);
  view.setUint32(24, buffer.sampleRate, true);
  view.setUint32(28, buffer.sampleRate * channels * 2, true);
  view.setUint16(32, channels * 2, true);
  view.setUint16(34, 16, true);
  text(36, 'data');
  view.setUint32(40, frames * channels * 2, true);
  const data = Array.from({ length: channels }, (_, c) => buffer.getChannelData(c));
  const samples = new Int16Array(out.buffer, 44, frames * channels);
  for (let i = 0, k = 0; i < frames; i++) {
    for (let c = 0; c < channels; c++, k++) {
      const s = Math.max(-1, Math.min(1, data[c][i]));
      samples[k] = s < 0 ? s * 0x8000 : s * 0x7fff;
    }
  }
  return out;
}

export class Files {
  constructor(list) {
    this.list = list;
    this.FS = null; // the app's file system, once laid out
    this.early = new Map(); // app path -> bytes decoded before the file system existed
    this.arrivedFiles = new Set(); // the app paths whose bytes are in
    this.coming = new Map(); // sent url -> the promise of its arrival
    // Each entry by the url it is sent as and by the path the app reads it by.
    this.entries = new Map(list.files.map((f) => [f[0], f]));
    this.byAppPath = new Map(list.files.map((f) => [f[3] || f[0], f]));
    this.cache = self.caches ? caches.open('gunsim-' + list.build).catch(() => null) : null;
    this.pictures = new PictureDecoders(Math.max(2, Math.min(4, (navigator.hardwareConcurrency || 4) - 1)));
  }

  // Puts a fetched response where the service worker looks, so a later visit finds it offline.
  keep(url, response) {
    if (this.cache) this.cache.then((cache) => cache && cache.put(url, response)).catch(() => {});
  }

  // The bytes of a file sent as `url` are in: decoded when they must be, then written to the
  // file system, or kept until it exists.
  async arrive(url, bytes) {
    const entry = this.entries.get(url);
    const appPath = entry[3] || url;
    if (this.arrivedFiles.has(appPath)) return;
    if (entry[3]) {
      try {
        bytes = url.endsWith('.webp') ? await this.pictures.decode(bytes) : await decodeSound(bytes, entry[4]);
      } catch (error) {
        // Read as empty: the app reports the file it cannot read and goes on.
        console.error('gunsim: cannot decode ' + url + ': ' + error);
        bytes = new Uint8Array(0);
      }
      if (this.arrivedFiles.has(appPath)) return;
    }
    this.arrivedFiles.add(appPath);
    if (this.FS) this.FS.writeFile('/' + appPath, bytes, { canOwn: true });
    else this.early.set(appPath, bytes);
  }

  // Fetches the file sent as `url` once, however often asked.
  fetchOne(url) {
    if (!this.coming.has(url)) {
      this.coming.set(url, (async () => {
        try {
          const response = await fetch(url);
          if (!response.ok) throw new Error(response.status);
          this.keep(url, response.clone());
          await this.arrive(url, new Uint8Array(await response.arrayBuffer()));
        } catch (error) {
          this.coming.delete(url); // asked again, it is fetched again
          console.warn('gunsim: cannot fetch ' + url + ': ' + error);
        }
      })());
    }
    return this.coming.get(url);
  }

  // Fetches the files of a stage, a few at a time; answers when all are in. Those of the first
  // frame and those of the game scene come in one request each, as one file holding them one
  // after the other.
  async fetchStage(stage, parallel = 6) {
    const packs = this.list.packs || {};
    if (packs[stage] && (await this.fetchPack(stage, packs[stage]))) return;
    const wanted = this.list.files.filter((f) => f[2] === stage).map((f) => f[0]);
    let next = 0;
    const worker = async () => {
      while (next < wanted.length) await this.fetchOne(wanted[next++]);
    };
    await Promise.all(Array.from({ length: parallel }, worker));
  }

  // Answers whether the files of `stage` came, whole, in the pack (gzipped).
  async fetchPack(stage, pack) {
    try {
      const response = await fetch(pack);
      if (!response.ok) throw new Error(response.status);
      this.keep(pack, response.clone());
      // A pack is gzipped whatever the server does.
      const unzipped = response.body.pipeThrough(new DecompressionStream('gzip'));
      const bytes = new Uint8Array(await new Response(unzipped).arrayBuffer());
      const parts = [];
      let at = 0;
      for (const [url, size, wanted] of this.list.files) {
        if (wanted !== stage) continue;
        parts.push([url, bytes.subarray(at, at + size)]);
        at += size;
      }
      if (at !== bytes.length) throw new Error('its size is not that of the files it holds');
      await Promise.all(parts.map(([url, part]) => {
        const arrival = this.arrive(url, part.slice());
        if (!this.coming.has(url)) this.coming.set(url, arrival);
        return arrival;
      }));
      return true;
    } catch (error) {
      console.warn('gunsim: cannot fetch ' + pack + ': ' + error);
      return false;
    }
  }

  // The files wanted only when asked for that an earlier visit kept: taken from the cache now,
  // so that an offline start has them.
  async takeKept() {
    const cache = this.cache && (await this.cache);
    if (!cache) return;
    for (const [url, , wanted] of this.list.files) {
      if (wanted < 3 || this.coming.has(url)) continue;
      const kept = await cache.match(url);
      if (kept && !this.coming.has(url)) {
        const bytes = new Uint8Array(await kept.arrayBuffer());
        if (!this.coming.has(url)) this.coming.set(url, this.arrive(url, bytes));
      }
    }
  }

  // Whether every file of the stages up to `stage` is in.
  ready(stage) {
    for (const [url, , wanted, appPath] of this.list.files) {
      if (wanted <= stage && !this.arrivedFiles.has(appPath || url)) return false;
    }
    return true;
  }

  // Makes every listed file in the app's file system (called before the app starts).
  layOut(FS) {
    this.FS = FS;
    for (const appPath of this.byAppPath.keys()) {
      FS.mkdirTree('/' + appPath.substring(0, appPath.lastIndexOf('/')));
      FS.writeFile('/' + appPath, this.early.get(appPath) || new Uint8Array(0), { canOwn: true });
    }
    this.early.clear();
  }

  // Whether the app's file at `path` (absolute) is in: every file not on the list is.
  arrived(path) {
    const appPath = path.replace(/^\/+/, '');
    return !this.byAppPath.has(appPath) || this.arrivedFiles.has(appPath);
  }

  // Asks for the app's file at `path` in the background.
  fetchLater(path) {
    const entry = this.byAppPath.get(path.replace(/^\/+/, ''));
    if (entry) this.fetchOne(entry[0]);
  }

  // Called by the app before it reads `path` (absolute): a listed file sent as it is whose bytes
  // have not arrived is fetched now. One the browser must decode cannot be: it is asked for, and
  // read as it is now.
  need(path) {
    const appPath = path.replace(/^\/+/, '');
    const entry = this.byAppPath.get(appPath);
    if (!entry || this.arrivedFiles.has(appPath)) return;
    const url = entry[0];
    if (entry[2] < 3) console.warn('gunsim: ' + appPath + ' was needed before it arrived');
    if (entry[3]) {
      this.fetchOne(url);
      return;
    }
    const request = new XMLHttpRequest();
    request.open('GET', url, false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    try {
      request.send(null);
    } catch {
      // offline: reported below
    }
    if (request.status !== 200) {
      // Read as empty: the app reports the file it cannot read and goes on.
      console.error('gunsim: cannot fetch ' + url + ' (' + (request.status || 'offline') + ')');
      this.arrive(url, new Uint8Array(0));
      return;
    }
    const text = request.responseText;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    // Kept for the next start, online or not.
    this.keep(url, new Response(bytes));
    this.coming.set(url, this.arrive(url, bytes));
  }
}
