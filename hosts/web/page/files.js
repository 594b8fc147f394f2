// The files the app reads, laid out in the page's file system before the app starts. The list
// (files.json, written with the bundle) names every file with its size and when it is wanted:
//   0  before the first frame (the shipped data and the loading screen's pictures),
//   1  right after it, in the background (the rest of the screens, the music),
//   2  when the app first reads it (the weapons' pictures in hand and sounds, the full-screen ads).
// Every listed file is there from the start, empty until its bytes arrive, so that the app finds
// and lists it; each is written whole (FS.writeFile) as its bytes come. The app asks for a file
// before it reads one (need): one whose bytes have not arrived is fetched there and then,
// synchronously. What is fetched goes into the cache of this build, which the service worker
// answers from.

export class Files {
  constructor(list) {
    this.list = list;
    this.FS = null; // the app's file system, once laid out
    this.early = new Map(); // url -> bytes fetched before the file system existed
    this.arrived = new Set(); // urls whose bytes are in
    this.stages = new Map(list.files.map((f) => [f[0], f[2]]));
    this.cache = self.caches ? caches.open('gunsim-' + list.build).catch(() => null) : null;
  }

  // Puts a fetched response where the service worker looks, so a later visit finds it offline.
  keep(url, response) {
    if (this.cache) this.cache.then((cache) => cache && cache.put(url, response)).catch(() => {});
  }

  // The bytes of `url` are in: written to the file system, or kept until it exists.
  arrive(url, bytes) {
    if (this.arrived.has(url)) return;
    this.arrived.add(url);
    if (this.FS) this.FS.writeFile('/' + url, bytes, { canOwn: true });
    else this.early.set(url, bytes);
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
        if (this.arrived.has(url)) continue;
        try {
          const response = await fetch(url);
          if (!response.ok) throw new Error(response.status);
          this.keep(url, response.clone());
          this.arrive(url, new Uint8Array(await response.arrayBuffer()));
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
      this.keep(pack, response.clone());
      const bytes = new Uint8Array(await response.arrayBuffer());
      const parts = [];
      let at = 0;
      for (const [url, size, wanted] of this.list.files) {
        if (wanted !== 0) continue;
        parts.push([url, bytes.subarray(at, at + size)]);
        at += size;
      }
      if (at !== bytes.length) throw new Error('its size is not that of the files it holds');
      for (const [url, part] of parts) this.arrive(url, part);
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
      if (wanted < 2 || this.arrived.has(url)) continue;
      const kept = await cache.match(url);
      if (kept && !this.arrived.has(url)) this.arrive(url, new Uint8Array(await kept.arrayBuffer()));
    }
  }

  // Whether every file of the stages up to `stage` is in.
  ready(stage) {
    for (const [url, , wanted] of this.list.files) if (wanted <= stage && !this.arrived.has(url)) return false;
    return true;
  }

  // Makes every listed file in the app's file system (called before the app starts).
  layOut(FS) {
    this.FS = FS;
    for (const [url] of this.list.files) {
      FS.mkdirTree('/' + url.substring(0, url.lastIndexOf('/')));
      FS.writeFile('/' + url, this.early.get(url) || new Uint8Array(0), { canOwn: true });
    }
    this.early.clear();
  }

  // Called by the app before it reads `path` (absolute): a listed file whose bytes have not
  // arrived is fetched now.
  need(path) {
    const url = path.replace(/^\/+/, '');
    if (!this.stages.has(url) || this.arrived.has(url)) return;
    if (this.stages.get(url) < 2) console.warn('gunsim: ' + url + ' was needed before it arrived');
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
    this.arrive(url, bytes);
  }
}
