// The browser's back button and a phone's back gesture as the app's back key. While the app
// runs, the page keeps one history entry of its own above the one it was opened on: going back
// from it is given to the app (which goes back a screen, or closes from its home screen) and the
// entry is put back. The entry is made on the person's first touch or key, and again at each
// back: browsers skip, on back, an entry that a page made with no one using it. When the app closes, the page goes back past both, leaving the app as the
// browser's back would have without it; where there is nothing to go back to (an installed app
// started from the home screen) it says that the app is closed and offers to open it again.

export class BackKey {
  // `press` gives the running app one back key press.
  constructor(press, notice) {
    this.press = press;
    this.notice = notice;
    this.leaving = false;
  }

  start() {
    const entry = () => {
      if (this.leaving || (history.state && history.state.gunsim === 'running')) return;
      history.replaceState({ gunsim: 'opened' }, '');
      history.pushState({ gunsim: 'running' }, '');
    };
    for (const type of ['touchstart', 'mousedown', 'keydown']) window.addEventListener(type, entry, true);
    window.addEventListener('popstate', () => {
      if (this.leaving) return;
      entry();
      this.press();
    });
  }

  // The app closed: back past the page's entries, else the notice.
  async leave() {
    this.leaving = true;
    const here = location.href;
    history.go(history.state && history.state.gunsim === 'running' ? -2 : -1);
    await new Promise((resolve) => setTimeout(resolve, 500));
    if (location.href !== here) return;
    await this.notice.ask('gunsim is closed.', 'Open again');
    location.reload();
  }
}
