/*
 * Holds the rules shared by remote-configuration services: how a document becomes key/value text,
 * how long a throttle lasts, and how a status is named.
 */
#include "platform/remote/RemoteConfigService.h"

#include <algorithm>

#include "engine/json/Json.h"

namespace platform {

const char* to_string(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::chrono::seconds RemoteConfigService::RetryAfterOf(long long givenSeconds) {
    // 0 gives 60 s, 120 stays 120 s, and 200000 is cut to 86400 s.
    if (givenSeconds <= 0) return kDefaultRetryAfter;
    return std::chrono::seconds(std::min<long long>(givenSeconds, kMaxRetryAfter.count()));
}

std::optional<ConfigValues> RemoteConfigService::ParseDocument(std::string_view text, std::string* error) {
    // On a parse failure the reason in `error` is left to TryParse; the object check below writes
    // its own.
    std::optional<engine::Json> document = engine::Json::TryParse(text, error);
    if (!document) return std::nullopt;
    if (!document->isObject()) {
        if (error) *error = "the document is not a JSON object";
        return std::nullopt;
    }
    ConfigValues values;
    // A string is stored without its quotes, while the number 3 becomes the text "3", which
    // ConfigValue can read as an integer.
    for (const auto& [key, value] : document->members())
        values[key] = value.isString() ? value.asString() : value.dump();
    return values;
}

}  // namespace platform
