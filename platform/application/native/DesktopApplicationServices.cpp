/*
 * Opens links by handing them to an external opener program, and answers which platform this is
 * and how the network is reached. OpenURL asks OpenCommand for the command line, which checks the
 * link first and then looks the opener up, and passes a non-empty result to Launch. The opener is
 * looked up afresh for each link, so a change to PATH or to the installed programs counts from the
 * next call.
 */
#include "platform/application/native/DesktopApplicationServices.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Starts the program detached: an intermediate child starts it and exits at once, so the
// program is adopted by init and never lingers as our zombie.
void Launch(const std::vector<std::string>& command) {
    // Built before the fork so that the child need not allocate memory, which could deadlock if
    // another thread held the heap lock. The pointers borrow from `command`.
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        Log::Error("Application.OpenURL: cannot start " + command[0]);
        return;
    }
    if (child == 0) {
        if (::fork() == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace

DesktopApplicationServices::DesktopApplicationServices(std::string opener) : _opener(std::move(opener)) {}

std::optional<std::string> DesktopApplicationServices::FindOpener() const {
    // A name with a slash is a path of its own, and PATH is not searched.
    if (_opener.find('/') != std::string::npos) {
        return ::access(_opener.c_str(), X_OK) == 0 ? std::optional(_opener) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        // For "/usr/bin:/bin", `end` is 8 and nine characters go, leaving "/bin"; there `end` is
        // 4, and the clamp below removes just those four, ending the loop.
        std::size_t end = std::min(dirs.find(':'), dirs.size());
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, end)) / _opener;
        // An empty entry would give a path relative to the working directory, so it is skipped.
        if (!dirs.substr(0, end).empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        dirs.remove_prefix(std::min(end + 1, dirs.size()));
    }
    return std::nullopt;
}

std::vector<std::string> DesktopApplicationServices::OpenCommand(const std::string& url) const {
    if (!IsOpenableUrl(url)) return {};
    std::optional<std::string> opener = FindOpener();
    if (!opener) return {};
    return {*opener, url};
}

void DesktopApplicationServices::OpenURL(const std::string& url) {
    // An empty command means either a refused link or no opener, so the link is checked again to
    // choose the warning.
    std::vector<std::string> command = OpenCommand(url);
    if (!command.empty()) {
        Launch(command);
    } else if (!IsOpenableUrl(url)) {
        Log::Warning("Application.OpenURL: refused \"" + url +
                     "\": only http, https and market links are opened");
    } else {
        Log::Warning("Application.OpenURL: cannot open \"" + url + "\": " + _opener + " is not installed");
    }
}

NetworkReachability DesktopApplicationServices::internetReachability() {
    return ClassifyInterfaces(ListNetworkInterfaces());
}

std::string DesktopApplicationServices::platform() const {
    return "Linux";
}

}  // namespace engine
