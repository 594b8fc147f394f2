/*
 * Ties each build index to the function that fills its scene, handing the start-up builder a
 * callback that puts the language pop-up on the canvas it is given.
 */
#include "content/AppContent.h"

#include "content/GameScene.h"
#include "content/screens/LanguagePopUp.h"
#include "content/startup/StartupScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kStartupScene, "Startup", [](engine::Scene& scene) {
        BuildStartupScene(scene, [](engine::GameObject& canvas) { BuildLanguagePopUp(canvas); });
    });
    engine::SceneManager::RegisterScene(kGameScene, "Game", BuildGameScene);
}

}  // namespace content
