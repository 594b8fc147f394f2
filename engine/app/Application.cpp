/*
 * Keeps the app-wide settings in one lazily built state object that the static methods read and
 * write. Questions about the machine go on to the services held there, while quitting, frame rate
 * and sleep are only recorded for other code to read. The data directory is worked out from the
 * environment on first request, unless one was set, and then remembered until Reset.
 */
#include "engine/app/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsDisk.h"

namespace engine {
namespace {

struct ApplicationState {
    // Not null from the start, and SetServices keeps it so; services() and internetReachability()
    // dereference it unchecked.
    std::shared_ptr<ApplicationServices> services = MakePlatformApplicationServices();
    std::string identifier = "com.gunsim.toy";
    std::optional<std::filesystem::path> dataPath;
    bool quitRequested = false;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::optional<NetworkReachability> reachabilityOverride;
};

ApplicationState& State() {
    // Built on first use, so a call made during static initialization still finds a complete
    // state.
    static ApplicationState state;
    return state;
}

// $HOME, or the user's home in the password database when it is unset or empty; never the
// current directory, which would scatter the data wherever the app is started.
std::filesystem::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with a null result means the user has no entry. The entry's strings live in
    // buffer, so pw_dir must be copied into the returned path before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    throw std::runtime_error(
        "HOME is not set and the user has no home directory in the password database; "
        "give the data directory with --data-dir");
}

}  // namespace

std::filesystem::path Application::defaultPersistentDataPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, and so is an empty one, since an empty path is not absolute.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "gunsim";
    }
    return HomeDirectory() / ".local" / "share" / "gunsim";
}

void Application::SetServices(std::shared_ptr<ApplicationServices> services) {
    State().services = services ? std::move(services) : MakePlatformApplicationServices();
}

ApplicationServices& Application::services() {
    return *State().services;
}

void Application::Reset() {
    // Also forgets the data path, so the next request reads the environment again, and clears the
    // reachability override.
    State() = ApplicationState{};
}

std::string Application::version() {
    return GUNSIM_VERSION;
}

const std::string& Application::identifier() {
    return State().identifier;
}

void Application::setIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}

std::string Application::platform() {
    return services().platform();
}

void Application::OpenURL(const std::string& url) {
    services().OpenURL(url);
}

void Application::Quit() {
    State().quitRequested = true;
}

bool Application::quitRequested() {
    return State().quitRequested;
}

std::filesystem::path Application::persistentDataPath() {
    ApplicationState& state = State();
    if (!state.dataPath) state.dataPath = defaultPersistentDataPath();
    // Runs on every call, not just the first. A failure is logged and the path still returned, so
    // callers must expect file operations there to fail.
    std::error_code error;
    PrefsDisk::MakeDirectories(*state.dataPath, error);
    if (error) Log::Error("Application: cannot create " + state.dataPath->string() + ": " + error.message());
    return *state.dataPath;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
    State().dataPath = std::move(path);
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

void Application::setTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

int Application::sleepTimeout() {
    return State().sleepTimeout;
}

void Application::setSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

NetworkReachability Application::internetReachability() {
    ApplicationState& state = State();
    // With an override set, the services are not asked at all.
    return state.reachabilityOverride ? *state.reachabilityOverride : state.services->internetReachability();
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().reachabilityOverride = reachability;
}

}  // namespace engine
