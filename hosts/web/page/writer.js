// One running copy of the app at a time among the tabs and windows of one browser profile, so
// that one writer keeps the stored data. The running copy holds the Web Lock "gunsim-writer". A
// page opened while another holds it says so and offers to continue here: that asks the other
// (over the BroadcastChannel "gunsim") to hand over, and the other writes what it has, stops,
// lets go of the lock and says that the app is now open in another tab. A copy that does not
// answer within a few seconds (a frozen page) has the lock taken from it. Where the browser has
// no Web Locks every page runs, and the storage's compare-before-write keeps both copies' changes.

const LOCK = 'gunsim-writer';
// How long a running copy has to hand over before its lock is taken.
const HAND_OVER_MS = 4000;
// Set for the page that asked to continue here and reloads to do so.
const TAKE_OVER = 'gunsim-take-over';

export class Writer {
  // `notice` shows a message with one button and answers when it is pressed.
  constructor(notice) {
    this.notice = notice;
    this.channel = self.BroadcastChannel ? new BroadcastChannel('gunsim') : null;
    this.release = null;
    this.handOver = null; // called to stop the running app; answers when its data is written
    this.stopped = false;
  }

  // Answers once this page may run the app and write its data.
  async claim() {
    if (!navigator.locks) return;
    const takeOver = sessionStorage.getItem(TAKE_OVER) === '1';
    sessionStorage.removeItem(TAKE_OVER);
    // A reload of this very tab may still find the lock of the page it replaces, for a moment.
    const free = async () =>
      (await this.lock({ ifAvailable: true })) ||
      (await new Promise((resolve) => setTimeout(resolve, 400)).then(() => this.lock({ ifAvailable: true })));
    if (!takeOver && (await free())) return this.listen();
    if (!takeOver) await this.notice.ask('gunsim is open in another tab.', 'Continue here');
    this.notice.show('Opening gunsim here…');
    if (this.channel) this.channel.postMessage({ type: 'hand-over' });
    const waiting = new AbortController();
    const timer = setTimeout(() => waiting.abort(), HAND_OVER_MS);
    const got = await this.lock({ signal: waiting.signal }).catch(() => false);
    clearTimeout(timer);
    if (!got) await this.lock({ steal: true });
    this.notice.hide();
    this.listen();
  }

  // Asks for the lock with `options`; answers whether it was granted, and keeps it until
  // this.release() is called.
  lock(options) {
    return new Promise((granted, refused) => {
      navigator.locks
        .request(LOCK, options, (lock) => {
          if (!lock) return granted(false);
          granted(true);
          return new Promise((release) => (this.release = release));
        })
        .catch((error) => {
          // A lock taken by another page (steal) ends here; so does a request given up.
          if (this.release) this.stop(false);
          else refused(error);
        });
    });
  }

  listen() {
    if (!this.channel) return;
    this.channel.onmessage = (event) => {
      if (event.data && event.data.type === 'hand-over' && !this.stopped) this.stop(true);
    };
  }

  // Stops this copy: with `handingOver`, after writing what it has; then offers to continue here.
  async stop(handingOver) {
    if (this.stopped) return;
    this.stopped = true;
    if (this.handOver) await this.handOver(handingOver).catch((error) => console.error('gunsim: ' + error));
    if (this.release) this.release();
    this.release = null;
    await this.notice.ask('gunsim is now open in another tab.', 'Continue here');
    sessionStorage.setItem(TAKE_OVER, '1');
    location.reload();
  }
}

// The page's message over the app: a line and, when asked for, one button.
export class Notice {
  constructor(element) {
    this.element = element;
    this.text = element.querySelector('p');
    this.button = element.querySelector('button');
  }

  show(text) {
    this.text.textContent = text;
    this.button.hidden = true;
    this.element.hidden = false;
  }

  hide() {
    this.element.hidden = true;
  }

  // Shows `text` with a button labelled `label`; answers when it is pressed.
  ask(text, label) {
    this.show(text);
    this.button.textContent = label;
    this.button.hidden = false;
    return new Promise((resolve) => {
      this.button.onclick = () => {
        this.button.onclick = null;
        resolve();
      };
    });
  }
}
