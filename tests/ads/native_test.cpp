// Native slots: loading, the shared retry counter, filling the view, showing and hiding.
#include <gtest/gtest.h>

#include "tests/ads/AdsFixture.h"
#include "tests/ads/NativeViewBuilder.h"

namespace gunsim::test {
namespace {

using platform::FakeNativeAd;
using platform::NativeAdContent;
using platform::NativeAdPart;

// Drives native ad slots through the ads facade while a fake SDK plays the ad network. A typical
// test starts the ads, asks for slots, takes the slot's newest fake loader and makes it deliver or
// fail, then reads the outcome from the view, the load callbacks, the request count, the
// statistics and the log. The fixture hands the ads object a view template and the unit ids before
// start-up, because the per-slot views must exist once start-up is over. Delays are measured in
// simulated seconds. FullContent fills in every part, so that a test can then refuse a single one.
NativeAdContent FullContent() {
    NativeAdContent content;
    content.images = {MakePicture("picture", 12, 6)};
    content.icon = MakePicture("picture", 4, 4);
    content.adChoicesLogo = MakePicture("picture", 2, 2);
    content.headline = "Reef Match";
    content.body = "Match tiles";
    content.callToAction = "Install";
    content.advertiser = "Example Games";
    content.price = "Free";
    content.store = "Example Store";
    return content;
}

class NativeTest : public AdsTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below already use its ads object.
        AdsTest::SetUp();
        _template = BuildNativeView();
        _template->SetActive(false);
        // A marker text: an ad without a call to action must leave this label alone, and the test
        // of an ad without parts looks for it.
        _template->GetComponent<ZELK::AdNativeObject>()->callToAction->text = "CTA";
        ads->adNativeObject = _template->GetComponent<ZELK::AdNativeObject>();
        ads->setNativeAdID(kNativeUnits);
    }

    // Gives a pointer the caller doesn't own. A slot out of range throws instead of reading past
    // the panel, and so does a negative one, since the cast turns it into a huge index.
    ZELK::AdNativeObject* View(int slot) const {
        return ads->_adNativePanel.at(static_cast<std::size_t>(slot)).get();
    }
    // Follows the slot's latest request, so after a retry it gives another loader than before. A
    // test that needs the older loader has to keep the pointer before asking again.
    platform::FakeNativeAdLoader* Loader(int slot) const {
        return nativeSdk->LastLoader(kNativeUnits.at(slot));
    }
    // Seconds from now until the slot is requested again.
    double SecondsUntilRequested(int slot) {
        // The count is taken at the call, so requests already sent don't matter and the helper can
        // be used again after each failure.
        const int before = nativeSdk->requestCount(kNativeUnits[slot]);
        return SecondsUntil([&] { return nativeSdk->requestCount(kNativeUnits[slot]) > before; });
    }
    // Collects the first parameter of each Native_show_fail event, in the order logged. An event
    // without parameters would throw here.
    std::vector<std::string> ShowFailPositions() const {
        std::vector<std::string> positions;
        for (const auto& event : analytics->events()) {
            if (event.name == "Native_show_fail") positions.push_back(event.parameters.at(0).value);
        }
        return positions;
    }

  private:
    // Owned for the whole test, since ads->adNativeObject was set to a component inside it.
    std::unique_ptr<engine::GameObject> _template;
};

TEST_F(NativeTest, StartUpMakesAHiddenViewPerSlotUnderTheAdObject) {
    StartAds();
    // An assertion that stops the test, because View would throw in the loop below if the panel
    // were shorter.
    ASSERT_EQ(ads->_adNativePanel.size(), kNativeUnits.size());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(View(slot)->gameObject()->parent(), adObject);
        EXPECT_FALSE(View(slot)->gameObject()->activeSelf());
        EXPECT_FALSE(facade->NativeAdLoaded(slot));
    }
    // Each slot needs a view of its own; a shared one would let one slot's ad overwrite another's.
    EXPECT_NE(View(0), View(1));
}

