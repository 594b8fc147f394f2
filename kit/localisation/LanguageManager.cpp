#include "kit/localisation/LanguageManager.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ExpectedTexts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ZELK/Observer.h"
#include "kit/ads/AdManager.h"
#include "kit/root/CONSTANT.h"

namespace ZELK {

namespace {

constexpr const char* kTableName = "Languages/EN";

using Table = LanguageManager::Table;
using Texts = LanguageManager::Texts;

// The slot of the language whose code is `code`; none for a code of no LanguageName.
std::optional<std::size_t> SlotOf(std::string_view code) {
    for (std::size_t slot = 0; slot < LanguageManager::kLanguageCount; ++slot) {
        if (code == to_string(static_cast<LanguageName>(slot))) return slot;
    }
    return std::nullopt;
}

// Reads a table of the usual shape, {key: {code: text}} with every text a string, straight into
// the dictionary as the document is read. It stops at anything else, and the table is then read
// from the whole document instead.
class TableReader : public engine::JsonEvents {
  public:
    explicit TableReader(Table& table) : _table(table) {}

    bool StartObject() override { return ++_depth <= 2; }
    bool Key(std::string& name) override {
        if (_depth == 1) {
            _entry = &_table[std::move(name)];
            *_entry = Texts{};  // a repeated key keeps its last texts only
        } else {
            _slot = SlotOf(name);
        }
        return true;
    }
    bool String(std::string& text) override {
        if (_depth != 2) return false;
        if (_slot) (*_entry)[*_slot] = std::move(text);  // a code of no language is never asked for
        return true;
    }
    bool EndObject() override {
        --_depth;
        return true;
    }

  private:
    Table& _table;
    Texts* _entry = nullptr;
    std::optional<std::size_t> _slot;
    int _depth = 0;
};

}  // namespace

bool LanguageManager::isLanguageSeted() {
    return engine::PlayerPrefs::GetInt(CONSTANT::LANGUAGE_ID, -1) != -1;
}

void LanguageManager::Awake() {
    Singleton<LanguageManager>::Awake();
    LoadTable();
    // Any of these may be shown after a tap: a host may ready their glyphs ahead.
    std::vector<std::string> texts;
    for (const auto& [key, translations] : _languageDict) {
        for (const std::optional<std::string>& text : translations) {
            if (text) texts.push_back(*text);
        }
    }
    engine::ExpectedTexts::Set("translations", std::move(texts));
    WireButtons();
}

void LanguageManager::LoadTable() {
    const std::optional<engine::TextAsset> file = engine::Resources::LoadText(kTableName);
    if (!file) return;
    TableReader reader(_languageDict);
    if (engine::Json::ReadEvents(file->text, reader)) return;
    // Another shape or spelling: the same text read whole, which also says what is wrong with it.
    _languageDict.clear();
    std::string error;
    const std::optional<engine::Json> table = engine::Json::TryParse(file->text, &error);
    if (!table) {
        engine::Log::Error(std::string("LanguageManager: the translation table \"") + kTableName +
                           "\" cannot be read: " + error);
        return;
    }
    // Walked in place, member by member in document order; only the texts are copied.
    const engine::Json::Value& document = table->value();
    if (!document.is_object()) return;
    for (const auto& [key, languages] : document.items()) {
        Texts texts;
        if (languages.is_object()) {
            for (const auto& [code, text] : languages.items()) {
                if (const std::optional<std::size_t> slot = SlotOf(code))
                    texts[*slot] = text.is_string() ? text.get_ref<const std::string&>() : text.dump();
            }
        }
        _languageDict[key] = std::move(texts);
    }
}

void LanguageManager::WireButtons() {
    if (!_languageBtnManager) return;
    for (engine::Button* button : _languageBtnManager->GetComponentsInChildren<engine::Button>()) {
        _languageBtns.emplace_back(button);
        const auto language = static_cast<LanguageName>(button->gameObject()->GetSiblingIndex());
        button->onClick.AddListener([this, language] { ChangeLanguage(language); });
    }
}

void LanguageManager::Start() {
    const bool chosenBefore = isLanguageSeted();
    if (chosenBefore) {
        ChangeLanguage(static_cast<LanguageName>(engine::PlayerPrefs::GetInt(CONSTANT::LANGUAGE_ID, 0)));
        ClosePopUp();
    } else {
        ChangeLanguage(LanguageName::EN);
    }
    if (Observer* bus = Observer::Instant()) bus->Notify(CONSTANT::LAN_1ST, std::any(chosenBefore));
}

std::string LanguageManager::Translator(const std::string& key) const {
    const auto entry = _languageDict.find(key);
    if (entry == _languageDict.end()) return key;
    // A value outside the enumeration (a stored number of no language) has no slot.
    const auto slot = static_cast<std::size_t>(static_cast<std::uint32_t>(_currentLanguage));
    if (slot >= kLanguageCount || !entry->second[slot]) return key;
    return *entry->second[slot];
}

void LanguageManager::ChangeLanguage(LanguageName language) {
    _currentLanguage = language;
    // A copy: the walk must not see listeners added or removed by a listener.
    const std::vector<Listener> listeners = _observerLanguage;
    for (const Listener& listener : listeners) {
        if (listener) listener(std::any{});
    }
    engine::PlayerPrefs::SetInt(CONSTANT::LANGUAGE_ID, static_cast<int>(language));
    ShowSelection();
}

void LanguageManager::ShowSelection() {
    for (const auto& button : _languageBtns) {
        if (!button) continue;
        const bool selected = button->gameObject()->GetSiblingIndex() == static_cast<int>(_currentLanguage);
        if (auto* background = button->GetComponent<engine::Image>()) {
            background->sprite = selected ? _selectedLan : _normalLan;
        }
        if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
            label->color = selected ? engine::Color::white() : engine::Color::black();
        }
    }
}

void LanguageManager::AddListener(Listener a) {
    _observerLanguage.push_back(std::move(a));
}

void LanguageManager::RemoveListener(const Listener& a) {
    const auto first = std::find(_observerLanguage.begin(), _observerLanguage.end(), a);
    if (first != _observerLanguage.end()) _observerLanguage.erase(first);
}

void LanguageManager::ClosePopUp() {
    gameObject()->SetActive(false);
    if (AdManager* ads = AdManager::Instant()) ads->ShowBanner();
}

}  // namespace ZELK
