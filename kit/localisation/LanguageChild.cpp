/*
 * Keeps one label in step with the language manager. The coroutine started in Awake registers a
 * listener as soon as a manager exists, while OnEnable and SetKey refresh directly and do nothing
 * without one. All these routes end in ShowTranslation, which looks the key up afresh.
 */
#include "kit/localisation/LanguageChild.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

#include "kit/localisation/LanguageManager.h"

namespace ZELK {

namespace {

// The manager, once it has registered itself as the kit's singleton; bound texts ask every
// frame until then, without the warning the singleton's own lookup logs when it finds none.
LanguageManager* ExistingManager() {
    return LanguageManager::Registered();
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
        // Removal goes by equality, so this delegate must name the same object and method as the
        // one added in WaitForManager; if that wait never ended, nothing matches and nothing is
        // removed.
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
        // A RichTextLabel is also a Text, so the search returns it too; without this test it could
        // be taken as the plain label.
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
    LanguageManager* manager = ExistingManager();
    while (!manager) {
        co_await engine::NextFrame{};
        manager = ExistingManager();
    }
    manager->AddListener(LanguageManager::Listener(this, &LanguageChild::changeLan));
    AssignText();
    // A language change before the registration never reached this listener, so the current text
    // is fetched here.
    ShowTranslation(*manager);
}

}  // namespace ZELK
