#include "platform/admediation/LocalAdNetworkConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace platform {

LocalAdNetworkConfig LocalAdNetworkConfig::Load(const std::optional<std::filesystem::path>& file) {
    std::optional<engine::Json> document;
    std::string error;
    if (file) {
        std::ifstream in(*file);
        if (!in) throw std::runtime_error("cannot read the local ad network file " + file->string());
        std::ostringstream text;
        text << in.rdbuf();
        document = engine::Json::TryParse(text.str(), &error);
    } else {
        document = engine::Resources::LoadJson(ResourceName);
    }
    if (!document || !document->isObject()) {
        throw std::runtime_error(std::string("the local ad network configuration is missing or malformed ") +
                                 error);
    }
    return FromJson(*document);
}

LocalAdNetworkConfig LocalAdNetworkConfig::FromJson(const engine::Json& document) {
    LocalAdNetworkConfig config;
    config.network = document["network"].asString(config.network);
    config.currency = document["currency"].asString(config.currency);
    for (const auto& [unit, format] : document["units"].members())
        config.units[unit] = format.asString();
    config.formats = engine::FromJson<LocalAdFormats>(document["formats"]);
    return config;
}

}  // namespace platform
