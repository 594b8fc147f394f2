#include "content/startup/KitRoot.h"

#include "content/startup/ChildLibraries.h"
#include "content/startup/DebugPanel.h"
#include "content/startup/ForceUpdatePopUp.h"
#include "content/startup/NativeAdView.h"
#include "content/startup/NoAdNotice.h"
#include "content/startup/NoInternetNotice.h"
#include "content/startup/RatingPopUp.h"
#include "content/startup/SaveNotice.h"
#include "content/ui/Widgets.h"
#include "kit/root/ZELK3rdLib.h"

namespace content {

std::unique_ptr<engine::GameObject> BuildKitRoot() {
    auto root = MakeCanvas("ZELK3rdLib", kKitRootSortingOrder);
    auto* kit = root->AddComponent<ZELK::ZELK3rdLib>();

    kit->setShowDebug(true);
    kit->setNotiDebug(BuildDebugPanel(root.get()));
    kit->setNoInternetDebug(BuildNoInternetNotice(root.get()));
    ZELK::AdNativeObject* nativeAdView = BuildNativeAdView(root.get());
    kit->setPopupRate(BuildRatingPopUp(root.get()));
    BuildForceUpdatePopUp(root.get(), *kit);
    engine::GameObject* noAdNotice = BuildNoAdNotice(root.get());
    BuildSaveNotice(root.get());

    const ChildLibraries libraries = BuildChildLibraries(root.get(), noAdNotice, nativeAdView);
    kit->setMasterLib(libraries.masterLib);
    kit->setChildLibs(libraries.childLibs);
    kit->setAutoInit(true);
    kit->setInitByOrder(false);
    // The start-up scene stays loaded for the whole run (the game scene is loaded next to it),
    // so the kit lives for the run without being moved out of it.
    kit->setDontDestroyOnLoad(false);
    return root;
}

}  // namespace content
