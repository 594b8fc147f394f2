// Haptics and torch through the device bridge: the calls they make, the settings they honour,
// which failures they swallow, and the desktop bridge that stands in for the phone.
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/FlashWithEffect.h"
#include "gameplay/Vibrate.h"
#include "gameplay/Vibration.h"
#include "platform/device/DesktopDeviceBridge.h"
#include "tests/gameplay/GameplayWorld.h"

namespace gunsim::test {
namespace {

// Drives the game's vibration and torch code against a recording device and compares what the
// phone was asked to do, and in what order. The fixture tests start a game world, act through a
// tap or a direct call, then read the device's call list, the journal and the error log; counts
// are taken or the journal cleared just before acting, so earlier entries do not blur the result.
// Fail() makes a named call throw, which shows where a DeviceError is let through and where it
// stops. The last tests use DesktopDeviceBridge directly, without a game world.
class DeviceTest : public GameplayTest {};

TEST_F(DeviceTest, AShotVibratesFor60msThenTheHandheldDefault) {
    Start();
    const auto before = device->calls().size();
    game::Vibrate::OnVibration();
    const std::vector<std::string> made(device->calls().begin() + static_cast<std::ptrdiff_t>(before),
                                        device->calls().end());
    EXPECT_EQ(made, (std::vector<std::string>{
                        "class engine.GamePlayer",
                        "engine.GamePlayer.currentActivity",
                        "activity.getSystemService(\"vibrator\")",
                        "vibrator.vibrate(60L)",
                        "handheld.vibrate()",
                    }));
    game::Vibrate::OnVibration();
    // The first shot makes five calls and the second repeats just the two vibrate calls, so 5 + 2
    // = 7; the class, activity and service lookups are not made again.
    EXPECT_EQ(device->calls().size(), before + 7) << "the vibrator is looked up once";

    engine::PlayerPrefs::SetInt("vibrate", 0);
    game::Vibrate::OnVibration();
    EXPECT_EQ(device->calls().size(), before + 7);
}

TEST_F(DeviceTest, VibrationFailuresReachTheShot) {
    Start();
    Pick("special_1");
    game::GameManager::Instance()->GameMode = Common::GameMode::Single;
    device->Fail("vibrate", "no vibrator permission");
    EXPECT_THROW(game::Vibrate::OnVibration(), platform::DeviceError);
    journal.clear();
    TapField();
    // The shot plays its own sound after the vibration, so an exception from the vibration leaves
    // that sound out, and the error ends up in the log.
    EXPECT_EQ(JournalOf({"sound special_1_shot"}), Journal{}) << "the shot ends at the vibration";
    EXPECT_TRUE(log().Find("no vibrator permission").has_value());
}

TEST_F(DeviceTest, WithoutATorchShotsGoOnAndNothingIsReported) {
    Start();
    Pick("special_1");
    game::GameManager::Instance()->GameMode = Common::GameMode::Single;
    device->Fail("on");
    // Turning the torch off comes later than the shot itself, so both calls are made to fail and
    // 0.2 s is run to reach the second one.
    device->Fail("off");
    const auto errors = log().Count(engine::LogLevel::Error);
    journal.clear();
    TapField();
    RunFor(0.2);
    EXPECT_EQ(JournalOf({"sound", "vibrate"}),
              (Journal{"sound bullet_drop", "vibrate 60", "sound special_1_shot"}));
    EXPECT_GE(device->failures(), 2);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), errors);
}

TEST_F(DeviceTest, AMissingPluginClassIsSwallowedToo) {
    // Set before Start(), so that a lookup made while starting would meet the unknown name too.
    game::FlashlightPlugin::Instance()->pluginClassName = "no.such.Plugin";
    Start();
    const auto errors = log().Count(engine::LogLevel::Error);
    game::FlashlightPlugin::Instance()->TurnOn();
    EXPECT_FALSE(device->torchOn());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), errors);
}

