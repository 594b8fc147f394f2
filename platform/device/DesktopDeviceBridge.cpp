/*
 * Plays the phone's objects with a few fixed handles. FindClass gives the classes, GetStatic leads
 * from the player to the activity, and CallObject from the activity to the vibrator; Call and
 * CallStatic then end in the rumble callback or the torch flag. Each entry point records its call
 * before judging it, so calls that end in a DeviceError are in the record too.
 */
#include "platform/device/DesktopDeviceBridge.h"

namespace platform {

// A long session makes many calls (a few per shot); the oldest are let go in blocks so the
// record stays bounded and keeps at least the last kKeptCalls.
void DesktopDeviceBridge::Record(std::string line) {
    _calls.push_back(std::move(line));
    // With kKeptCalls at 1000, the 2001st line triggers the erase and the newest 1000 stay. The
    // cost of moving them is thus paid once in about a thousand calls, not on each one.
    if (_calls.size() > 2 * kKeptCalls) _calls.erase(_calls.begin(), _calls.end() - kKeptCalls);
}

DesktopDeviceBridge::DesktopDeviceBridge(std::string torchPluginClass)
    : _torchClass(std::move(torchPluginClass)) {
    // None has no entry, so NameOf gives "null" for the empty handle.
    _names = {{Player, PlayerClass}, {Activity, "activity"}, {Vibrator, "vibrator"}, {Torch, _torchClass}};
}

DeviceHandle DesktopDeviceBridge::FindClass(const std::string& className) {
    Record("class " + className);
    if (className == PlayerClass) return {Player};
    if (className == _torchClass) return {Torch};
    throw DeviceError("ClassNotFoundException: " + className);
}

DeviceHandle DesktopDeviceBridge::GetStatic(DeviceHandle type, const std::string& field) {
    Record(NameOf(type) + "." + field);
    if (type.id == Player && field == "currentActivity") return {Activity};
    throw DeviceError("NoSuchFieldError: " + NameOf(type) + "." + field);
}

DeviceHandle DesktopDeviceBridge::CallObject(DeviceHandle target, const std::string& method,
                                             const DeviceArgs& args) {
    Record(Line(target, method, args));
    if (target.id == Activity && method == "getSystemService" && args.size() == 1 &&
        std::holds_alternative<std::string>(args[0])) {
        // The activity answers null for services this machine does not have, as a phone does.
        return std::get<std::string>(args[0]) == "vibrator" ? DeviceHandle{Vibrator} : DeviceHandle{};
    }
    // NoSuchMethod does not return, so this path needs no return value.
    NoSuchMethod(target, method, args);
}

void DesktopDeviceBridge::Call(DeviceHandle target, const std::string& method, const DeviceArgs& args) {
    Record(Line(target, method, args));
    if (target.id == Vibrator) {
        if (method == "vibrate" && args.empty()) return Feel(DefaultVibration);
        // The argument's type picks the overload, as the phone's int and long do: a 32-bit length
        // does not match here and ends in NoSuchMethod.
        if (method == "vibrate" && args.size() == 1 && std::holds_alternative<std::int64_t>(args[0])) {
            return Feel(std::chrono::milliseconds(std::get<std::int64_t>(args[0])));
        }
        if (method == "vibrate" && args.size() == 2 &&
            std::holds_alternative<std::vector<std::int64_t>>(args[0]) &&
            std::holds_alternative<std::int32_t>(args[1])) {
            // A pattern alternates waits and vibrations, starting with a wait.
            const auto& pattern = std::get<std::vector<std::int64_t>>(args[0]);
            // Adds up the odd positions only: {0, 100, 50, 200} gives 100 + 200 = 300 ms, felt as
            // one vibration without the pause. The second argument has no part in the length.
            std::int64_t on = 0;
            for (std::size_t i = 1; i < pattern.size(); i += 2)
                on += pattern[i];
            return Feel(std::chrono::milliseconds(on));
        }
        if (method == "cancel" && args.empty()) return Feel(std::chrono::milliseconds(0));
    }
    NoSuchMethod(target, method, args);
}

void DesktopDeviceBridge::CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) {
    Record(Line(type, method, args));
    if (type.id == Torch && (method == "on" || method == "off") && args.size() == 1 &&
        std::holds_alternative<DeviceHandle>(args[0])) {
        // Checked before the flag changes, so a failed call leaves the torch as it was.
        if (std::get<DeviceHandle>(args[0]).id != Activity)
            throw DeviceError("NullPointerException: no activity");
        _torchOn = method == "on";
        return;
    }
    NoSuchMethod(type, method, args);
}

void DesktopDeviceBridge::HandheldVibrate() {
    Record("handheld.vibrate()");
    Feel(DefaultVibration);
}

const std::string& DesktopDeviceBridge::NameOf(DeviceHandle handle) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string null = "null";
    auto found = _names.find(handle.id);
    return found == _names.end() ? null : found->second;
}

std::string DesktopDeviceBridge::Line(DeviceHandle target, const std::string& method,
                                      const DeviceArgs& args) const {
    std::string line = NameOf(target) + "." + method + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        line += (i ? ", " : "") + ArgText(args[i]);
    return line + ")";
}

std::string DesktopDeviceBridge::ArgText(const DeviceArg& arg) const {
    // The "L" suffix keeps the two integer types apart in the record: 60 is 32-bit, 60L is 64-bit.
    if (auto* value = std::get_if<std::int32_t>(&arg)) return std::to_string(*value);
    if (auto* value = std::get_if<std::int64_t>(&arg)) return std::to_string(*value) + "L";
    if (auto* value = std::get_if<std::string>(&arg)) return "\"" + *value + "\"";
    if (auto* value = std::get_if<DeviceHandle>(&arg)) return NameOf(*value);
    // Relies on the four other alternatives being ruled out above; a new type in DeviceArg needs
    // its own branch, or std::get throws here.
    const auto& values = std::get<std::vector<std::int64_t>>(arg);
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]) + "L";
    return text + "]";
}

void DesktopDeviceBridge::NoSuchMethod(DeviceHandle target, const std::string& method,
                                       const DeviceArgs& args) const {
    // An empty or unknown handle is reported as a null target; a known one gets the full call
    // line, which shows the argument types that did not match.
    if (!target || !_names.contains(target.id))
        throw DeviceError("NullPointerException: " + method + " on null");
    throw DeviceError("NoSuchMethodError: " + Line(target, method, args));
}

void DesktopDeviceBridge::Feel(std::chrono::milliseconds length) {
    // Without a callback the vibration leaves only its line in the record.
    if (_rumble) _rumble(length);
}

}  // namespace platform
