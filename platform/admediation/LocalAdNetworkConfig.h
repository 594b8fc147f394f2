#pragma once
// LocalAdNetworkConfig: how the local house-ad network behaves, per ad format: the chance that
// a load fills, how long a load takes, the chance that showing fails, what an impression
// earns, the countdowns of full-screen ads, and the house ads it serves. The shipped document
// is the resource "ads/local_ad_network"; a host may name another file instead.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace platform {

// One house ad. Banner and full-screen ads use `picture`; native ads the rest.
struct LocalAdCreative {
    std::string picture;
    std::string link;
    std::string icon;
    std::string image;
    std::string ad_choices;
    std::string headline;
    std::string body;
    std::string call_to_action;
    std::string advertiser;
    std::string price;
    std::string store;
};
ENGINE_RECORD(LocalAdCreative, picture, link, icon, image, ad_choices, headline, body, call_to_action,
              advertiser, price, store)

struct LocalAdFormat {
    // 1 always fills, 0 never.
    double fill_rate = 1;
    double load_latency_ms = 0;
    double display_failure_rate = 0;
    double revenue_per_impression = 0;
    // Banners: seconds between automatic refreshes.
    double refresh_seconds = 30;
    // Interstitial and app-open ads: seconds before the close control appears.
    double close_after_seconds = 0;
    // Rewarded ads: the countdown before the reward and the close control.
    double reward_after_seconds = 0;
    // Served in turn.
    std::vector<LocalAdCreative> creatives;
};
ENGINE_RECORD(LocalAdFormat, fill_rate, load_latency_ms, display_failure_rate, revenue_per_impression,
              refresh_seconds, close_after_seconds, reward_after_seconds, creatives)

struct LocalAdFormats {
    LocalAdFormat banner;
    LocalAdFormat interstitial;
    LocalAdFormat rewarded;
    LocalAdFormat app_open;
    LocalAdFormat native;
};
ENGINE_RECORD(LocalAdFormats, banner, interstitial, rewarded, app_open, native)

struct LocalAdNetworkConfig {
    static constexpr const char* ResourceName = "ads/local_ad_network";

    // The network name that ad information reports.
    std::string network = "LocalHouseAds";
    std::string currency = "USD";
    // Ad unit ID to its format: "banner", "interstitial", "rewarded", "app_open" or "native".
    std::map<std::string, std::string> units;
    LocalAdFormats formats;

    // The document at `file`, or the shipped one when no file is named. Throws
    // std::runtime_error naming the file and saying what is wrong when it is missing, not a
    // regular file, unreadable or not a JSON object.
    static LocalAdNetworkConfig Load(const std::optional<std::filesystem::path>& file = std::nullopt);
    // The document's text. Throws std::runtime_error saying what is wrong (engine::JsonError
    // when the text is not JSON).
    static LocalAdNetworkConfig Parse(std::string_view text);
    static LocalAdNetworkConfig FromJson(const engine::Json& document);
};

}  // namespace platform