TEST_F(NativeTest, SlotsAskedForBeforeTheSdkStartedAreRequestedInOrderOnceItHas) {
    // The start-up is done by hand here to hold it at the point where mediation is ready but the
    // native SDK is not.
    ads->Init(nullptr);
    mediation->CompleteInitialization();
    // Slot 2 comes before slot 0 on purpose: requests sent in slot order would fail the loader
    // checks below.
    facade->LoadNativeADsAsync({2, 0});
    RunFor(1);
    EXPECT_TRUE(nativeSdk->loaders().empty());

    nativeSdk->CompleteInitialization();
    EXPECT_LE(SecondsUntil([&] { return nativeSdk->loaders().size() == 2; }), 0.06);
    EXPECT_EQ(nativeSdk->loaders()[0]->adUnitId(), kNativeUnits[2]);
    EXPECT_EQ(nativeSdk->loaders()[1]->adUnitId(), kNativeUnits[0]);
    EXPECT_EQ(nativeSdk->requestCount(kNativeUnits[2]), 1);
    EXPECT_EQ(CountStat("ad_native_load"), 2);
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]===>Start load Native native-slot-2 <===="));
}

TEST_F(NativeTest, EveryLoadCallbackHearsEveryLaterResult) {
    StartAds();
    std::vector<std::string> heard;
    // The slot list says what to request, not what the callback hears: this one asks for slot 0
    // but is also told about slot 1.
    facade->LoadNativeADsAsync(
        [&](int slot, bool loaded) { heard.push_back("a" + std::to_string(slot) + (loaded ? "+" : "-")); },
        {0});
    facade->LoadNativeADsAsync(
        [&](int slot, bool loaded) { heard.push_back("b" + std::to_string(slot) + (loaded ? "+" : "-")); },
        {1});
    // Slot 1 answers first, which gives a1+ and then b1+; the failure of slot 0 adds a0- and b0-.
    // For each result the callbacks run in the order they were added.
    Loader(1)->Deliver(std::make_shared<FakeNativeAd>(FullContent()));
    Loader(0)->Fail("no fill");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1+", "b1+", "a0-", "b0-"}));
    EXPECT_TRUE(facade->NativeAdLoaded(1));
    EXPECT_FALSE(facade->NativeAdLoaded(0));
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error, "[Brasq3rdLib]===> NativeAd load Fail! error: no fill"));
    // The first four entries come from start-up. ad_native_show is counted on delivery, before
    // ad_native_load_done, although nothing here asks for the view to be shown.
    EXPECT_EQ(AdStats(),
              (std::vector<std::string>{"ad_open_load", "ad_inter_load", "ad_reward_load", "ad_banner_load",
                                        "ad_native_load", "ad_native_load", "ad_native_show",
                                        "ad_native_load_done", "ad_native_load_fail"}));
}

TEST_F(NativeTest, AllSlotsShareOneRetryCounterThatStartsAtFourSeconds) {
    StartAds();
    facade->LoadNativeADsAsync({0, 1});
    Frames(1);
    // The delay doubles with each failure of any slot: 4, 8, then 16 seconds. Slot 1 waits 8 at
    // its first failure because slot 0 has already moved the counter on. With a counter per slot
    // the waits would be 4, 4 and 8. A retry being sent doesn't reset it.
    Loader(0)->Fail("no fill");
    EXPECT_NEAR(SecondsUntilRequested(0), 4, 0.1);
    Loader(1)->Fail("no fill");
    EXPECT_NEAR(SecondsUntilRequested(1), 8, 0.1);
    Loader(0)->Fail("no fill");
    EXPECT_NEAR(SecondsUntilRequested(0), 16, 0.1);
}

TEST_F(NativeTest, ASlotThatStopsKeepingReloadedDuringItsDelayIsNotRequestedAgain) {
    StartAds();
    facade->LoadNativeADsAsync({0});
    Frames(1);
    Loader(0)->Fail("no fill");
    RunFor(1);
    // One second of the 4-second delay has passed, so the setting must still count when the delay
    // ends. Slots 7 and -1 don't exist and must be passed over without breaking the chain.
    facade->SetAdNativeKeepReload(0, false).SetAdNativeKeepReload(7, false).SetAdNativeKeepReload(-1, false);
    // Well past the 3 seconds left of the delay, so a retry would show up as a second request.
    RunFor(10);
    EXPECT_EQ(nativeSdk->requestCount(kNativeUnits[0]), 1);
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Info, "[Brasq3rdLib]===> Native stop reload."));
}

