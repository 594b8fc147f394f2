#include "platform/application/web/WebApplicationServices.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, page_open_tab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
EM_JS(int, page_online, (), {
    return navigator.onLine ? 1 : 0;
});
// clang-format on

}  // namespace

bool WebApplicationServices::IsOpenableUrl(std::string_view url) {
    if (!ApplicationServices::IsOpenableUrl(url)) return false;
    std::string scheme(url.substr(0, url.find(':')));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

void WebApplicationServices::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Application.OpenURL: refused \"" + url + "\": only http and https links are opened");
        return;
    }
    // NOTE: with "noopener" the browser answers null even when the tab opened; a blocked
    // pop-up shows the browser's own notice, so nothing more is said here.
    page_open_tab(url.c_str());
}

NetworkReachability WebApplicationServices::internetReachability() {
    return page_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                         : NetworkReachability::NotReachable;
}

std::string WebApplicationServices::platform() const {
    return "Web";
}

}  // namespace engine
