/*
 * Turns each event into one JSON record and leaves the time stamp and the locking to
 * JsonLinesFile.
 */
#include "platform/analytics/LocalAnalyticsService.h"

namespace platform {

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& dataDirectory)
    : _file(dataDirectory / "analytics.jsonl") {}

void LocalAnalyticsService::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    // Made an object explicitly, so an event without parameters gets {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // If a name is repeated, the last value wins.
    for (const auto& parameter : parameters)
        params[parameter.name] = parameter.value;
    _file.Append({{"event", name}, {"params", params}});
}

}  // namespace platform
