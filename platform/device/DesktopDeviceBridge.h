// DesktopDeviceBridge: the device bridge of a desktop machine. It knows the classes a phone
// build talks to, the engine's player with its host activity, the activity's vibrator
// service and the torch plug-in, and makes their effects visible or felt: the torch state is
// kept for the host to draw, and vibrations go to a rumble callback the host may set (a
// connected controller). Unknown classes, fields and methods fail as on the phone.
//
// Every call is recorded as one line, in order, for hosts' diagnostics and tests:
//     class engine.GamePlayer
//     engine.GamePlayer.currentActivity
//     activity.getSystemService("vibrator")
//     vibrator.vibrate(60L)
//     gunsim.torch.Flashlight.on(activity)
//     handheld.vibrate()
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/DeviceBridge.h"

namespace platform {

class DesktopDeviceBridge : public DeviceBridge {
  public:
    using Rumble = std::function<void(std::chrono::milliseconds)>;

    // How long the handheld's default vibration lasts here (and in the browser): a short tick, as
    // a shot's buzz is, never longer than the 60 ms a shot asks for before it.
    static constexpr std::chrono::milliseconds DefaultVibration{40};

    // `torchPluginClass` is the name under which the torch plug-in is installed.
    explicit DesktopDeviceBridge(std::string torchPluginClass = TorchPluginClass);

    DeviceHandle FindClass(const std::string& className) override;
    DeviceHandle GetStatic(DeviceHandle type, const std::string& field) override;
    DeviceHandle CallObject(DeviceHandle target, const std::string& method, const DeviceArgs& args) override;
    void Call(DeviceHandle target, const std::string& method, const DeviceArgs& args) override;
    void CallStatic(DeviceHandle type, const std::string& method, const DeviceArgs& args) override;
    void HandheldVibrate() override;

    // Called with the length of each vibration, and with 0 when one is cancelled.
    void setRumble(Rumble rumble) { _rumble = std::move(rumble); }
    // Whether the torch is on, for the host to draw.
    bool torchOn() const { return _torchOn; }
    // Every call so far, one line each, oldest first; a long session keeps at least the last
    // kKeptCalls of them.
    const std::vector<std::string>& calls() const { return _calls; }
    static constexpr std::size_t kKeptCalls = 1000;

  private:
    enum Known : std::uint64_t { None, Player, Activity, Vibrator, Torch };

    const std::string& NameOf(DeviceHandle handle) const;
    std::string Line(DeviceHandle target, const std::string& method, const DeviceArgs& args) const;
    std::string ArgText(const DeviceArg& arg) const;
    [[noreturn]] void NoSuchMethod(DeviceHandle target, const std::string& method,
                                   const DeviceArgs& args) const;
    void Feel(std::chrono::milliseconds length);

    std::map<std::uint64_t, std::string> _names;
    std::string _torchClass;
    bool _torchOn = false;
    Rumble _rumble;
    void Record(std::string line);

    std::vector<std::string> _calls;
};

}  // namespace platform
