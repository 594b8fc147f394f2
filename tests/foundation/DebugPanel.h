#pragma once
// The kit's debug panel as the kit root carries it: the panel component on the root, its text
// element further down, under an object that starts hidden.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "kit/root/NotiManager.h"

namespace gunsim::test {

inline engine::Text* MakeDebugPanel() {
    auto panel = engine::GameObject::CreateDetached("NotiDebug");
    panel->AddComponent<ZELK::NotiManager>();
    engine::GameObject* scroll = panel->AddChild(engine::GameObject::CreateDetached("Scroll"));
    scroll->SetActive(false);
    auto* label = scroll->AddChild(engine::GameObject::CreateDetached("Label"))->AddComponent<engine::Text>();
    engine::SceneManager::GetActiveScene()->AddRootGameObject(std::move(panel));
    return label;
}

}  // namespace gunsim::test
