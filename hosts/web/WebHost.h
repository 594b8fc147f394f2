#pragma once
// WebHost: runs the app in a browser page. It opens one AppSession on the page's persistent
// storage and steps it from the browser's animation frame, at the display's rate, with the
// engine's clock rule for hosts (wall-clock steps, a stall of the page never a longer step than
// Engine::kLongestStep). The clock starts once the files the game scene reads have arrived; until then the
// frames show the loading screen as it was built. Each frame it sizes the screen to the page's canvas in
// device pixels, fits the layout to it (LayoutFit), feeds what the browser reported (every finger of
// touch events, the mouse, keys, device motion in g, page visibility) and paints the frame's draw list on the
// canvas.
#include <memory>

#include "hosts/session/HostOptions.h"

namespace hosts {

class AppSession;
class CanvasPainter;
class WebAudioBackend;

class WebHost {
  public:
    // The CSS selector of the page's canvas.
    static constexpr const char* kCanvas = "#screen";
    // The settings key of the app's Flash setting (1 on, the default; 0 off).
    static constexpr const char* kFlashSetting = "flash";

    // Starts the session and its frames, and returns; the frames go on from the browser.
    static void Start(const HostOptions& options);
    // The running host, or nullptr before Start.
    static WebHost* Current();

    AppSession& session() { return *_session; }
    // One frame: the step of the game clock, then the picture.
    void Frame();
    // For benchmarks: one 60 Hz frame of the game clock and its picture handed to the canvas
    // (nothing read back); answers the milliseconds it took.
    double TimedFrame();
    // The page was hidden (false) or shown again (true): the app goes to the background or back.
    void PageVisible(bool visible);
    // Another tab of the browser continues the app: this one saves its settings (`write`; not when
    // its lock was taken from it), goes to the background and stops its frames for good. The
    // page then writes the data directory and shows why the app stopped.
    void HandOver(bool write);
    // The browser's back (or a phone's back gesture): the back key, for the next frame.
    void PressBack();
    ~WebHost();

  private:
    explicit WebHost(const HostOptions& options);
    void ListenToThePage();
    void FitScreen();
    void TellFlashSetting();

    std::unique_ptr<AppSession> _session;
    std::unique_ptr<CanvasPainter> _painter;
    std::shared_ptr<WebAudioBackend> _audio;
    bool _clockRunning = false;
    bool _handedOver = false;
    bool _backPressed = false;
    bool _flashTold = false;
    bool _flash = false;
    double _start = 0;
    double _last = 0;
};

}  // namespace hosts
