/*
 * Keeps one list of texts per source in a shared map and counts the changes, so a reader can
 * compare version numbers before gathering the lists again.
 */
#include "engine/ui/ExpectedTexts.h"

namespace engine {

std::map<std::string, std::vector<std::string>>& ExpectedTexts::Sources() {
    static std::map<std::string, std::vector<std::string>> sources;
    return sources;
}

void ExpectedTexts::Set(const std::string& source, std::vector<std::string> texts) {
    std::vector<std::string>& kept = Sources()[source];
    // Setting an equal list again leaves the version alone, sparing readers needless work.
    if (kept == texts) return;
    kept = std::move(texts);
    ++_version;
}

std::vector<std::string> ExpectedTexts::All() {
    std::vector<std::string> all;
    for (const auto& [source, texts] : Sources())
        all.insert(all.end(), texts.begin(), texts.end());
    return all;
}

std::uint64_t ExpectedTexts::version() {
    return _version;
}

}  // namespace engine
