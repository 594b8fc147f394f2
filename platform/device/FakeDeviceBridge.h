// FakeDeviceBridge: the desktop bridge with failures on demand. A test names a class, field
// or method ("on", "vibrate", "getSystemService", "currentActivity", "handheld" for the
// default vibration...) and every call of that name throws a DeviceError until healed; other
// calls go to the desktop bridge, whose record and torch state the test reads.
#pragma once
#include <map>
#include <string>

#include "platform/device/DesktopDeviceBridge.h"

namespace platform {

class FakeDeviceBridge : public DeviceBridge {
  public:
    explicit FakeDeviceBridge(std::string torchPluginClass = TorchPluginClass);

    DeviceHandle FindClass(const std::string& className) override;
    DeviceHandle GetStatic(DeviceHandle type, const std::string& field) override;
    DeviceHandle CallObject(DeviceHandle target, const std::string& method, const DeviceArgs& args) override;
    void Call(DeviceHandle target, const std::string& method, const DeviceArgs& args) override;
    void CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) override;
    void HandheldVibrate() override;

    // Every later call of `name` fails with `message`.
    void Fail(const std::string& name, std::string message = "device call failed");
    void Heal(const std::string& name) { _failing.erase(name); }
    // How many calls have failed on purpose.
    int failures() const { return _failures; }

    DesktopDeviceBridge& desktop() { return _desktop; }
    const std::vector<std::string>& calls() const { return _desktop.calls(); }
    bool torchOn() const { return _desktop.torchOn(); }

  private:
    void Check(const std::string& name);

    DesktopDeviceBridge _desktop;
    std::map<std::string, std::string> _failing;
    int _failures = 0;
};

}  // namespace platform
