#include "content/startup/StartupScene.h"

#include "app/CustomLib.h"
#include "content/startup/KitRoot.h"
#include "content/startup/LoadingScreen.h"
#include "content/ui/Widgets.h"
#include "foundation/ZELK/Observer.h"
#include "kit/net/EngineMainThread.h"

namespace content {

namespace {

template <class T>
std::unique_ptr<engine::GameObject> Holder(const char* name) {
    auto object = engine::GameObject::CreateDetached(name);
    object->AddComponent<T>();
    return object;
}

}  // namespace

void BuildStartupScene(engine::Scene& scene, const LanguagePopUpBuilder& buildLanguagePopUp) {
    // Objects go live in this order. The job queue and the event bus come first because the
    // others reach them as they are created (the start-up glue subscribes to the bus then).
    scene.AddRootGameObject(Holder<ZELK::EngineMainThread>("EngineMainThread"));
    scene.AddRootGameObject(Holder<ZELK::Observer>("Observer"));
    scene.AddRootGameObject(BuildKitRoot());
    scene.AddRootGameObject(BuildLoadingScreen());
    // Before the language pop-up: the glue has to see the stored language as it was before
    // this run, and the language manager stores it when it first runs.
    scene.AddRootGameObject(Holder<game::CustomLib>("CustomLib"));

    auto languageCanvas =
        MakeCanvas("LanguageCanvas", kLanguageSortingOrder, engine::RenderMode::ScreenSpaceCamera);
    buildLanguagePopUp(*languageCanvas);
    scene.AddRootGameObject(std::move(languageCanvas));
}

}  // namespace content