TEST_F(NativeTest, AFullAdFillsAndRegistersEveryPart) {
    StartAds();
    facade->LoadNativeADsAsync({0});
    Frames(1);
    auto ad = std::make_shared<FakeNativeAd>(FullContent());
    Loader(0)->Deliver(ad);
    ZELK::AdNativeObject* view = View(0);
    EXPECT_EQ(view->headLine->text, "Reef Match");
    EXPECT_EQ(view->callToAction->text, "Install");
    EXPECT_EQ(view->store->text, "Example Store");
    EXPECT_EQ(view->adIcon->texture, ad->content().icon);
    EXPECT_EQ(ad->registered(NativeAdPart::Icon), view->adIcon->gameObject());
    EXPECT_EQ(ad->registered(NativeAdPart::AdChoicesLogo), view->adChoice->gameObject());
    EXPECT_EQ(ad->registered(NativeAdPart::Price), view->price->gameObject());
    // FullContent has one image, and what gets registered is the object inside the image holder,
    // not the holder itself.
    ASSERT_EQ(ad->registeredImages().size(), 1u);
    EXPECT_EQ(ad->registeredImages()[0], view->adBGFitter->children().front().get());
    EXPECT_TRUE(view->price->gameObject()->activeSelf());
    // A filled slot keeps its ad: delivery alone sends no further request.
    EXPECT_EQ(nativeSdk->requestCount(kNativeUnits[0]), 1);
}

TEST_F(NativeTest, AnAdWithoutPartsHidesThemAndStillFills) {
    StartAds();
    std::vector<std::pair<int, bool>> heard;
    facade->LoadNativeADsAsync([&](int slot, bool loaded) { heard.emplace_back(slot, loaded); }, {0});
    Frames(1);
    Loader(0)->Deliver(std::make_shared<FakeNativeAd>(NativeAdContent{}));
    ZELK::AdNativeObject* view = View(0);
    for (engine::Graphic* part : std::initializer_list<engine::Graphic*>{
             view->adIcon.get(), view->adChoice.get(), view->headLine.get(), view->advertiser.get(),
             view->body.get(), view->price.get(), view->store.get()}) {
        EXPECT_FALSE(part->gameObject()->activeSelf()) << part->gameObject()->name();
    }
    // The call to action is the exception: it stays visible with the template's text when the ad
    // brings none.
    EXPECT_TRUE(view->callToAction->gameObject()->activeSelf());
    EXPECT_EQ(view->callToAction->text, "CTA");
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(CountStat("ad_native_show"), 1);
    EXPECT_TRUE(ShowFailPositions().empty());
}

TEST_F(NativeTest, ARefusedPartEndsTheFillReportsItsPositionAndRequestsANewAd) {
    struct Case {
        NativeAdPart refused;
        std::vector<std::string> positions;
        std::string error;
    };
    // The icon case has no position because its refusal logs an error but sends no
    // Native_show_fail event. The ad_native_show_fail statistic still counts it, hence 3 at the
    // end.
    const std::vector<Case> cases = {
        {NativeAdPart::Price, {"price"}, "[Brasq3rdLib]===> Native Ad register price text error!<===="},
        {NativeAdPart::Icon, {}, "[Brasq3rdLib]===> Native Ad register adIcon error <===="},
        {NativeAdPart::Headline,
         {"adHeadline"},
         "[Brasq3rdLib]===> Native Ad register adHeadline error <===="},
    };
    StartAds();
    std::vector<std::pair<int, bool>> heard;
    // An empty slot list requests nothing and only adds the callback, which then hears the results
    // of all three cases.
    facade->LoadNativeADsAsync([&](int slot, bool loaded) { heard.emplace_back(slot, loaded); }, {});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int slot = static_cast<int>(i);
        facade->LoadNativeADsAsync({slot});
        Frames(1);
        auto ad = std::make_shared<FakeNativeAd>(FullContent());
        // Must come before Deliver, which fills the view and registers its parts before it
        // returns.
        ad->RefuseRegistration(cases[i].refused);
        // Events pile up over the cases, so only those added after this point belong to the
        // current one.
        const auto failsBefore = ShowFailPositions().size();
        Loader(slot)->Deliver(ad);

        const auto positions = ShowFailPositions();
        EXPECT_EQ(
            std::vector<std::string>(positions.begin() + static_cast<long>(failsBefore), positions.end()),
            cases[i].positions);
        EXPECT_TRUE(log().HasLine(engine::LogLevel::Error, cases[i].error));
        // The first request plus a replacement sent at once, without the retry delay. The slot
        // still counts as loaded, and the callback hears true, because the ad itself did arrive.
        EXPECT_EQ(nativeSdk->requestCount(kNativeUnits[i]), 2);
        EXPECT_EQ(heard.back(), (std::pair<int, bool>{slot, true}));
        EXPECT_TRUE(facade->NativeAdLoaded(slot));
    }
    EXPECT_FALSE(View(0)->price->gameObject()->activeSelf());
    EXPECT_TRUE(View(0)->store->gameObject()->activeSelf());
    EXPECT_EQ(CountStat("ad_native_show_fail"), 3);
}

