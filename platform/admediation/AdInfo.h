#pragma once
// AdInfo: what the mediation SDK tells about one ad it loaded, showed or was paid for.
#include <string>

namespace platform {

struct AdInfo {
    std::string adUnitIdentifier;
    // "BANNER", "INTER", "REWARDED" or "APPOPEN".
    std::string adFormat;
    // The network that filled the ad.
    std::string networkName;
    std::string placement;
    // What the impression earned, in US dollars.
    double revenue = 0;
    bool operator==(const AdInfo&) const = default;
};

}  // namespace platform
