#pragma once
// ApplicationServices: what the application facade asks of the machine it runs on. The
// platform's own (MakePlatformApplicationServices, from the build's platform/application
// variant) is the default; hosts and tests put theirs in with Application::SetServices.
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Network.h"

namespace engine {

class ApplicationServices {
  public:
    virtual ~ApplicationServices() = default;
    // Opens a link in the browser or the store.
    virtual void OpenURL(const std::string& url) = 0;
    // How the device reaches the internet right now.
    virtual NetworkReachability internetReachability() = 0;
    // The platform's name, for logs and diagnostics.
    virtual std::string platform() const = 0;

    // True for an http://, https:// or market:// link of printable ASCII without spaces.
    static bool IsOpenableUrl(std::string_view url);
};

// The application services of the platform this build is for.
std::shared_ptr<ApplicationServices> MakePlatformApplicationServices();

}  // namespace engine
