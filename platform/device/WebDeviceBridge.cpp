#include "platform/device/WebDeviceBridge.h"

#include <emscripten.h>

namespace platform {

namespace {

// clang-format off
EM_JS(void, page_vibrate, (double milliseconds), {
    GS.device.vibrate(milliseconds);
});
EM_JS(void, page_torch, (int on), {
    GS.device.torch(on);
});
EM_JS(int, page_camera_torch, (), {
    return GS.device.cameraTorch() ? 1 : 0;
});
// clang-format on

}  // namespace

WebDeviceBridge::WebDeviceBridge(std::string torchPluginClass) : DesktopDeviceBridge(std::move(torchPluginClass)) {
    // navigator.vibrate(0) cancels a vibration, as the vibrator's cancel does.
    setRumble([](std::chrono::milliseconds length) { page_vibrate(static_cast<double>(length.count())); });
}

void WebDeviceBridge::CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) {
    const bool wasOn = torchOn();
    DesktopDeviceBridge::CallStatic(type, method, args);
    if (torchOn() != wasOn) page_torch(torchOn() ? 1 : 0);
}

bool WebDeviceBridge::lampLit() const {
    return torchOn() && !page_camera_torch();
}

}  // namespace platform
