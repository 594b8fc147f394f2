#pragma once
// StartupScene: the scene of build index 0, which stays loaded for the whole run (the game
// scene is loaded next to it). Its root objects, in order:
//
//   EngineMainThread   the kit's main-thread job queue
//   Observer           the kit's event bus
//   ZELK3rdLib         the kit root with its pop-ups, debug panel and child libraries
//   LoadingManager     the loading screen
//   CustomLib          the app's start-up glue
//   LanguageCanvas     the first-run language pop-up, built by the caller
//
//     content::BuildStartupScene(scene, [](engine::GameObject& canvas) { /* add the pop-up */ });
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

// Builds the language pop-up (the object carrying LanguageManager, with its language buttons
// and its confirm control) as a child of `canvas`, a full-screen canvas drawn through the
// camera so that the native ad placed in the pop-up can be clicked. Camera canvases draw below
// overlay ones, so the game scene's screens go on camera canvases of a lower sorting order
// (which their own native ads need as well) for the pop-up to show over them.
using LanguagePopUpBuilder = std::function<void(engine::GameObject& canvas)>;

inline constexpr int kLanguageSortingOrder = 50;

void BuildStartupScene(engine::Scene& scene, const LanguagePopUpBuilder& buildLanguagePopUp);

}  // namespace content
