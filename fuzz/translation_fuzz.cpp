// The translation table: the language manager takes any "Languages/EN" file, and every lookup
// in every language then answers a text (the key itself where the table has none).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "kit/localisation/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path root = gunsim::fuzz::ScratchDir() / "resources";
    gunsim::fuzz::WriteFile(root / "Languages" / "EN.json", gunsim::fuzz::AsText(data, size));
    engine::Resources::SetRoots({root});
    {
        engine::Engine engine;
        engine::SceneManager::RegisterScene(0, "Start", [](engine::Scene&) {});
        engine::SceneManager::LoadScene(0);
        auto* manager = engine::GameObject::Create("Languages")->AddComponent<ZELK::LanguageManager>();
        engine.Step(1.0 / 60);
        for (int language = 0; language < 4; ++language) {
            manager->ChangeLanguage(static_cast<ZELK::LanguageName>(language));
            for (const char* key : {"RELOAD", "OUT OF AMMO", "NEW WEAPON UNLOCKED!", ""}) {
                (void)manager->Translator(key);
            }
        }
    }
    return 0;
}
