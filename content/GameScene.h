#pragma once
// GameScene: the scene of build index 1, loaded next to the start-up scene. Its root objects:
//
//   GameCanvas       every screen (GameScreens), the weapon position between the weapon
//                    screens and the pop-ups, and the free-unlock panel on top
//   GameManager      both weapon lists, the cross-promotion entries, the free-unlock pictures
//   TouchManager, SoundManager (with its three sources), FlashlightPlugin, UserDatas
//   TemplateKeeper   the templates of the weapons and list entries
//
// It is laid out in steps (the screens, then each weapon, then the rest), which a host may spread
// over frames.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace content {

void BuildGameScene(engine::Scene& scene, engine::SceneSteps& steps);

}  // namespace content
