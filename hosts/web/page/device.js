// The phone's vibrator and torch for the app's web host. Vibrations go to navigator.vibrate.
// The torch is the back camera's light, through the camera track's `torch` constraint. The
// camera is asked for (the browser's permission prompt) only when the person turns Flash on in
// Settings, or as the app starts with Flash on where the camera was not allowed yet, after a
// short explanation; never first at a shot. Where the browser, the device or the person gives
// no such light, the app's on-screen lamp stands in for it.
export class Device {
  // `notice` shows the explanation (writer.js's Notice).
  constructor(notice) {
    this.notice = notice;
    this.track = null; // the camera track whose light is the torch
    this.asked = false;
    this.wanted = false;
  }

  vibrate(milliseconds) {
    if (navigator.vibrate) navigator.vibrate(Math.max(0, Math.round(milliseconds)));
  }

  // Whether the camera's light serves as the torch (else the lamp does).
  cameraTorch() {
    return this.track !== null;
  }

  torch(on) {
    this.wanted = !!on;
    if (this.track) this.track.applyConstraints({ advanced: [{ torch: this.wanted }] }).catch(() => {});
  }

  // The app's Flash setting, told as the app starts (`starting`) and whenever it changes.
  async flashSetting(on, starting) {
    if (!on || this.track || this.asked) return;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) return;
    if (starting) {
      const state = await navigator.permissions?.query({ name: 'camera' }).then((s) => s.state, () => null);
      if (state === 'denied') return;
      if (state !== 'granted') {
        // No camera, no question (a computer); else a word first.
        const devices = await navigator.mediaDevices.enumerateDevices().catch(() => []);
        if (!devices.some((device) => device.kind === 'videoinput')) return;
        await this.notice.ask('Flash lights your phone\'s torch as you fire. Your browser will ask to use the camera for it; without it, a lamp on the screen stands in.', 'OK');
        this.notice.hide();
      }
    }
    this.askForCamera();
  }

  askForCamera() {
    this.asked = true;
    navigator.mediaDevices
      .getUserMedia({ video: { facingMode: { ideal: 'environment' } } })
      .then((stream) => {
        const track = stream.getVideoTracks()[0];
        const capabilities = track && track.getCapabilities ? track.getCapabilities() : {};
        if (!capabilities.torch) {
          stream.getTracks().forEach((t) => t.stop());
          return;
        }
        this.track = track;
        this.torch(this.wanted);
      })
      // Refused: the lamp stands in.
      .catch(() => {});
  }
}
