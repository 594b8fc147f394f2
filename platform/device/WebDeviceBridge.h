// WebDeviceBridge: the device bridge of a phone's browser. It knows the same classes as the
// desktop bridge (the player's activity, its vibrator service, the torch plug-in) and records
// every call alike, but makes their effects with the browser's APIs (page/device.js):
// vibrations through navigator.vibrate, and the torch through the back camera's `torch`
// constraint where the browser offers one. The camera is asked for the first time the torch is
// lit, which brings up the browser's permission prompt; until it answers, or where there is no
// such light, the on-screen lamp stands in for the torch, as on the desktop.
#pragma once
#include "platform/device/DesktopDeviceBridge.h"

namespace platform {

class WebDeviceBridge : public DesktopDeviceBridge {
  public:
    explicit WebDeviceBridge(std::string torchPluginClass = TorchPluginClass);

    void CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) override;

    // Whether the on-screen lamp is lit: the torch is on and the camera gives no light for it.
    bool lampLit() const;
};

}  // namespace platform
