// The files the app reads, laid out in the page's file system before the app starts. The list
// (files.json, written with the bundle) names every file with its size and when it is wanted:
//   0  before the first frame (the shipped data and the loading screen's pictures),
//   1  right after it, in the background (the rest of the screens, the music),
//   2  when the app first reads it (the weapons' pictures in hand and sounds, the full-screen ads).
// Each file is there from the start with its size; its bytes arrive when fetched. A file read
// before its bytes arrived is fetched there and then, synchronously. What is fetched goes into
// the cache of this build, which the service worker answers from.
'use strict';

(function () {
  class Files {
    constructor(list) {
      this.list = list;
      this.nodes = new Map(); // url -> node
      this.cache = window.caches ? caches.open('gunsim-' + list.build).catch(() => null) : null;
    }

    // Fetches the files of a stage, a few at a time; answers when all are in. Those of the first
    // frame come in one request, as one file holding them one after the other.
    async fetchStage(stage, parallel = 6) {
      if (stage === 0 && this.list.pack && (await this.fetchPack())) return;
      const wanted = this.list.files.filter((f) => f[2] === stage).map((f) => f[0]);
      let next = 0;
      const worker = async () => {
        while (next < wanted.length) {
          const url = wanted[next++];
          const node = this.nodes.get(url);
          if (node && node.contents) continue;
          try {
            const response = await fetch(url);
            if (!response.ok) throw new Error(response.status);
            // Kept where the service worker looks, so a later visit finds it offline.
            if (this.cache) this.cache.then((cache) => cache && cache.put(url, response.clone())).catch(() => {});
            const bytes = new Uint8Array(await response.arrayBuffer());
            if (node && !node.contents) node.contents = bytes;
            else if (!node) this.early.set(url, bytes);
          } catch (error) {
            console.warn('gunsim: cannot fetch ' + url + ': ' + error);
          }
        }
      };
      await Promise.all(Array.from({ length: parallel }, worker));
    }

    // Answers whether the files of the first frame came, whole, in the pack.
    async fetchPack() {
      const pack = this.list.pack;
      try {
        const response = await fetch(pack);
        if (!response.ok) throw new Error(response.status);
        if (this.cache) this.cache.then((cache) => cache && cache.put(pack, response.clone())).catch(() => {});
        const bytes = new Uint8Array(await response.arrayBuffer());
        let at = 0;
        for (const [url, size, wanted] of this.list.files) {
          if (wanted !== 0) continue;
          const part = bytes.subarray(at, at + size);
          at += size;
          const node = this.nodes.get(url);
          if (!node) this.early.set(url, part);
          else if (!node.contents) node.contents = part;
        }
        if (at !== bytes.length) throw new Error('its size is not that of the files it holds');
        return true;
      } catch (error) {
        console.warn('gunsim: cannot fetch ' + pack + ': ' + error);
        return false;
      }
    }

    // The files wanted only when read that an earlier visit kept: taken from the cache now, as
    // the synchronous fetch of a file read before its bytes arrived reaches the network only.
    async takeKept() {
      const cache = this.cache && (await this.cache);
      if (!cache) return;
      for (const [url, , wanted] of this.list.files) {
        const node = this.nodes.get(url);
        if (wanted < 2 || !node || node.contents) continue;
        const kept = await cache.match(url);
        if (kept && !node.contents) node.contents = new Uint8Array(await kept.arrayBuffer());
      }
    }

    // Whether every file of the stages up to `stage` is in.
    ready(stage) {
      for (const [url, , wanted] of this.list.files) {
        if (wanted > stage) continue;
        const node = this.nodes.get(url);
        if (!node || !node.contents) return false;
      }
      return true;
    }

    // Bytes fetched before the file system existed, by url.
    get early() {
      if (!this._early) this._early = new Map();
      return this._early;
    }

    // Makes every listed file in the app's file system (called before the app starts).
    layOut(FS) {
      for (const [url, size] of this.list.files) {
        const slash = url.lastIndexOf('/');
        const dir = '/' + url.substring(0, slash);
        FS.mkdirTree(dir);
        const node = FS.createFile(dir, url.substring(slash + 1), { isDevice: false }, true, false);
        node.contents = this.early.get(url) || null;
        node.gsSize = size;
        Object.defineProperty(node, 'usedBytes', {
          get() {
            return this.contents ? this.contents.length : this.gsSize;
          },
          set(value) {},
        });
        const files = this;
        const ops = {};
        for (const key of Object.keys(node.stream_ops)) {
          const op = node.stream_ops[key];
          ops[key] = function () {
            if (!node.contents) files.fetchNow(url, node);
            return op.apply(null, arguments);
          };
        }
        node.stream_ops = ops;
        this.nodes.set(url, node);
      }
      this.early.clear();
    }

    // The stage `url` is wanted in.
    stageOf(url) {
      if (!this.stages) this.stages = new Map(this.list.files.map((f) => [f[0], f[2]]));
      return this.stages.get(url);
    }

    fetchNow(url, node) {
      if (this.stageOf(url) < 2) console.warn('gunsim: ' + url + ' was needed before it arrived');
      const request = new XMLHttpRequest();
      request.open('GET', url, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      try {
        request.send(null);
      } catch (error) {}
      if (request.status !== 200) {
        // Read as empty: the app reports the file it cannot read and goes on.
        console.error('gunsim: cannot fetch ' + url + ' (' + (request.status || 'offline') + ')');
        node.contents = new Uint8Array(0);
        return;
      }
      const text = request.responseText;
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
      node.contents = bytes;
      // Kept for the next start, online or not.
      if (this.cache) this.cache.then((cache) => cache && cache.put(url, new Response(bytes))).catch(() => {});
    }
  }

  window.GS = window.GS || {};
  GS.Files = Files;
})();
