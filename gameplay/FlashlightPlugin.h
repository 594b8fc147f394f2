// FlashlightPlugin: the camera torch, switched through the torch plug-in class of the device
// bridge (static "on" and "off", each taking the host activity). The torch keeps no state
// here: every call goes straight to the plug-in. A phone without a torch, without the
// plug-in or without the permission simply stays dark; those errors are dropped.
#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "foundation/SingletonMono.h"
#include "platform/device/DeviceBridge.h"

namespace game {

class FlashlightPlugin : public SingletonMono<FlashlightPlugin> {
  public:
    // The fully qualified name of the plug-in class; a setting of the build.
    std::string pluginClassName = platform::DeviceBridge::TorchPluginClass;
    // The plug-in class, found when the component first runs.
    platform::DeviceHandle javaObject;

    void Start() override;

    void TurnOn();
    void TurnOff();
    // On, 0.166 s of game time, off.
    void Blink();

  private:
    void CallPlugin(const char* method);
    engine::Coroutine BlinkRoutine();
};

}  // namespace game
