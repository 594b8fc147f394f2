#include "gameplay/FlashlightPlugin.h"

#include <exception>

#include "platform/Services.h"

namespace game {

void FlashlightPlugin::Start() {
    try {
        javaObject = platform::Services::Get<platform::DeviceBridge>().FindClass(pluginClassName);
    } catch (const std::exception&) {
        // Without the plug-in every later call fails too, and is dropped the same way.
    }
}

void FlashlightPlugin::TurnOn() {
    CallPlugin("on");
}

void FlashlightPlugin::TurnOff() {
    CallPlugin("off");
}

void FlashlightPlugin::Blink() {
    StartCoroutine(BlinkRoutine());
}

void FlashlightPlugin::CallPlugin(const char* method) {
    try {
        auto& bridge = platform::Services::Get<platform::DeviceBridge>();
        // The activity is fetched afresh each time: the host may have recreated it.
        auto player = bridge.FindClass(platform::DeviceBridge::PlayerClass);
        auto activity = bridge.GetStatic(player, "currentActivity");
        bridge.CallStatic(javaObject, method, {activity});
    } catch (const std::exception&) {
        // No torch, no plug-in or no permission: the shot goes on without the light.
    }
}

engine::Coroutine FlashlightPlugin::BlinkRoutine() {
    Instance()->TurnOn();
    co_await engine::WaitForSeconds{0.166f};
    Instance()->TurnOff();
}

}  // namespace game
