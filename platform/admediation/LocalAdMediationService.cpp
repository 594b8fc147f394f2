/*
 * Runs a local ad network's banners and full-screen ads: a call changes the unit's state at once,
 * and outcomes reach listeners from delayed steps. A load checks that the network serves the unit,
 * waits out the latency, asks for a creative, waits for its picture, then stores the result and
 * raises the event. Banners live in one map by unit ID, full-screen ads in another by kind and
 * unit ID, while a single showing flag spans the full-screen kinds. Delayed steps look their unit
 * up again, because handlers and callers may have changed it meanwhile. They hold the service
 * weakly, so it must be owned by a shared_ptr.
 */
#include "platform/admediation/LocalAdMediationService.h"

#include <string_view>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/render/PicturesAhead.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/admediation/LocalAdOverlay.h"

namespace platform {

namespace {

// Where a banner sits, as anchor and pivot (UI space: y grows downwards).
engine::Vector2 AnchorOf(BannerPosition position) {
    // The result serves as both anchors and pivot, so the matching point of the banner lands on
    // that point of the screen: {1, 0} puts its top right corner in the screen's top right corner.
    switch (position) {
        case BannerPosition::TopLeft:
            return {0, 0};
        case BannerPosition::TopCenter:
            return {0.5f, 0};
        case BannerPosition::TopRight:
            return {1, 0};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterLeft:
            return {0, 0.5f};
        case BannerPosition::CenterRight:
            return {1, 0.5f};
        case BannerPosition::BottomLeft:
            return {0, 1};
        case BannerPosition::BottomCenter:
            return {0.5f, 1};
        case BannerPosition::BottomRight:
            return {1, 1};
    }
    // Reached only by a value outside the enumerators, which is treated as BottomCenter.
    return {0.5f, 1};
}

// Adds the RectTransform here because callers fetch it with GetComponent straight away and use it
// unchecked.
engine::GameObject* AddElement(engine::GameObject& parent, const char* name) {
    auto* child = parent.AddChild(engine::GameObject::CreateDetached(name));
    child->AddComponent<engine::RectTransform>();
    child->setTag("UI");
    return child;
}

// A root canvas drawn above the app.
engine::GameObject* CreateOverlayRoot(const char* name, int sortingOrder) {
    auto* root = engine::GameObject::Create(name);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the root over the whole screen.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    // Banners pass one less than the full-screen overlay's order and the debugger one more, so an
    // ad covers the banner and the debugger covers both.
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    // Drawn over the app: the app's touch input treats it as a control.
    root->setTag("UI");
    return root;
}

}  // namespace

// The network must not be null, as the methods use it unchecked. Nothing can be scheduled from
// here: weak_from_this() is empty until a shared_ptr owns the service.
LocalAdMediationService::LocalAdMediationService(std::shared_ptr<LocalAdNetwork> network)
    : _network(std::move(network)) {}

template <class Step>
void LocalAdMediationService::WithPicture(const LocalAdCreative& creative, Step step) {
    engine::Resources::WhenReady({{creative.picture, engine::ResourceKind::Texture}},
                                 [weak = weak_from_this(), step = std::move(step)]() mutable {
                                     // The lock also keeps the service alive until the step
                                     // returns, even if a handler drops the last outside
                                     // reference.
                                     if (auto self = weak.lock()) step(*self);
                                 });
}

// Outcomes known at once are passed with a delay of 0, so they take the same route as slow ones
// instead of being raised directly in the caller's code.
template <class Step>
void LocalAdMediationService::Later(double milliseconds, Step step) {
    LocalAdNetwork::After(milliseconds, [weak = weak_from_this(), step = std::move(step)]() mutable {
        if (auto self = weak.lock()) step(*self);
    });
}

// Revenue is the format's fixed amount and the placement is left empty, so two ads of one unit
// report equal information.
AdInfo LocalAdMediationService::InfoOf(const std::string& adUnitId, const char* adFormat,
                                       const LocalAdFormat& format) const {
    return AdInfo{adUnitId, adFormat, _network->config().network, "", format.revenue_per_impression};
}

void LocalAdMediationService::OpenLink(const std::string& link) {
    // House ads only ever lead to web pages.
    if (std::string_view(link).starts_with("https://")) engine::Application::OpenURL(link);
}

void LocalAdMediationService::Initialize() {
    // Repeated calls are ignored both while the start is pending and after it, so `initialized` is
    // raised once.
    if (_initialized || _initializing) return;
    _initializing = true;
    Later(0, [](LocalAdMediationService& self) {
        // Both flags change before the event, so a handler that asks IsInitialized() gets true.
        self._initializing = false;
        self._initialized = true;
        self.initialized.Invoke(AdSdkConfiguration{"LOCAL"});
    });
}

// The text is built once when the panel opens; loads that finish later do not change it.
void LocalAdMediationService::ShowMediationDebugger() {
    auto* root = CreateOverlayRoot("LocalAdDebugger", LocalAdOverlay::SortingOrder + 1);
    auto* panel = AddElement(*root, "Panel");
    auto* panelRect = panel->GetComponent<engine::RectTransform>();
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    panelRect->sizeDelta = {0, 0};
    panel->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.85f};
    std::string lines = _network->config().network + (_initialized ? " (started)" : " (not started)");
    for (const auto& [unit, format] : _network->config().units)
        lines += "\n" + format + "  " + unit;
    // Lists only full-screen units that a load or a show has already touched; banners are kept
    // elsewhere and do not appear. A unit holding an ad reads "ready" whatever its loading flag
    // says.
    for (const auto& [key, state] : _units) {
        lines += "\n" + key.second + (state.ready ? "  ready" : state.loading ? "  loading" : "  empty");
    }
    auto* text = AddElement(*panel, "Units")->AddComponent<engine::Text>();
    text->text = lines;
    text->raycastTarget = false;
    auto* close = AddElement(*panel, "Close");
    auto* closeRect = close->GetComponent<engine::RectTransform>();
    // Anchors and pivot in the top right corner make the 96 by 96 control extend inwards from it.
    closeRect->anchorMin = closeRect->anchorMax = closeRect->pivot = {1, 0};
    closeRect->sizeDelta = {96, 96};
    close->AddComponent<engine::Image>()->sprite = engine::Resources::LoadSprite("Textures/UI/close_icon");
    // Tested before use, so a tap that arrives after the panel has gone destroys nothing.
    const engine::Ref<engine::GameObject> debugger(root);
    close->AddComponent<engine::Button>()->onClick.AddListener([debugger] {
        if (debugger) engine::Destroy(debugger.get());
    });
}

