#pragma once
// ExpectedTexts: the texts the app may show before long, named by where they come from (the
// translation table gives every text of every language). A host that draws texts from glyphs
// of its own can measure and rasterise them while the screen sits still, so that the frame
// that opens a pop-up or switches the language finds them ready. What the app shows does not
// depend on it: a text not listed is measured and drawn when it comes.
//
//     engine::ExpectedTexts::Set("translations", {"SETTINGS", "AJUSTES"});
//     if (engine::ExpectedTexts::version() != seen) Prepare(engine::ExpectedTexts::All());
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ExpectedTexts {
  public:
    // Replaces the texts from `source`.
    static void Set(const std::string& source, std::vector<std::string> texts);
    // Every source's texts.
    static std::vector<std::string> All();
    // Changes whenever a source's texts do.
    static std::uint64_t version();

  private:
    static std::map<std::string, std::vector<std::string>>& Sources();
    static inline std::uint64_t _version = 0;
};

}  // namespace engine
