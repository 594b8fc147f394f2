/*
 * Builds the network configuration from JSON, taken either from the shipped resource or from a
 * named file. Both routes end in FromJson, and failures on the way there become runtime errors
 * whose text Load prefixes with the source.
 */
#include "platform/admediation/LocalAdNetworkConfig.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace platform {

LocalAdNetworkConfig LocalAdNetworkConfig::Load(const std::optional<std::filesystem::path>& file) {
    if (!file) {
        // Read once, at start-up: the document is not kept once the configuration is made.
        const std::string what =
            std::string("the shipped local ad network configuration \"") + ResourceName + "\"";
        const std::optional<engine::TextAsset> text = engine::Resources::LoadText(ResourceName);
        if (!text) throw std::runtime_error(what + " is missing");
        // The initial text covers a document that parses but is not an object; TryParse gets the
        // string to report a parse failure.
        std::string error = "not a JSON object";
        const std::optional<engine::Json> document = engine::Json::TryParse(text->text, &error);
        if (!document || !document->isObject()) throw std::runtime_error(what + " is malformed: " + error);
        return FromJson(*document);
    }
    const std::string where = "the local ad network file " + file->string();
    std::error_code error;
    // The error_code overloads do not throw on a file system error, so a failed query ends in the
    // messages here.
    if (!std::filesystem::exists(*file, error)) throw std::runtime_error(where + " does not exist");
    if (!std::filesystem::is_regular_file(*file, error)) throw std::runtime_error(where + " is not a file");
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read " + where + ": " + std::strerror(errno));
    try {
        return Parse(text.str());
    } catch (const std::exception& malformed) {
        throw std::runtime_error(where + " is malformed: " + malformed.what());
    }
}

LocalAdNetworkConfig LocalAdNetworkConfig::Parse(std::string_view text) {
    std::optional<engine::Json> document;
    try {
        document = engine::Json::Parse(text);
    } catch (const std::runtime_error&) {
        // Passed on unchanged, so callers can still catch the more specific JSON error type.
        throw;
    } catch (const std::exception& error) {  // a number out of range, say
        // Other exception types are converted, which lets callers rely on std::runtime_error
        // alone.
        throw std::runtime_error(error.what());
    }
    if (!document->isObject()) throw std::runtime_error("the document is not a JSON object");
    return FromJson(*document);
}

LocalAdNetworkConfig LocalAdNetworkConfig::FromJson(const engine::Json& document) {
    LocalAdNetworkConfig config;
    // The member's default value is handed over as the fallback for the network name, and likewise
    // for the currency below.
    config.network = document["network"].asString(config.network);
    config.currency = document["currency"].asString(config.currency);
    for (const auto& [unit, format] : document["units"].members())
        config.units[unit] = format.asString();
    config.formats = engine::FromJson<LocalAdFormats>(document["formats"]);
    return config;
}

}  // namespace platform
