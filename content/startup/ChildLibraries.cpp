#include "content/startup/ChildLibraries.h"

#include "engine/resources/JsonResources.h"
#include "engine/resources/Resources.h"
#include "kit/ads/AdMHighFather_AppLovin.h"
#include "kit/ads/AdManager.h"
#include "kit/remote/FireBaseManager.h"
#include "kit/root/ZELK3rdLib.h"
#include "kit/root/ZELK_Data.h"

namespace content {

namespace {

engine::GameObject* AddObject(engine::GameObject* parent, const char* name) {
    return parent->AddChild(engine::GameObject::CreateDetached(name));
}

}  // namespace

ChildLibraries BuildChildLibraries(engine::GameObject* kitRoot, engine::GameObject* noAdNotice,
                                   ZELK::AdNativeObject* nativeAdView) {
    // A missing record leaves the settings empty; the ad layer then reports the missing record
    // itself when it starts.
    const ZELK::ZELK_Data data = engine::Resources::LoadData<ZELK::ZELK_Data>(ZELK::ZELK_Data::ResourceName)
                                     .value_or(ZELK::ZELK_Data{});

    engine::GameObject* master = AddObject(kitRoot, "MasterLib");
    auto* masterLib = master->AddComponent<ZELK::MasterLib>();
    // All in the kit root's first run, in list order: the ad layer must have made its native
    // slots before the language manager first runs and the start-up glue asks for slot 0's view,
    // which would come too late if the ads waited for the remote configuration's report.
    masterLib->setInitByOrder(false);

    engine::GameObject* remote = AddObject(master, "FireBaseManager");
    auto* firebase = remote->AddComponent<ZELK::FireBaseManager>();
    firebase->setAdValue(data.EventsToken_AdValue);
    firebase->setAdjsutLevelAchived(data.EventsToken_LevelAchives);

    engine::GameObject* adsObject = AddObject(master, "AdMHighFather_AppLovin");
    auto* ads = adsObject->AddComponent<ZELK::AdMHighFather_AppLovin>();
    ads->setMaxSdkKey(data.AppLovin_SDK_Key);
    ads->setBannerAdUnitID(data.AppLovin_BannerID);
    ads->setInterstitialAdUnitID(data.AppLovin_InterID);
    ads->setRewardedAdUnitID(data.AppLovin_RewardID);
    ads->setOpenAdUnitIDs(data.AppLovin_ADOpenIDs);
    ads->setNativeAdID(data.AppLovin_NativeAdIDs);
    ads->setPaidAdRevenue(data.Google_Event_Paid_AD);
    // The start-up glue sets the banner up after the start-up app-open ad, and the language
    // pop-up asks for it when it closes, so that it never covers the pop-up's native ad.
    ads->setInitBannerManually(true);
    ads->setBannerAutoShow(false);
    ads->setPopUpNoAd(noAdNotice);
    ads->adNativeObject = nativeAdView;
    adsObject->AddComponent<ZELK::AdManager>();

    return {masterLib, {engine::Ref<engine::GameObject>(remote), engine::Ref<engine::GameObject>(adsObject)}};
}

}  // namespace content
