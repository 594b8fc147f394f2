#pragma once
// Application: the running app as the system sees it: its version and package identifier,
// opening links, quitting, the frame rate and screen sleep it asks for, where it keeps its
// data, and whether the internet is reachable. Machine-dependent answers come from the
// ApplicationServices in place (the desktop's by default). Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/ApplicationServices.h"
#include "engine/app/Network.h"

namespace engine {

struct SleepTimeout {
    // The screen never dims while the app runs.
    static constexpr int NeverSleep = -1;
    // The device's own setting applies.
    static constexpr int SystemSetting = -2;
};

class Application {
  public:
    // Puts in the services to use; null puts the desktop's back.
    static void SetServices(std::shared_ptr<ApplicationServices> services);
    static ApplicationServices& services();
    // Back to start-up values: desktop services, default settings, no quit request.
    static void Reset();

    // The build's version text, for example "1.0.0".
    static std::string version();
    // The package identifier, for example "com.gunsim.toy".
    static const std::string& identifier();
    static void setIdentifier(std::string identifier);
    static std::string platform();

    static void OpenURL(const std::string& url);
    // Asks the host to end the app after the current frame.
    static void Quit();
    static bool quitRequested();

    // The directory for files that outlive the run, created if missing. Unless the host
    // sets one: $XDG_DATA_HOME/gunsim, else ~/.local/share/gunsim, where ~ is $HOME or, when
    // that is unset or empty, the user's home from the password database. Throws
    // std::runtime_error when there is no home to be found.
    static std::filesystem::path persistentDataPath();
    // Where persistentDataPath is when the host sets none; nothing is created.
    static std::filesystem::path defaultPersistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);

    // Frames per second the app asks for; -1 leaves it to the host.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    // Seconds before the screen dims, or SleepTimeout::NeverSleep / SystemSetting.
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);

    // The services' answer, unless an override is set (scripted sessions going offline).
    static NetworkReachability internetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
