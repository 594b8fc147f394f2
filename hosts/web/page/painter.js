// The canvas painter: draws one frame of the app's draw list on the page's canvas with a
// Canvas 2D context, as the app's web host hands it over region by region and command by
// command (the engine's paint plan). Pictures live here as still images of their own from their
// first use until the app releases them; tinted copies are kept per tint while they are drawn.
// Texts are laid out by the draw list's rule and shaped by the browser.
//
// A see-through tint over the whole screen (a shot's flash) is not painted on the canvas: it is an
// element of its own over it, blended by the browser's compositor, so that it coming and going
// repaints nothing but the few boxes the list draws in over it, which are cut out of it (the
// canvas paints the tint there itself, under what lies over it).
//
// Turned pictures (a weapon's parts as it recoils, its spent cases) are elements of their own over
// the canvas, each drawn once unturned at its size and turned by the compositor: a turn repaints
// nothing. What the list draws over them where they are is painted on small see-through canvases
// over those elements. Once the page has shown its first content, the screen itself is drawn on an
// OffscreenCanvas (see drawApart), so that the elements moving over it cost it nothing.
export const CanvasPainter = (function () {
  const LATIN = '"DejaVu Sans"';
  const DEVANAGARI = '"Lohit Devanagari"';
  const DEVANAGARI_LETTERS = /[\u0900-\u097F]/;
  // Frames a picture's element outlives its turn (see liftEnd).
  const LINGER = 1;
  // Frames a turned picture is shown before its canvas is made still (see lifted).
  const STILL_AFTER = 3;

  function byte(v) {
    return Math.round(Math.min(1, Math.max(0, v)) * 255);
  }

  // Saves `ctx` and sets it to draw plainly (no transform, full alpha, `operation`) inside the
  // rectangle only, until the matching restore.
  function clipTo(ctx, x, y, w, h, operation) {
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = operation;
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  }

  // An element laid over the screen's canvas in its place (the page's style gives it the
  // canvas's box), hidden, that lets touches through to the canvas.
  function over(below, id) {
    const element = document.createElement('div');
    element.id = id;
    element.style.pointerEvents = 'none';
    element.style.opacity = '0';
    below.after(element);
    return element;
  }

  // A holder's `image`, drawn on a canvas, becomes a still copy of it once the browser has made one:
  // a canvas drawn from is copied out anew for each frame that draws it, a still image is not.
  function settle(holder) {
    const canvas = holder.image;
    createImageBitmap(canvas).then((bitmap) => {
      if (holder.image === canvas) holder.image = bitmap;
      else bitmap.close();
    }, () => {});
  }

  function makeCanvas(width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, width);
    canvas.height = Math.max(1, height);
    return canvas;
  }

  class CanvasPainter {
    constructor(canvas) {
      this.canvas = canvas;
      this.screen = canvas;
      this.ctx = canvas.getContext('2d', { alpha: false });
      this.pictures = new Map(); // id -> { image, tints: Map(key -> { image, used }) }
      this.measures = new Map(); // font|word -> { width, ascent, height, used }
      this.dots = new Map(); // rgb -> { image, used }
      this.frame = 0;
      this.clipped = false;
      this.main = this.ctx;
      this.layer = null;
      this.spare = null;
      // The element over the canvas that shows the screen's tint, and what it shows.
      this.tint = over(canvas, 'screen-tint');
      this.tintShown = '';
      // The turned pictures' elements and the canvas over them, in an element of the screen's box
      // between the canvas and the tint.
      this.layers = document.createElement('div');
      this.layers.id = 'screen-layers';
      canvas.after(this.layers);
      this.liftPool = new Map(); // what is drawn -> [{ element, canvas, frame, frames, transform, opacity, ... }]
      this.liftFrame = [];
      this.liftShown = []; // the frame's and those lingering
      this.lingerUntil = 0;
      this.children = []; // the layers' elements as shown
      this.overs = []; // the canvases over them: { canvas, ctx, scale, transform }
      this.cssScale = 0;
      window.addEventListener('resize', () => (this.cssScale = 0));
      // Once the page has shown its first content, the screen is drawn apart from the page's canvas.
      this.apart = false;
      if (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes.includes('paint')) {
        new PerformanceObserver((list, observer) => {
          if (!list.getEntriesByName('first-contentful-paint').length) return;
          observer.disconnect();
          this.apart = true;
        }).observe({ type: 'paint', buffered: true });
      }
      this.stale = true;
      // A font that arrives changes how the texts set in it look: the next frame lays them out
      // and paints everything anew. One no text was measured without (the Latin font, loaded
      // before the first frame though the browser tells of it after; the Devanagari one while
      // no Hindi text shows) changes nothing, and the frame after it is not repainted.
      this.families = new Set(); // families measured before their font was in
      if (document.fonts) document.fonts.addEventListener('loadingdone', (event) => this.fontsArrived(event.fontfaces || []));
    }

    fontsArrived(faces) {
      const used = faces.some((face) => this.families.has(face.family.replace(/^"|"$/g, '')));
      if (!used) return;
      this.stale = true;
      this.measures.clear();
    }

    takeStale() {
      const stale = this.stale;
      this.stale = false;
      return stale;
    }

    // The layer canvas at the screen's size; 0 x 0 puts it aside, for when a layer of that size
    // is wanted again (a new canvas of the screen's size costs a frame of its own).
    layerSize(width, height) {
      if (!width || !height) {
        if (this.layer) this.spare = this.layer;
        this.layer = null;
        return;
      }
      if (this.layer && this.layer.width === width && this.layer.height === height) return;
      const spare = this.spare && this.spare.width === width && this.spare.height === height;
      this.layer = spare ? this.spare : makeCanvas(width, height);
      this.spare = null;
      this.layerCtx = this.layer.getContext('2d', { alpha: false });
    }

    // The see-through colour over the whole screen (alpha 0: none), as the canvas would blend it
    // (the colour and the alpha in bytes), but where `holes` (x, y, w, h each, in the screen's
    // pixels) lie: the canvas has the tint there, under what the list draws over it.
    screenTint(r, g, b, a, holes) {
      const alpha = byte(a) / 255;
      const width = this.canvas.width, height = this.canvas.height;
      const shown = alpha ? `${byte(r)},${byte(g)},${byte(b)},${alpha}|${width}x${height}|${holes.join(',')}` : '';
      if (shown === this.tintShown) return;
      this.tintShown = shown;
      const style = this.tint.style;
      if (!alpha) {
        style.opacity = '0';
        return;
      }
      // One outline of the screen and each hole, joined to it by a seam of no width: the holes are
      // left out by the even-odd rule.
      const at = (x, y) => `${(100 * x) / width}% ${(100 * y) / height}%`;
      const points = [at(0, 0), at(width, 0), at(width, height), at(0, height), at(0, 0)];
      for (let i = 0; i + 3 < holes.length; i += 4) {
        const [x, y, w, h] = holes.slice(i, i + 4);
        points.push(at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h), at(x, y), at(0, 0));
      }
      style.backgroundColor = `rgb(${byte(r)},${byte(g)},${byte(b)})`;
      style.opacity = String(alpha);
      style.clipPath = holes.length ? `polygon(evenodd, ${points.join(', ')})` : '';
    }

    // CSS pixels a pixel of the screen's canvas takes.
    scale() {
      if (!this.cssScale || this.scaledWidth !== this.canvas.width) {
        this.cssScale = this.canvas.getBoundingClientRect().width / this.canvas.width || 1;
        this.scaledWidth = this.canvas.width;
      }
      return this.cssScale;
    }

    // The turned pictures of a frame, bottom first, between liftBegin and liftEnd.
    liftBegin() {
      this.liftFrame = [];
    }

    // A picture (f as for picture(), unfilled) shown by an element of its own: a canvas of the
    // picture at its size, with a pixel's clear edge round it, turned about its centre.
    lifted(id, f) {
      const [sx, sy, sw, sh, x, y, w, h, r, g, b, a, rotation] = f;
      const picture = this.pictures.get(id);
      if (!picture || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
      const rgb = [byte(r), byte(g), byte(b)];
      const key = `${id}|${sx},${sy},${sw},${sh}|${w},${h}|${rgb}`;
      let pool = this.liftPool.get(key);
      if (!pool) this.liftPool.set(key, (pool = []));
      let lift = pool.find((l) => l.frame !== this.frame);
      if (!lift) {
        // Drawn once on a canvas, in an element that turns it.
        const canvas = makeCanvas(Math.ceil(w) + 2, Math.ceil(h) + 2);
        canvas.getContext('2d').drawImage(this.tinted(picture, ...rgb), sx, sy, sw, sh, 1, 1, w, h);
        const element = document.createElement('div');
        element.appendChild(canvas);
        lift = { element, canvas, width: canvas.width, height: canvas.height, frame: 0, frames: 0, transform: '', opacity: '', scale: 0 };
        pool.push(lift);
      }
      lift.frame = this.frame;
      // A picture shown for a few frames gets a still copy of its canvas in the canvas's place: a
      // canvas is handed to the compositor anew each frame anything on the page moves, a still
      // picture is not.
      if (++lift.frames === STILL_AFTER) {
        const canvas = lift.canvas;
        createImageBitmap(canvas).then((bitmap) => {
          const still = makeCanvas(bitmap.width, bitmap.height);
          still.getContext('bitmaprenderer').transferFromImageBitmap(bitmap);
          canvas.replaceWith(still);
        }, () => {});
      }
      const s = this.scale();
      const style = lift.element.style;
      if (lift.scale !== s) {
        lift.scale = s;
        style.width = `${lift.width * s}px`;
        style.height = `${lift.height * s}px`;
      }
      const transform = `translate(${(x + w / 2) * s}px,${(y + h / 2) * s}px) rotate(${rotation}deg) ` +
        `translate(${-(1 + w / 2) * s}px,${-(1 + h / 2) * s}px)`;
      if (transform !== lift.transform) style.transform = lift.transform = transform;
      const opacity = String(byte(a) / 255);
      if (opacity !== lift.opacity) style.opacity = lift.opacity = opacity;
      this.liftFrame.push(lift);
    }

    // What lies over the turned pictures in patch `patch`, painted until overEnd on a see-through
    // canvas at x, y, w x h of the screen.
    overBegin(patch, x, y, w, h) {
      let over = this.overs[patch];
      // Its size only grows, by steps, so that it is not made anew each frame.
      const step = (v) => Math.ceil(v / 64) * 64;
      if (!over || over.canvas.width < w || over.canvas.height < h) {
        const canvas = makeCanvas(Math.max(step(w), over ? over.canvas.width : 0),
                                  Math.max(step(h), over ? over.canvas.height : 0));
        over = this.overs[patch] = { canvas, ctx: canvas.getContext('2d'), scale: 0, transform: '' };
      }
      const { canvas, ctx } = over, s = this.scale();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, canvas.width, canvas.height);
      if (over.scale !== s) {
        over.scale = s;
        canvas.style.width = `${canvas.width * s}px`;
        canvas.style.height = `${canvas.height * s}px`;
      }
      const transform = `translate(${x * s}px,${y * s}px)`;
      if (transform !== over.transform) canvas.style.transform = over.transform = transform;
      // Nothing reaches past the patch, until overEnd.
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, 0, w, h);
      ctx.clip();
      ctx.setTransform(1, 0, 0, 1, -x, -y);
      this.ctx = ctx;
      this.clipped = false;
    }

    overEnd() {
      this.unclip();
      this.ctx.restore();
      this.ctx = this.main;
    }

    // The frame's turned pictures shown in the list's order, under the `patches` canvases over
    // them. When a canvas takes pictures over from their elements (`handOver`), those no longer
    // shown so stay as they were for LINGER frames: the screen's canvas, once drawn apart, shows
    // what is drawn on it about a frame later than the page's elements change. Those not shown for
    // a second are let go.
    liftEnd(patches, handOver) {
      this.overs.splice(patches);
      if (handOver) this.lingerUntil = this.frame + LINGER;
      const lingering = this.frame > this.lingerUntil ? []
        : this.liftShown.filter((lift) => lift.frame !== this.frame && lift.frame >= this.frame - LINGER);
      this.liftShown = [...lingering, ...this.liftFrame];
      const children = [...this.liftShown.map((lift) => lift.element), ...this.overs.map((over) => over.canvas)];
      if (children.length !== this.children.length || children.some((element, i) => element !== this.children[i])) {
        this.children = children;
        this.layers.replaceChildren(...children);
      }
      if (this.frame % 60 !== 0) return;
      for (const [key, pool] of this.liftPool) {
        const kept = pool.filter((l) => l.frame > this.frame - 60);
        if (kept.length) this.liftPool.set(key, kept);
        else this.liftPool.delete(key);
      }
    }

    // Repaints a region of the layer or the screen until regionEnd: it starts from the layer's
    // pixels there (fromLayer) or the background, and nothing drawn reaches outside it.
    regionBegin(inLayer, fromLayer, x, y, w, h, r, g, b) {
      const ctx = (this.ctx = inLayer ? this.layerCtx : this.main);
      clipTo(ctx, x, y, w, h, 'source-over');
      if (fromLayer && this.layer) {
        ctx.drawImage(this.layer, x, y, w, h, x, y, w, h);
      } else {
        ctx.fillStyle = `rgb(${byte(r)},${byte(g)},${byte(b)})`;
        ctx.fillRect(x, y, w, h);
      }
      this.clipped = false;
    }

    // The screen's pixels of a region copied into the layer.
    layerCopy(x, y, w, h) {
      if (!this.layer) return;
      const ctx = this.layerCtx;
      clipTo(ctx, x, y, w, h, 'copy');
      ctx.drawImage(this.screen, x, y, w, h, x, y, w, h);
      ctx.restore();
    }

    regionEnd() {
      this.unclip();
      this.ctx.restore();
      this.ctx = this.main;
    }

    // From here on the screen is drawn on an OffscreenCanvas, its element laid over the page's
    // canvas in its place, where the browser has one: what the page shows of it then changes
    // only as it is drawn on, where the page's own canvas is handed to the compositor anew
    // whenever anything over it moves (the turned pictures, every frame). The page's canvas keeps
    // the touches, shows nothing and takes the size of what is drawn; it stays the page's first
    // contentful paint, which the browser does not see in an OffscreenCanvas's element.
    drawApart() {
      this.apart = false;
      const canvas = this.canvas;
      const element = document.createElement('canvas');
      element.id = 'screen-drawn';
      if (!element.transferControlToOffscreen) return;
      canvas.after(element);
      const screen = element.transferControlToOffscreen();
      screen.width = canvas.width;
      screen.height = canvas.height;
      const ctx = screen.getContext('2d', { alpha: false });
      // Before the app's first frame there is nothing to keep (that frame paints all of it).
      if (this.frame) ctx.drawImage(canvas, 0, 0);
      const own = (side) => Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
      for (const side of ['width', 'height']) {
        Object.defineProperty(canvas, side, {
          get: () => screen[side],
          set: (value) => {
            screen[side] = value;
          },
          configurable: true,
        });
      }
      this.screen = screen;
      this.main = this.ctx = ctx;
      // The page's canvas shows nothing once the drawing's element, over it, has had its first frames.
      this.hideCanvasAt = this.frame + 10;
      this.hideCanvas = () => {
        for (const side of ['width', 'height']) own(side).set.call(canvas, 1);
        canvas.style.opacity = '0';
      };
    }

    // A frame starts; copies, measurements and dots not used for `keep` frames are let go,
    // looked for every `sweep` frames.
    begin(keep, sweep) {
      if (this.apart && this.screen === this.canvas) this.drawApart();
      if (this.frame === this.hideCanvasAt) this.hideCanvas();
      this.frame++;
      this.keep = keep;
      this.sweep = sweep;
    }

    end() {
      if (this.frame % this.sweep !== 0) return;
      const old = this.frame - this.keep;
      for (const picture of this.pictures.values()) {
        for (const [key, tint] of picture.tints) if (tint.used < old) picture.tints.delete(key);
      }
      for (const [key, m] of this.measures) if (m.used < old) this.measures.delete(key);
      for (const [key, dot] of this.dots) if (dot.used < old) this.dots.delete(key);
    }

    upload(id, pixels, width, height) {
      const canvas = makeCanvas(width, height);
      // Read where the app keeps them: putImageData copies them at once.
      const data = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
      const image = new ImageData(data, width, height);
      canvas.getContext('2d').putImageData(image, 0, 0);
      const picture = { image: canvas, tints: new Map() };
      this.pictures.set(id, picture);
      settle(picture);
    }

    release(id) {
      this.pictures.delete(id);
    }

    unclip() {
      if (this.clipped) this.ctx.restore();
      this.clipped = false;
    }

    // The masks' rectangle, in whole pixels as the desktop clips.
    clip(active, x, y, w, h) {
      this.unclip();
      if (!active) return;
      const ctx = this.ctx;
      ctx.save();
      ctx.beginPath();
      ctx.rect(Math.floor(x), Math.floor(y), Math.ceil(w), Math.ceil(h));
      ctx.clip();
      this.clipped = true;
    }

    // The picture multiplied by a tint's colour (its alpha is applied when drawing).
    tinted(picture, r, g, b) {
      if (r === 255 && g === 255 && b === 255) return picture.image;
      const key = (r << 16) | (g << 8) | b;
      let tint = picture.tints.get(key);
      if (!tint) {
        const source = picture.image;
        const canvas = makeCanvas(source.width, source.height);
        const c = canvas.getContext('2d');
        c.drawImage(source, 0, 0);
        c.globalCompositeOperation = 'multiply';
        c.fillStyle = `rgb(${r},${g},${b})`;
        c.fillRect(0, 0, canvas.width, canvas.height);
        c.globalCompositeOperation = 'destination-in';
        c.drawImage(source, 0, 0);
        tint = { image: canvas, used: 0 };
        picture.tints.set(key, tint);
        settle(tint);
      }
      tint.used = this.frame;
      return tint.image;
    }

    // f: source x, y, w, h; rect x, y, w, h; tint r, g, b, a; rotation; fill amount.
    // fill: 0 none, 1 and 2 bars (already cut), 3 a clock-wise sweep from the top, the fan from
    // the rectangle's centre through the points of `rim` (x, y each).
    picture(id, f, fill, origin, rim) {
      const ctx = this.ctx;
      const [sx, sy, sw, sh, x, y, w, h, r, g, b, a, rotation] = f;
      if (w <= 0 || h <= 0) return;
      const picture = id ? this.pictures.get(id) : null;
      ctx.save();
      ctx.globalAlpha = Math.min(1, Math.max(0, a));
      if (rotation) {
        ctx.translate(x + w / 2, y + h / 2);
        ctx.rotate((rotation * Math.PI) / 180);
        ctx.translate(-(x + w / 2), -(y + h / 2));
      }
      if (fill === 3) {
        if (rim.length < 4) {
          ctx.restore();
          return;
        }
        ctx.beginPath();
        ctx.moveTo(x + w / 2, y + h / 2);
        for (let i = 0; i + 1 < rim.length; i += 2) ctx.lineTo(rim[i], rim[i + 1]);
        ctx.closePath();
        ctx.clip();
      }
      if (picture) {
        const source = this.tinted(picture, byte(r), byte(g), byte(b));
        if (sw > 0 && sh > 0) ctx.drawImage(source, sx, sy, sw, sh, x, y, w, h);
      } else {
        ctx.fillStyle = `rgb(${byte(r)},${byte(g)},${byte(b)})`;
        ctx.fillRect(x, y, w, h);
      }
      ctx.restore();
    }

    measure(font, word) {
      const key = font + '|' + word;
      let m = this.measures.get(key);
      if (!m) {
        const ctx = this.ctx;
        if (document.fonts && !document.fonts.check(font, word)) this.families.add(font.slice(font.indexOf('"') + 1, font.lastIndexOf('"')));
        ctx.font = font;
        const metrics = ctx.measureText(word);
        // Whole pixels, as a font engine sizes a line: the ascent and the descent each rounded up.
        const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
        m = { width: Math.round(metrics.width), ascent, height: ascent + Math.ceil(metrics.fontBoundingBoxDescent), used: 0 };
        this.measures.set(key, m);
      }
      m.used = this.frame;
      return m;
    }

    fontFor(word, size) {
      return `${size}px ${DEVANAGARI_LETTERS.test(word) ? DEVANAGARI : LATIN}`;
    }

    // A word's width in whole pixels, in the font its script takes.
    wordWidth(word, size) {
      return this.measure(this.fontFor(word, size), word).width;
    }

    // words: each ended by \x1f; placed: x, line top, r, g, b, a a word.
    text(words, placed, size, lineHeight) {
      const ctx = this.ctx;
      ctx.textBaseline = 'alphabetic';
      const list = words.split('\x1f');
      for (let i = 0; i + 1 < list.length; i++) {
        const word = list[i];
        const font = this.fontFor(word, size);
        const m = this.measure(font, word);
        const k = i * 6;
        ctx.font = font;
        ctx.fillStyle = `rgba(${byte(placed[k + 2])},${byte(placed[k + 3])},${byte(placed[k + 4])},${byte(placed[k + 5]) / 255})`;
        ctx.fillText(word, placed[k], placed[k + 1] + (lineHeight - m.height) / 2 + m.ascent);
      }
    }

    // A soft round dot of one colour, its alpha falling smoothly to nothing at the edge.
    dot(r, g, b) {
      const key = (r << 16) | (g << 8) | b;
      let dot = this.dots.get(key);
      if (!dot) {
        const n = 32;
        const canvas = makeCanvas(n, n);
        const c = canvas.getContext('2d');
        const image = c.createImageData(n, n);
        for (let y = 0; y < n; y++) {
          for (let x = 0; x < n; x++) {
            const dx = ((x + 0.5) / n) * 2 - 1, dy = ((y + 0.5) / n) * 2 - 1;
            const f = Math.min(1, Math.max(0, 1 - Math.sqrt(dx * dx + dy * dy)));
            const p = (y * n + x) * 4;
            image.data[p] = r;
            image.data[p + 1] = g;
            image.data[p + 2] = b;
            image.data[p + 3] = byte(f * f * (3 - 2 * f));
          }
        }
        c.putImageData(image, 0, 0);
        dot = { image: canvas, used: 0 };
        this.dots.set(key, dot);
        settle(dot);
      }
      dot.used = this.frame;
      return dot.image;
    }

    // dots: x, y, diameter, r, g, b, a each; drawn as added light.
    particles(dots) {
      const ctx = this.ctx;
      ctx.save();
      ctx.globalCompositeOperation = 'lighter';
      for (let i = 0; i + 6 < dots.length; i += 7) {
        const size = dots[i + 2];
        ctx.globalAlpha = Math.min(1, Math.max(0, dots[i + 6]));
        ctx.drawImage(this.dot(byte(dots[i + 3]), byte(dots[i + 4]), byte(dots[i + 5])),
                      dots[i] - size / 2, dots[i + 1] - size / 2, size, size);
      }
      ctx.restore();
    }

    // The lamp that stands in for the torch: a grey square, its middle lit while on.
    lamp(x, y, w, h, on) {
      this.unclip();
      const ctx = this.ctx;
      ctx.fillStyle = 'rgba(60,60,60,0.784)';
      ctx.fillRect(x, y, w, h);
      if (!on) return;
      ctx.fillStyle = 'rgb(255,244,180)';
      ctx.fillRect(x + 3, y + 3, w - 6, h - 6);
    }
  }

  return CanvasPainter;
})();