// ---------------------------------------------------------------- banner

LocalAdMediationService::Banner* LocalAdMediationService::FindBanner(const std::string& adUnitId) {
    // An entry whose root object is gone counts as no banner, so setters and delayed steps skip it
    // just like an unknown unit.
    auto found = _banners.find(adUnitId);
    return found == _banners.end() || !found->second.root ? nullptr : &found->second;
}

engine::Image* LocalAdMediationService::bannerView(const std::string& adUnitId) const {
    auto found = _banners.find(adUnitId);
    return found == _banners.end() ? nullptr : found->second.picture.get();
}

void LocalAdMediationService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Refused before anything is touched: no entry is made, and the failure arrives as an event.
    if (!_network->Serves(adUnitId, "banner")) {
        Later(0, [adUnitId](LocalAdMediationService& self) {
            self.banner.loadFailed.Invoke(adUnitId,
                                          AdErrorInfo{AdErrorCode::InvalidAdUnitId, "not a banner unit"});
        });
        return;
    }
    // A unit has one banner: creating it again replaces the one there.
    if (Banner* existing = FindBanner(adUnitId)) engine::Destroy(existing->root.get());
    auto* root = CreateOverlayRoot("LocalBanner", LocalAdOverlay::SortingOrder - 1);
    engine::DontDestroyOnLoad(root);
    auto* view = AddElement(*root, "Banner");
    auto* rect = view->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = AnchorOf(position);
    rect->sizeDelta = {320, 50};
    view->AddComponent<engine::Image>()->color = engine::Color::clear();
    // The picture is a child of the view, which carries the background and the button.
    // SetBannerBackgroundColor reaches the background through the picture's parent, so this
    // nesting must stay.
    auto* pictureObject = AddElement(*view, "Picture");
    auto* pictureRect = pictureObject->GetComponent<engine::RectTransform>();
    pictureRect->anchorMin = {0, 0};
    pictureRect->anchorMax = {1, 1};
    pictureRect->sizeDelta = {0, 0};
    auto* picture = pictureObject->AddComponent<engine::Image>();
    picture->preserveAspect = true;
    // Lets taps through to the button on the view behind.
    picture->raycastTarget = false;
    // Stays off until a load brings a sprite; the root below is hidden separately, until
    // ShowBanner.
    picture->setEnabled(false);
    root->SetActive(false);

    Banner& banner = _banners[adUnitId];
    // Clears the replaced banner's creative, parameters and flags. With `loading` cleared, the
    // LoadBanner call at the end is not turned away.
    banner = Banner{};
    banner.root = root;
    banner.picture = picture;
    // The button keeps the unit ID, not a pointer to the state, and finds the banner anew at each
    // tap. Taps before the first creative arrives do nothing.
    view->AddComponent<engine::Button>()->onClick.AddListener([weak = weak_from_this(), adUnitId] {
        auto self = weak.lock();
        Banner* clicked = self ? self->FindBanner(adUnitId) : nullptr;
        if (!clicked || !clicked->creative) return;
        // Link and flag are taken before the event, since a handler may replace the banner and
        // reset the state `clicked` points to.
        const std::string link = clicked->creative->link;
        const bool opened = std::exchange(clicked->linkOpened, true);
        self->banner.clicked.Invoke(
            adUnitId, self->InfoOf(adUnitId, "BANNER", self->_network->config().formats.banner));
        // Three taps on one creative raise three clicked events but open the link once; the next
        // load allows it again.
        if (!opened) OpenLink(link);
    });
    LoadBanner(adUnitId);
}

