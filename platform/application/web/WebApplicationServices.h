#pragma once
// WebApplicationServices: application services of a browser page. Links open in a new tab, and
// only http and https links: the page cannot reach a store or another scheme, and a page must
// never be made to run a javascript: or data: link. The reachability is the browser's own
// online flag, local network when online.
#include <string>
#include <string_view>

#include "engine/app/ApplicationServices.h"

namespace engine {

class WebApplicationServices : public ApplicationServices {
  public:
    void OpenURL(const std::string& url) override;
    NetworkReachability internetReachability() override;
    std::string platform() const override;

    // True for an http:// or https:// link (any case) of printable ASCII without spaces.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
