#pragma once
// LanguageManager: the app's texts in one of four languages. It loads the translation table
// "Languages/EN" (every language in one document: key -> {code -> text}), keeps the chosen
// language in the settings store under "LAN", translates keys and tells its listeners when the
// language changes. It sits on the language pop-up, whose language buttons it wires by their
// sibling order (English, Portuguese, Hindi, Spanish): on the first run the pop-up stays open;
// on later runs it closes at start. Either way it announces "LAN_1ST" on the kit's bus with
// whether a language had been chosen before.
#include <any>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "foundation/ZELK/Singleton.h"
#include "kit/localisation/LanguageName.h"

namespace ZELK {

class LanguageManager : public Singleton<LanguageManager> {
  public:
    using Listener = engine::Delegate<void(std::any a)>;
    static constexpr std::size_t kLanguageCount = 4;
    // A key's texts, one for each LanguageName that the table gives one for.
    using Texts = std::array<std::optional<std::string>, kLanguageCount>;
    using Table = std::unordered_map<std::string, Texts>;

    // Parent of the language buttons.
    engine::Ref<engine::GameObject> _languageBtnManager;
    // Background of the selected language's button, and of the others.
    std::shared_ptr<engine::Sprite> _selectedLan;
    std::shared_ptr<engine::Sprite> _normalLan;

    // A language has been applied once (the stored "LAN" exists).
    static bool isLanguageSeted();

    // Registers the singleton, loads the table and wires the language buttons.
    void Awake() override;
    // Applies the stored language (closing the pop-up) or English, and announces which.
    void Start() override;

    // The text of `key` in the current language, or `key` itself.
    std::string Translator(const std::string& key) const;
    void ChangeLanguage(LanguageName language);
    // Appends a listener, told (with an empty argument) of every language change.
    void AddListener(Listener a);
    // Removes the first listener equal to `a`.
    void RemoveListener(const Listener& a);
    // Hides the pop-up and asks for the banner.
    void ClosePopUp();

    LanguageName currentLanguage() const { return _currentLanguage; }

  private:
    void LoadTable();
    void WireButtons();
    // Marks the button of the current language as selected, the others as normal.
    void ShowSelection();

    LanguageName _currentLanguage = LanguageName::EN;
    std::vector<engine::Ref<engine::Button>> _languageBtns;
    Table _languageDict;
    std::vector<Listener> _observerLanguage;
};

}  // namespace ZELK