void LocalAdMediationService::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                      const std::string& value) {
    if (Banner* found = FindBanner(adUnitId)) found->extraParameters[key] = value;
}

void LocalAdMediationService::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    if (Banner* found = FindBanner(adUnitId))
        found->picture->gameObject()->parent()->GetComponent<engine::Image>()->color = color;
}

void LocalAdMediationService::ShowBanner(const std::string& adUnitId) {
    Banner* found = FindBanner(adUnitId);
    if (!found) return;
    found->root->SetActive(true);
    // Pays only if a creative is already in; otherwise the load pays when it completes.
    PayBannerImpression(adUnitId, *found);
}

void LocalAdMediationService::HideBanner(const std::string& adUnitId) {
    if (Banner* found = FindBanner(adUnitId)) found->root->SetActive(false);
}

// Called after both a show and a load, so whichever comes last pays. A load that ends while hidden
// pays nothing, the following ShowBanner pays once, and hiding and showing again adds nothing
// until a new creative resets `paid`.
void LocalAdMediationService::PayBannerImpression(const std::string& adUnitId, Banner& shown) {
    if (!shown.creative || shown.paid || !shown.root->activeSelf()) return;
    // Marked before the event, so a handler that calls ShowBanner does not earn the same
    // impression twice.
    shown.paid = true;
    banner.revenuePaid.Invoke(adUnitId, InfoOf(adUnitId, "BANNER", _network->config().formats.banner));
}

void LocalAdMediationService::LoadBanner(const std::string& adUnitId) {
    Banner* found = FindBanner(adUnitId);
    // One load at a time: a call during a pending load is dropped without an event of its own.
    if (!found || found->loading) return;
    found->loading = true;
    // The delayed steps keep this reference, so the network's configuration must stay in place
    // while a load is pending.
    const LocalAdFormat& format = _network->config().formats.banner;
    Later(format.load_latency_ms, [adUnitId, &format](LocalAdMediationService& self) {
        Banner* loading = self.FindBanner(adUnitId);
        if (!loading) return;
        // NextCreative is asked only when the load fills, and may itself return null; both cases
        // end as a failed load.
        const LocalAdCreative* creative =
            self._network->Fills(format) ? self._network->NextCreative(format) : nullptr;
        if (!creative) {
            // Cleared before the event, so a handler can call LoadBanner again at once.
            loading->loading = false;
            self.banner.loadFailed.Invoke(adUnitId,
                                          LocalAdNetwork::Online()
                                              ? AdErrorInfo{AdErrorCode::NoFill, "no house banner to serve"}
                                              : AdErrorInfo{AdErrorCode::NoNetwork, "no network"});
            return;
        }
        // `loading` stays set while the picture is fetched, which keeps a second load from
        // starting in between.
        self.WithPicture(*creative, [adUnitId, &format, creative](LocalAdMediationService& self) {
            Banner* loaded = self.FindBanner(adUnitId);
            if (!loaded) return;
            loaded->loading = false;
            loaded->creative = creative;
            // A new creative is a new impression with its own first tap.
            loaded->paid = false;
            loaded->linkOpened = false;
            loaded->picture->sprite = engine::Resources::LoadSprite(creative->picture);
            loaded->picture->setEnabled(true);
            self.banner.loaded.Invoke(adUnitId, self.InfoOf(adUnitId, "BANNER", format));
            // Looked up again because a loaded handler may have destroyed or replaced the banner.
            if (Banner* shown = self.FindBanner(adUnitId)) self.PayBannerImpression(adUnitId, *shown);
        });
    });
}

