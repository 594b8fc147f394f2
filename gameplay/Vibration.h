// Vibration: the phone's vibrator, reached through the device bridge: the engine's player
// class, its static field "currentActivity", and the activity's "getSystemService" with
// "vibrator". The handles are looked up the first time the class is used and kept for the
// run (looked up again only if the host puts another bridge in place). Errors of the bridge
// are not caught here: they reach the caller.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/DeviceBridge.h"

namespace game {

class Vibration {
  public:
    Vibration() = delete;

    // Vibrates for `milliseconds`, then asks for the handheld's default vibration as well.
    static void Vibrate(std::int64_t milliseconds);
    // Vibrates along `pattern` (waits and vibrations, in ms) repeating from index `repeat`
    // (-1: once), then the handheld's default vibration.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    // The vibrator's own default, then the handheld's default vibration.
    static void Vibrate();
    static void Cancel();
    static bool HasVibrator() { return true; }

  private:
    struct Handles {
        std::weak_ptr<platform::DeviceBridge> bridge;
        platform::DeviceHandle playerClass;
        platform::DeviceHandle currentActivity;
        platform::DeviceHandle vibrator;
    };
    // The bridge, with the handles set up for it.
    static platform::DeviceBridge& Bridge();
    static void CallVibrator(const char* method, const platform::DeviceArgs& args);

    static inline Handles _handles;
};

}  // namespace game
