#pragma once
// DesktopHost: the app in an SDL2 window, portrait and resizable: it draws the UI, plays the
// sounds through SDL2_mixer, takes the mouse and touch screens as the pointer and fingers, a
// key (or a real accelerometer) as a shake, and reports losing and regaining the window's
// focus as the app going to the background and back.
#include "hosts/session/HostOptions.h"
#include "hosts/session/ScriptRunner.h"

namespace hosts {

class DesktopHost {
  public:
    // Whether a window can be opened here (a display, or SDL's offscreen driver asked for).
    static bool DisplayAvailable();
    // Runs until the window closes or the app quits; with options.screenshot, runs
    // options.screenshotAfter seconds of simulated time offscreen, writes the PNG and exits.
    static int Run(const HostOptions& options);
    // For headless sessions: a screenshot taker that draws the current frame offscreen.
    static ScriptRunner::Screenshot OffscreenScreenshots();
};

}  // namespace hosts
