#include "kit/localisation/LanguageChild.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

#include "kit/localisation/LanguageManager.h"

namespace ZELK {

namespace {

// The manager, once there is one; bound texts ask every frame until then, so a missing manager
// is not worth the warning the kit singleton logs. Whether there is one is searched for again
// only when objects, components or loaded scenes have changed since the last search.
LanguageManager* ExistingManager() {
    struct Search {
        const engine::Engine* engine = nullptr;
        std::uint64_t hierarchy = 0;
        bool found = false;
    };
    static Search last;
    const engine::Engine* engine = &engine::Engine::Current();
    if (last.engine != engine || last.hierarchy != engine::GameObject::HierarchyVersion()) {
        last = {engine, engine::GameObject::HierarchyVersion(),
                engine::FindObjectOfType<LanguageManager>(true) != nullptr};
    }
    return last.found ? LanguageManager::Instant() : nullptr;
}

}  // namespace

void LanguageChild::Awake() {
    AssignText();
    StartCoroutine(WaitForManager());
}

void LanguageChild::OnEnable() {
    changeLan();
}

void LanguageChild::OnDestroy() {
    if (LanguageManager* manager = ExistingManager()) {
        manager->RemoveListener(LanguageManager::Listener(this, &LanguageChild::changeLan));
    }
}

LanguageChild& LanguageChild::SetKey(const std::string& key) {
    _key = key;
    changeLan();
    return *this;
}

void LanguageChild::AssignText() {
    if (_text) return;
    for (engine::Text* label : gameObject()->GetComponents<engine::Text>()) {
        if (!dynamic_cast<RichTextLabel*>(label)) {
            _text = label;
            return;
        }
    }
    if (!_textMesh) _textMesh = GetComponent<RichTextLabel>();
}

void LanguageChild::changeLan(std::any) {
    AssignText();
    if (const LanguageManager* manager = ExistingManager()) ShowTranslation(*manager);
}

void LanguageChild::ShowTranslation(const LanguageManager& manager) {
    const std::string translation = manager.Translator(_key);
    if (_text) _text->text = translation;
    if (_textMesh) _textMesh->text = translation;
}

engine::Coroutine LanguageChild::WaitForManager() {
    // One search of the scenes per frame: the manager found stays valid until this frame ends.
    LanguageManager* manager = ExistingManager();
    while (!manager) {
        co_await engine::NextFrame{};
        manager = ExistingManager();
    }
    manager->AddListener(LanguageManager::Listener(this, &LanguageChild::changeLan));
    AssignText();
    ShowTranslation(*manager);
}

}  // namespace ZELK
