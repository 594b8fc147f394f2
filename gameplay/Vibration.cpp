/*
 * Sends vibrator commands to the phone through the device bridge. Each call passes through
 * Bridge(), which finds the current bridge and refreshes the cached handles when it has changed.
 */
#include "gameplay/Vibration.h"

#include <stdexcept>

#include "platform/Services.h"

namespace game {

void Vibration::Vibrate(std::int64_t milliseconds) {
    CallVibrator("vibrate", {milliseconds});
    Bridge().HandheldVibrate();
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    CallVibrator("vibrate", {pattern, std::int32_t{repeat}});
    Bridge().HandheldVibrate();
}

void Vibration::Vibrate() {
    CallVibrator("vibrate", {});
    Bridge().HandheldVibrate();
}

void Vibration::Cancel() {
    CallVibrator("cancel", {});
}

platform::DeviceBridge& Vibration::Bridge() {
    auto bridge = platform::Services::Find<platform::DeviceBridge>();
    if (!bridge) throw std::logic_error("no device bridge was provided");
    // Before the first use the weak pointer locks to null, which differs from any real bridge, so
    // the lookups run then too.
    if (_handles.bridge.lock() != bridge) {
        Handles handles{bridge, {}, {}, {}};
        handles.playerClass = bridge->FindClass(platform::DeviceBridge::PlayerClass);
        handles.currentActivity = bridge->GetStatic(handles.playerClass, "currentActivity");
        handles.vibrator =
            bridge->CallObject(handles.currentActivity, "getSystemService", {std::string("vibrator")});
        // Stored only after every lookup has succeeded: if one throws, the next call tries again.
        _handles = handles;
    }
    return *bridge;
}

void Vibration::CallVibrator(const char* method, const platform::DeviceArgs& args) {
    Bridge().Call(_handles.vibrator, method, args);
}

}  // namespace game
