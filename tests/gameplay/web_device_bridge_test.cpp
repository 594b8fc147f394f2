// The browser's device bridge: the same classes and record as the desktop's, with vibrations and
// torch changes handed to the page, and the on-screen lamp lit only while no camera light serves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/WebDeviceBridge.h"

namespace {

using platform::DeviceArgs;
using platform::DeviceHandle;

// The three lambdas capture the locals declared above the bridge by reference, so those locals
// must outlive it. Anything the bridge hands over shows up in the vectors at once.
TEST(WebDeviceBridge, HandsVibrationsAndTorchChangesToThePage) {
    std::vector<long long> vibrations;
    std::vector<bool> torches;
    bool cameraLight = false;
    platform::WebDeviceBridge bridge({
        .vibrate = [&](std::chrono::milliseconds length) { vibrations.push_back(length.count()); },
        .torch = [&](bool on) { torches.push_back(on); },
        .cameraTorch = [&] { return cameraLight; },
    });
    const DeviceHandle activity = bridge.GetStatic(bridge.FindClass(bridge.PlayerClass), "currentActivity");
    const DeviceHandle vibrator = bridge.CallObject(activity, "getSystemService", {std::string("vibrator")});
    bridge.Call(vibrator, "vibrate", {std::int64_t{60}});
    bridge.HandheldVibrate();
    // A pattern alternates off and on times, starting with off, so this one vibrates for 100 + 200
    // = 300 ms; -1 means it is not repeated.
    bridge.Call(vibrator, "vibrate", {std::vector<std::int64_t>{0, 100, 50, 200}, std::int32_t{-1}});
    bridge.Call(vibrator, "cancel", {});
    // In call order: the 60 ms one-shot, the handheld buzz, the pattern's sum, and the cancel,
    // which reaches the page as a length of zero.
    EXPECT_EQ(vibrations, (std::vector<long long>{60, 40, 300, 0}))
        << "a pattern vibrates its on-times; the handheld's own buzz is short";

    const DeviceHandle torch = bridge.FindClass(bridge.TorchPluginClass);
    bridge.CallStatic(torch, "on", {activity});
    bridge.CallStatic(torch, "on", {activity});
    EXPECT_EQ(torches, (std::vector<bool>{true})) << "the page hears of changes only";
    EXPECT_TRUE(bridge.lampLit()) << "no camera light yet: the lamp stands in";
    // The lamp's answer follows this flag without another torch call, because the bridge asks for
    // the camera state afresh.
    cameraLight = true;
    EXPECT_FALSE(bridge.lampLit()) << "the camera's light is the torch";
    // An empty handle in place of the activity makes the call throw.
    EXPECT_THROW(bridge.CallStatic(torch, "off", {DeviceHandle{}}), platform::DeviceError);
    EXPECT_EQ(torches, (std::vector<bool>{true})) << "a failed call changes nothing";
    bridge.CallStatic(torch, "off", {activity});
    EXPECT_EQ(torches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(bridge.lampLit());
    EXPECT_EQ(bridge.calls().back(), "gunsim.torch.Flashlight.off(activity)");
}

}  // namespace
