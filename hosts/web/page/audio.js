// Web Audio for the app's web host: one audio buffer a clip, one buffer source and gain a voice.
// Browsers start an audio context locked; the page unlocks it on the first touch or click.
// Until then one-shots are dropped and looping voices wait to start. The context is made when
// first needed rather than as the app starts: making one blocks the page for a tenth of a second.
export class WebAudio {
  open(voices) {
    this.limit = voices;
    this.clips = new Map(); // id -> AudioBuffer
    this.voices = new Map(); // id -> { buffer, loop, volume, source, gain, startedAt, offset, paused }
    this.ctx = null;
    this.hidden = false;
    this.closed = false;
  }

  // The audio context, made on first use; null where the browser has none.
  context() {
    if (!this.ctx && !this.closed) {
      const Context = window.AudioContext || window.webkitAudioContext;
      this.ctx = Context ? new Context() : null;
      if (this.ctx && this.hidden) this.ctx.suspend();
      this.closed = !this.ctx;
    }
    return this.ctx;
  }

  close() {
    if (this.ctx) this.ctx.close();
    this.ctx = null;
    this.closed = true;
  }

  running() {
    return this.ctx && this.ctx.state === 'running';
  }

  // Called from a touch or a click: the browser lets a page's audio start only then.
  unlock() {
    if (this.hidden || !this.context() || this.ctx.state === 'running') return;
    this.ctx.resume().then(() => {
      for (const [id, voice] of this.voices) if (!voice.source && !voice.paused) this.play(id, voice);
    });
  }

  visible(on) {
    this.hidden = !on;
    if (!this.ctx) return;
    if (on) this.unlock();
    else this.ctx.suspend();
  }

  // pcm: interleaved 16-bit samples.
  clip(id, pcm, frames, channels, rate) {
    if (!this.context()) return;
    const buffer = this.ctx.createBuffer(channels, frames, rate);
    const scale = 1 / 32768;
    for (let c = 0; c < channels; c++) {
      const out = buffer.getChannelData(c);
      for (let i = 0, at = c; i < frames; i++, at += channels) out[i] = pcm[at] * scale;
    }
    this.clips.set(id, buffer);
  }

  dropClip(id) {
    this.clips.delete(id);
  }

  sounding() {
    let n = 0;
    for (const voice of this.voices.values()) if (voice.source) n++;
    return n;
  }

  play(id, voice) {
    if (this.sounding() >= this.limit) {
      // Every voice busy: this one stays silent, as a full mixer leaves it.
      this.voices.delete(id);
      return;
    }
    const source = this.ctx.createBufferSource();
    source.buffer = voice.buffer;
    source.loop = voice.loop;
    const gain = this.ctx.createGain();
    gain.gain.value = voice.volume;
    source.connect(gain).connect(this.ctx.destination);
    source.onended = () => {
      if (voice.source === source) {
        voice.source = null;
        if (!voice.paused) this.voices.delete(id);
      }
    };
    voice.source = source;
    voice.gain = gain;
    voice.startedAt = this.ctx.currentTime - voice.offset;
    source.start(0, voice.offset % voice.buffer.duration);
  }

  start(id, clip, volume, loop) {
    const buffer = this.clips.get(clip);
    if (!buffer) return;
    this.stop(id);
    const voice = { buffer, loop: !!loop, volume, source: null, gain: null, startedAt: 0, offset: 0, paused: false };
    if (this.running()) {
      this.voices.set(id, voice);
      this.play(id, voice);
    } else if (voice.loop) {
      this.voices.set(id, voice);
    }
  }

  pause(id) {
    const voice = this.voices.get(id);
    if (!voice || voice.paused) return;
    voice.paused = true;
    if (voice.source) {
      voice.offset = this.ctx.currentTime - voice.startedAt;
      const source = voice.source;
      voice.source = null;
      source.stop();
    }
  }

  resume(id) {
    const voice = this.voices.get(id);
    if (!voice || !voice.paused) return;
    voice.paused = false;
    if (this.running()) this.play(id, voice);
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    this.voices.delete(id);
    if (voice.source) {
      const source = voice.source;
      voice.source = null;
      source.stop();
    }
  }

  volume(id, volume) {
    const voice = this.voices.get(id);
    if (!voice) return;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
  }
}
