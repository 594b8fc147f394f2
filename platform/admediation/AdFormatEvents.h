#pragma once
// The events the mediation SDK raises for each ad format. Every event carries the ad unit ID
// first; a handler tells its units apart by it.
#include <string>

#include "platform/admediation/AdErrorInfo.h"
#include "platform/admediation/AdEvent.h"
#include "platform/admediation/AdInfo.h"
#include "platform/admediation/AdReward.h"

namespace platform {

struct BannerAdEvents {
    AdEvent<std::string, AdInfo> loaded;
    AdEvent<std::string, AdErrorInfo> loadFailed;
    AdEvent<std::string, AdInfo> clicked;
    AdEvent<std::string, AdInfo> revenuePaid;
};

// Interstitial and app-open ads.
struct FullScreenAdEvents {
    AdEvent<std::string, AdInfo> loaded;
    AdEvent<std::string, AdErrorInfo> loadFailed;
    AdEvent<std::string, AdErrorInfo, AdInfo> displayFailed;
    AdEvent<std::string, AdInfo> displayed;
    AdEvent<std::string, AdInfo> clicked;
    AdEvent<std::string, AdInfo> hidden;
    AdEvent<std::string, AdInfo> revenuePaid;
};

struct RewardedAdEvents : FullScreenAdEvents {
    AdEvent<std::string, AdReward, AdInfo> rewardReceived;
};

}  // namespace platform
