// WebDeviceBridge: the device bridge of a phone's browser. It knows the same classes as the
// desktop bridge (the player's activity, its vibrator service, the torch plug-in) and records
// every call alike, but hands their effects to the page: vibrations to navigator.vibrate, and
// the torch to the back camera's `torch` constraint where the browser offers one. The page asks
// for the camera the first time the torch is lit, which brings up the browser's permission
// prompt; until it answers, or where there is no such light, the on-screen lamp stands in for
// the torch, as on the desktop.
#pragma once
#include <functional>

#include "platform/device/DesktopDeviceBridge.h"

namespace platform {

class WebDeviceBridge : public DesktopDeviceBridge {
  public:
    // What the page does for the bridge.
    struct Page {
        // Vibrates this long; 0 ends a vibration.
        std::function<void(std::chrono::milliseconds)> vibrate;
        // The torch went on (true) or off.
        std::function<void(bool)> torch;
        // Whether the camera's own light is the torch now.
        std::function<bool()> cameraTorch;
    };

    explicit WebDeviceBridge(Page page, std::string torchPluginClass = TorchPluginClass);

    void CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) override;

    // Whether the on-screen lamp is lit: the torch is on and the camera gives no light for it.
    bool lampLit() const;

  private:
    Page _page;
};

}  // namespace platform
