/*
 * Passes the desktop bridge's vibrations and torch changes on to the page's callbacks.
 */
#include "platform/device/WebDeviceBridge.h"

namespace platform {

WebDeviceBridge::WebDeviceBridge(Page page, std::string torchPluginClass)
    : DesktopDeviceBridge(std::move(torchPluginClass)), _page(std::move(page)) {
    setRumble(_page.vibrate);
}

void WebDeviceBridge::CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) {
    const bool wasOn = torchOn();
    DesktopDeviceBridge::CallStatic(type, method, args);
    // Reached only if the base call did not throw; a repeated "on" changes nothing and is not
    // passed on.
    if (torchOn() != wasOn && _page.torch) _page.torch(torchOn());
}

bool WebDeviceBridge::lampLit() const {
    // Without a cameraTorch callback the torch state alone decides.
    return torchOn() && !(_page.cameraTorch && _page.cameraTorch());
}

}  // namespace platform
