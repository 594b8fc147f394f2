#pragma once
// UrlOrigin: the origin of an address (scheme, host and port, the port filled in from the
// scheme when not given), to tell whether a redirect stays with the server that was asked.
// Native builds only (libcurl's parser).
#include <optional>
#include <string>

namespace platform {

class UrlOrigin {
  public:
    // Lower-case "scheme host port"; nothing when the address cannot be read.
    static std::optional<std::string> Of(const std::string& address);
};

}  // namespace platform
