// DeviceBridge: the way into the device's own classes, by name, as a phone's native layer
// offers it: find a class, read a static field, call a method on an object or a class. What
// the system reaches through it is the vibrator service (the host activity's
// "getSystemService" with "vibrator", then "vibrate" and "cancel") and the torch plug-in
// (static "on" and "off" taking the activity), plus the handheld's own default vibration.
//
// Every call may fail; a failure is a DeviceError saying what went wrong (class missing,
// no such method, no permission...). Main thread only; calls are synchronous.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The device's error for a failed call.
class DeviceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A handle to a class or an object of the device; the empty handle stands for null.
struct DeviceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(DeviceHandle, DeviceHandle) = default;
};

// One argument of a call: an int, a long, a text, a long array or a handle.
using DeviceArg =
    std::variant<std::int32_t, std::int64_t, std::string, std::vector<std::int64_t>, DeviceHandle>;
using DeviceArgs = std::vector<DeviceArg>;

class DeviceBridge {
  public:
    // The class through which the engine's player exposes the host activity as its static
    // field "currentActivity".
    static constexpr const char* PlayerClass = "engine.GamePlayer";
    // The torch plug-in this app ships with; the system reads the name from a setting.
    static constexpr const char* TorchPluginClass = "gunsim.torch.Flashlight";

    virtual ~DeviceBridge() = default;

    // The class of that fully qualified name.
    virtual DeviceHandle FindClass(const std::string& className) = 0;
    // A static field of a class that holds an object.
    virtual DeviceHandle GetStatic(DeviceHandle type, const std::string& field) = 0;
    // Calls a method of an object that answers an object (the empty handle for null).
    virtual DeviceHandle CallObject(DeviceHandle target, const std::string& method,
                                    const DeviceArgs& args) = 0;
    // Calls a method of an object that answers nothing.
    virtual void Call(DeviceHandle target, const std::string& method, const DeviceArgs& args) = 0;
    // Calls a static method of a class that answers nothing.
    virtual void CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) = 0;
    // The handheld's own default vibration, whose length is the device's.
    virtual void HandheldVibrate() = 0;
};

}  // namespace platform
