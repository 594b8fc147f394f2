#pragma once
// ApplicationServices: what the application facade asks of the machine it runs on. The
// desktop implementation is the default; hosts for other platforms and tests put theirs
// in with Application::SetServices.
#include <string>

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
};

}  // namespace engine