TEST_F(DeviceTest, BlinksEndEach0166sAfterTheirStart) {
    Start();
    auto* torch = game::FlashlightPlugin::Instance();
    journal.clear();
    torch->Blink();
    RunFor(0.1);
    torch->Blink();
    // Each blink has its own turn-off: the first is due at 0.166 s, the second at 0.1 + 0.166 =
    // 0.266 s. At 0.2 s the torch is therefore dark although the second blink is not over, and its
    // own turn-off still follows.
    RunFor(0.1);  // 0.2 s after the first blink
    EXPECT_EQ(journal, (Journal{"torch on", "torch on", "torch off"}));
    EXPECT_FALSE(device->torchOn());
    RunFor(0.1);
    EXPECT_EQ(journal, (Journal{"torch on", "torch on", "torch off", "torch off"}));

    journal.clear();
    auto* effect = engine::GameObject::Create("flash")->AddComponent<game::FlashWithEffect>();
    effect->FlashOn();
    effect->FlashOff();
    EXPECT_EQ(journal, (Journal{"torch on", "torch off"}));
}

TEST(DesktopDeviceBridgeTest, MakesVibrationsFeltAndTheTorchVisible) {
    platform::DesktopDeviceBridge bridge;
    std::vector<long long> felt;
    bridge.setRumble([&](std::chrono::milliseconds length) { felt.push_back(length.count()); });
    auto player = bridge.FindClass(platform::DeviceBridge::PlayerClass);
    auto activity = bridge.GetStatic(player, "currentActivity");
    auto vibrator = bridge.CallObject(activity, "getSystemService", {std::string("vibrator")});
    // A service the bridge does not offer gives an empty handle instead of an exception.
    EXPECT_FALSE(bridge.CallObject(activity, "getSystemService", {std::string("camera")}));

    bridge.Call(vibrator, "vibrate", {std::int64_t{60}});
    // The pattern alternates waits and pulses, and -1 means no repeat. The rumble gets the pulses
    // as one length, 100 + 200 = 300 ms, without the 50 ms pause; cancel arrives as a length of 0.
    bridge.Call(vibrator, "vibrate", {std::vector<std::int64_t>{0, 100, 50, 200}, std::int32_t{-1}});
    bridge.Call(vibrator, "cancel", {});
    bridge.HandheldVibrate();
    EXPECT_EQ(felt, (std::vector<long long>{60, 300, 0, 40}));

    auto torch = bridge.FindClass(platform::DeviceBridge::TorchPluginClass);
    bridge.CallStatic(torch, "on", {activity});
    EXPECT_TRUE(bridge.torchOn());
    bridge.CallStatic(torch, "off", {activity});
    EXPECT_FALSE(bridge.torchOn());
    EXPECT_EQ(bridge.calls().back(), "gunsim.torch.Flashlight.off(activity)");
}

TEST(DesktopDeviceBridgeTest, UnknownNamesFailAsOnThePhone) {
    platform::DesktopDeviceBridge bridge("my.Torch");
    auto player = bridge.FindClass(platform::DeviceBridge::PlayerClass);
    auto activity = bridge.GetStatic(player, "currentActivity");
    auto torch = bridge.FindClass("my.Torch");
    // The name given to the constructor replaces the default torch class, so the default is now
    // unknown.
    EXPECT_THROW(bridge.FindClass(platform::DeviceBridge::TorchPluginClass), platform::DeviceError);
    EXPECT_THROW(bridge.GetStatic(player, "context"), platform::DeviceError);
    EXPECT_THROW(bridge.CallStatic(torch, "strobe", {activity}), platform::DeviceError);
    EXPECT_THROW(bridge.CallStatic(torch, "on", {}), platform::DeviceError);
    EXPECT_THROW(bridge.Call(platform::DeviceHandle{}, "vibrate", {std::int64_t{60}}), platform::DeviceError);
    // The refused "on" without an activity must not have changed the torch's state.
    EXPECT_FALSE(bridge.torchOn());
}

}  // namespace
}  // namespace gunsim::test

// A long session's record of calls stays bounded and keeps the newest lines.
TEST(DesktopDeviceBridgeTest, TheRecordOfCallsKeepsTheNewestAndStaysBounded) {
    platform::DesktopDeviceBridge bridge;
    auto player = bridge.FindClass("engine.GamePlayer");
    for (int i = 0; i < 5000; ++i)
        bridge.HandheldVibrate();
    bridge.GetStatic(player, "currentActivity");
    EXPECT_GE(bridge.calls().size(), platform::DesktopDeviceBridge::kKeptCalls);
    // The record may hold up to twice the limit, which leaves room for dropping old lines in
    // batches instead of one per call.
    EXPECT_LE(bridge.calls().size(), 2 * platform::DesktopDeviceBridge::kKeptCalls);
    EXPECT_EQ(bridge.calls().back(), "engine.GamePlayer.currentActivity");
}
