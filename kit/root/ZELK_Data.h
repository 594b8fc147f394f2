#pragma once
// ZELK_Data: the kit's configuration record, a data asset shipped under the resource name
// "ZELK_Data" and loaded by the ad library when it starts:
//
//     auto data = engine::Resources::LoadData<ZELK::ZELK_Data>(ZELK::ZELK_Data::ResourceName);
//
// Only CHEAT_BUILD changes what the app does; the other fields are per-build settings kept
// with it (tokens, identifiers, keys, ad unit IDs). A missing member keeps its default.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/RecordFields.h"

namespace ZELK {

// The attribution service's environment; stored in the record as its number.
enum class ADJUST_MODE : std::int32_t { Sandbox = 0, Production = 1 };

struct ZELK_Data {
    static constexpr const char* ResourceName = "ZELK_Data";

    std::string LinkGoogleSheet;
    std::string Adjust_token;
    ADJUST_MODE AdjustMode = ADJUST_MODE::Sandbox;
    std::string EventsToken_AdValue;
    std::string EventsToken_LevelAchives;
    std::string Google_Android_AppID;
    std::string Google_Event_Paid_AD = "paid_ad_impression_value";
    std::string Facebook_AppID;
    std::string Facebook_ClientToken;
    std::string AppLovin_SDK_Key;
    std::string AppLovin_BannerID;
    std::string AppLovin_InterID;
    std::string AppLovin_RewardID;
    std::vector<std::string> AppLovin_ADOpenIDs;
    std::vector<std::string> AppLovin_NativeAdIDs;
    bool CHEAT_BUILD = false;
};

ENGINE_RECORD(ZELK_Data, LinkGoogleSheet, Adjust_token, AdjustMode, EventsToken_AdValue,
              EventsToken_LevelAchives, Google_Android_AppID, Google_Event_Paid_AD, Facebook_AppID,
              Facebook_ClientToken, AppLovin_SDK_Key, AppLovin_BannerID, AppLovin_InterID, AppLovin_RewardID,
              AppLovin_ADOpenIDs, AppLovin_NativeAdIDs, CHEAT_BUILD)

}  // namespace ZELK
