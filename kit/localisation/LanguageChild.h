#pragma once
// LanguageChild: binds a text element to a translation key. The element's text follows the
// key's translation in the current language, also after a change of language and while the
// element is hidden. Until the language manager exists the element keeps its layout text.
#include <any>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kit/localisation/RichTextLabel.h"

namespace ZELK {

class LanguageManager;

class LanguageChild : public engine::Component {
  public:
    // The translation key of the bound text.
    std::string _key;
    // The plain target label; found on the same object when not set.
    engine::Ref<engine::Text> _text;
    // The rich-text target label, used when there is no plain one.
    engine::Ref<RichTextLabel> _textMesh;

    // Finds the label and waits for the language manager.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Binds another key and shows its translation at once.
    LanguageChild& SetKey(const std::string& key);
    // Shows the translation of the key; the argument is ignored.
    void changeLan(std::any param = {});

  private:
    void AssignText();
    // Shows the key's translation from `manager`.
    void ShowTranslation(const LanguageManager& manager);
    // Registers with the language manager once it exists, then shows the translation.
    engine::Coroutine WaitForManager();
};

}  // namespace ZELK
