/*
 * Puts a lookup by name in front of each forwarded call. A name marked as failing throws before
 * the desktop bridge is reached, so that call is not recorded and changes no torch state.
 */
#include "platform/device/FakeDeviceBridge.h"

namespace platform {

FakeDeviceBridge::FakeDeviceBridge(std::string torchPluginClass) : _desktop(std::move(torchPluginClass)) {}

DeviceHandle FakeDeviceBridge::FindClass(const std::string& className) {
    Check(className);
    return _desktop.FindClass(className);
}

DeviceHandle FakeDeviceBridge::GetStatic(DeviceHandle type, const std::string& field) {
    Check(field);
    return _desktop.GetStatic(type, field);
}

DeviceHandle FakeDeviceBridge::CallObject(DeviceHandle target, const std::string& method,
                                          const DeviceArgs& args) {
    // Only the bare name is compared, so a failing name hits that method on every target and with
    // any arguments.
    Check(method);
    return _desktop.CallObject(target, method, args);
}

void FakeDeviceBridge::Call(DeviceHandle target, const std::string& method, const DeviceArgs& args) {
    Check(method);
    _desktop.Call(target, method, args);
}

void FakeDeviceBridge::CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) {
    Check(method);
    _desktop.CallStatic(type, method, args);
}

void FakeDeviceBridge::HandheldVibrate() {
    // A fixed key, since this call has no name of its own to pass.
    Check("handheld");
    _desktop.HandheldVibrate();
}

void FakeDeviceBridge::Fail(const std::string& name, std::string message) {
    // Failing the same name again replaces its message.
    _failing[name] = std::move(message);
}

void FakeDeviceBridge::Check(const std::string& name) {
    auto found = _failing.find(name);
    if (found == _failing.end()) return;
    // Counts only failures asked for; errors thrown by the desktop bridge itself are not included.
    ++_failures;
    throw DeviceError(found->second);
}

}  // namespace platform