TEST_F(NativeTest, AnArrivalForAReplacedRequestIsLoggedAndIgnored) {
    StartAds();
    facade->LoadNativeADsAsync({0});
    Frames(1);
    // Kept before the second request, after which Loader(0) would give the new loader.
    platform::FakeNativeAdLoader* first = Loader(0);
    facade->LoadNativeADsAsync({0});
    Frames(1);
    first->Deliver(std::make_shared<FakeNativeAd>(FullContent()));
    EXPECT_FALSE(facade->NativeAdLoaded(0));
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Error,
                              "[Brasq3rdLib]===> HandleAdLoaded cant find ID _native-slot-0_ from sender"));
}

TEST_F(NativeTest, ShowAndHideWaitUpToFourMinutesForTheSlotsAdAndAnEmptyViewIsNeverShown) {
    StartAds();
    std::vector<std::string> told;
    facade->ShowNativeAsync(1, [&](ZELK::AdNativeObject*) { told.push_back("shown"); });
    facade->HideNativeAsync(2, [&](ZELK::AdNativeObject*) { told.push_back("hidden"); });
    // No slot was requested, so no ad can come. 239 seconds is just short of the 240-second limit,
    // and the 1.5 seconds added next bring it to 240.5, just past it.
    RunFor(239, 10);
    EXPECT_TRUE(told.empty());
    RunFor(1.5, 10);
    // No ad came: the place is not given an empty view; hiding goes ahead.
    EXPECT_EQ(told, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(View(1)->gameObject()->activeSelf());
    EXPECT_FALSE(View(2)->gameObject()->activeSelf());
    EXPECT_TRUE(log().HasLine(engine::LogLevel::Warning,
                              "[Brasq3rdLib]===> native ad 1 did not arrive in time; its view stays hidden"));
}

TEST_F(NativeTest, AShownViewCanBeMovedAndHidingBringsItBack) {
    StartAds();
    facade->LoadNativeADsAsync({0});
    Frames(1);
    Loader(0)->Deliver(std::make_shared<FakeNativeAd>(FullContent()));
    auto* screen = engine::GameObject::Create("Screen");
    facade->ShowNativeAsync(
        0, [&](ZELK::AdNativeObject* view) { view->transform()->SetParent(screen->transform()); });
    EXPECT_EQ(View(0)->gameObject()->parent(), screen);
    EXPECT_TRUE(View(0)->gameObject()->activeInHierarchy());

    // Hiding must undo the move made by the show callback, or the view would stay under the
    // screen. A null callback is accepted.
    facade->HideNativeAsync(0, nullptr);
    EXPECT_EQ(View(0)->gameObject()->parent(), adObject);
    EXPECT_FALSE(View(0)->gameObject()->activeSelf());
}

TEST_F(NativeTest, ShowingAMissingViewOrASwitchedOffTypeNeverCallsBack) {
    StartAds();
    facade->LoadNativeADsAsync({0, 1});
    Frames(1);
    // Both slots get their ad first, so that waiting for one can't be the reason why a callback
    // stays silent.
    Loader(0)->Deliver(std::make_shared<FakeNativeAd>(FullContent()));
    Loader(1)->Deliver(std::make_shared<FakeNativeAd>(FullContent()));
    engine::Destroy(View(1)->gameObject());
    Frames(1);
    int told = 0;
    facade->ShowNativeAsync(1, [&](ZELK::AdNativeObject*) { ++told; });
    facade->ShowNativeAsync(5, [&](ZELK::AdNativeObject*) { ++told; });
    facade->ShowNativeAsync(-1, [&](ZELK::AdNativeObject*) { ++told; });
    facade->setOffAdPosition(true, {ZELK::AD_TYPE::native});
    // Slot 0 has both an ad and a view, so only the switched-off type can hold it back.
    facade->ShowNativeAsync(0, [&](ZELK::AdNativeObject*) { ++told; });
    RunFor(1);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(View(0)->gameObject()->activeSelf());

    facade->HideNativeAsync(5, [&](ZELK::AdNativeObject*) { ++told; });
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(
        log().HasLine(engine::LogLevel::Error, "[Brasq3rdLib]===> item ad native ID 5 doesnt exist! "));
}

}  // namespace
}  // namespace gunsim::test