void LocalAdMediationService::StartBannerAutoRefresh(const std::string& adUnitId) {
    Banner* found = FindBanner(adUnitId);
    if (!found || found->autoRefresh) return;
    found->autoRefresh = true;
    // Starting does not load at once; the first refresh comes after a full interval.
    RefreshBanner(adUnitId, ++found->refreshRound);
}

void LocalAdMediationService::StopBannerAutoRefresh(const std::string& adUnitId) {
    if (Banner* found = FindBanner(adUnitId)) {
        found->autoRefresh = false;
        // A start gives round 1 and this stop round 2, so the step still waiting with 1 finds a
        // mismatch and ends. Starting again makes round 3.
        ++found->refreshRound;
    }
}

void LocalAdMediationService::RefreshBanner(const std::string& adUnitId, int round) {
    // Seconds become milliseconds: 30 waits 30000.
    Later(_network->config().formats.banner.refresh_seconds * 1000,
          [adUnitId, round](LocalAdMediationService& self) {
              Banner* found = self.FindBanner(adUnitId);
              if (!found || found->refreshRound != round) return;
              self.LoadBanner(adUnitId);
              // The next interval runs from this tick, not from the end of the load, so a failed
              // or skipped load does not stop the refresh.
              self.RefreshBanner(adUnitId, round);
          });
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAdEvents& LocalAdMediationService::EventsOf(Kind kind) {
    // Rewarded events are returned as their full-screen base; the reward event has to be raised
    // through `rewarded` itself.
    switch (kind) {
        case Kind::Interstitial:
            return interstitial;
        case Kind::Rewarded:
            return rewarded;
        case Kind::AppOpen:
            break;
    }
    return appOpen;
}

// What tells the full-screen formats apart, indexed by Kind.
struct LocalAdMediationService::KindTraits {
    // The format name the network must list for the unit; a load is refused otherwise.
    const char* configName;
    const char* infoFormat;
    // A pointer to member, so one lookup selects the format's settings from whichever
    // configuration it is applied to.
    LocalAdFormat LocalAdFormats::*format;
};

const LocalAdMediationService::KindTraits& LocalAdMediationService::TraitsOf(Kind kind) {
    // Rows must follow the order of Kind, as its value is the index: Rewarded is 1 and takes the
    // second row. A new kind needs its row here.
    static const KindTraits traits[] = {
        {"interstitial", "INTER", &LocalAdFormats::interstitial},
        {"rewarded", "REWARDED", &LocalAdFormats::rewarded},
        {"app_open", "APPOPEN", &LocalAdFormats::app_open},
    };
    return traits[static_cast<int>(kind)];
}

const LocalAdFormat& LocalAdMediationService::FormatOf(Kind kind) const {
    return _network->config().formats.*TraitsOf(kind).format;
}

bool LocalAdMediationService::IsReady(Kind kind, const std::string& adUnitId) const {
    // Uses find rather than indexing, so asking about an unknown unit adds no entry.
    auto found = _units.find({kind, adUnitId});
    return found != _units.end() && found->second.ready != nullptr;
}

void LocalAdMediationService::Load(Kind kind, const std::string& adUnitId) {
    if (!_network->Serves(adUnitId, TraitsOf(kind).configName)) {
        Later(0, [kind, adUnitId](LocalAdMediationService& self) {
            self.EventsOf(kind).loadFailed.Invoke(
                adUnitId, AdErrorInfo{AdErrorCode::InvalidAdUnitId, "not a unit of this format"});
        });
        return;
    }
    FullScreenUnit& unit = _units[{kind, adUnitId}];
    // A unit that is loading or already holds an ad returns without an event, so callers should
    // check readiness rather than wait for `loaded`.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    Later(FormatOf(kind).load_latency_ms, [kind, adUnitId](LocalAdMediationService& self) {
        const LocalAdFormat& format = self.FormatOf(kind);
        const LocalAdCreative* creative =
            self._network->Fills(format) ? self._network->NextCreative(format) : nullptr;
        if (!creative) {
            // Cleared first, so a failure handler may retry right away.
            self._units[{kind, adUnitId}].loading = false;
            self.EventsOf(kind).loadFailed.Invoke(
                adUnitId, LocalAdNetwork::Online() ? AdErrorInfo{AdErrorCode::NoFill, "no house ad to serve"}
                                                   : AdErrorInfo{AdErrorCode::NoNetwork, "no network"});
            return;
        }
        self.WithPicture(*creative, [kind, adUnitId, creative](LocalAdMediationService& self) {
            FullScreenUnit& loaded = self._units[{kind, adUnitId}];
            // The unit is complete before `loaded` is raised, so a handler can show the ad
            // immediately.
            loaded.loading = false;
            loaded.ready = creative;
            loaded.picture = engine::Resources::LoadSprite(creative->picture);
            if (loaded.picture) engine::PicturesAhead::Want(loaded.picture->texture());
            self.EventsOf(kind).loaded.Invoke(adUnitId,
                                              self.InfoOf(adUnitId, TraitsOf(kind).infoFormat, self.FormatOf(kind)));
        });
    });
}

