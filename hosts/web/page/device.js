// The phone's vibrator and torch for the app's web host. Vibrations go to navigator.vibrate.
// The torch is the back camera's light, through the camera track's `torch` constraint: the
// camera is asked for the first time the torch is lit (the browser's permission prompt), and
// where the browser, the device or the person gives no such light the app's on-screen lamp
// stands in for it.
export class Device {
  constructor() {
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
    if (this.track) {
      this.track.applyConstraints({ advanced: [{ torch: this.wanted }] }).catch(() => {});
      return;
    }
    if (this.wanted && !this.asked) this.askForCamera();
  }

  askForCamera() {
    this.asked = true;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) return;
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
      .catch(() => {});
  }
}