void LocalAdMediationService::Show(Kind kind, const std::string& adUnitId) {
    const LocalAdFormat& format = FormatOf(kind);
    const AdInfo info = InfoOf(adUnitId, TraitsOf(kind).infoFormat, format);
    // Captures by reference because it is used only within this call; the inner step runs later
    // and copies what it needs. The messages are literals, so keeping their pointer is fine.
    const auto failDisplay = [&](AdErrorCode code, const char* message) {
        Later(0, [kind, adUnitId, info, code, message](LocalAdMediationService& self) {
            self.EventsOf(kind).displayFailed.Invoke(adUnitId, AdErrorInfo{code, message}, info);
        });
    };
    FullScreenUnit& unit = _units[{kind, adUnitId}];
    if (!unit.ready) return failDisplay(AdErrorCode::FullscreenAdNotReady, "no ad is ready for the unit");
    // Checked before the ad is taken, so a unit refused here keeps its ad for a later show.
    if (_showing)
        return failDisplay(AdErrorCode::FullscreenAdAlreadyShowing, "another full-screen ad is shown");
    // From here the ad is spent, even if the display then fails; the unit needs a new load.
    const LocalAdCreative* creative = std::exchange(unit.ready, nullptr);
    std::shared_ptr<engine::Sprite> picture = std::exchange(unit.picture, nullptr);
    if (_network->FailsToDisplay(format))
        return failDisplay(AdErrorCode::AdDisplayFailed, "the house ad did not display");

    // Set only once no failure path remains, since nothing but the overlay's close clears it.
    _showing = true;
    const bool rewardedAd = kind == Kind::Rewarded;
    LocalAdOverlay::Options options;
    options.picture = picture ? std::move(picture) : engine::Resources::LoadSprite(creative->picture);
    // A rewarded ad is timed by its reward delay, the others by their close delay.
    options.closeAfterSeconds = rewardedAd ? format.reward_after_seconds : format.close_after_seconds;
    options.rewarded = rewardedAd;
    // Every tap is a click; the link opens once for the ad shown.
    options.onClick = [weak = weak_from_this(), kind, adUnitId, info, link = creative->link,
                       opened = false]() mutable {
        // The event needs the service, but the link does not: its copy is held here and still
        // opens if the service is gone.
        if (auto self = weak.lock()) self->EventsOf(kind).clicked.Invoke(adUnitId, info);
        if (!std::exchange(opened, true)) OpenLink(link);
    };
    options.onReward = [weak = weak_from_this(), adUnitId, info] {
        if (auto self = weak.lock())
            self->rewarded.rewardReceived.Invoke(adUnitId, AdReward{"reward", 1}, info);
    };
    options.onClose = [weak = weak_from_this(), kind, adUnitId, info] {
        if (auto self = weak.lock()) {
            // Cleared before `hidden`, so a handler can show the next ad from within the event.
            self->_showing = false;
            self->EventsOf(kind).hidden.Invoke(adUnitId, info);
        }
    };
    LocalAdOverlay::Open(std::move(options));
    // Listeners get `displayed` first and the revenue right after it, in the same step.
    Later(0, [kind, adUnitId, info](LocalAdMediationService& self) {
        self.EventsOf(kind).displayed.Invoke(adUnitId, info);
        self.EventsOf(kind).revenuePaid.Invoke(adUnitId, info);
    });
}

}  // namespace platform
