#include "platform/analytics/JsonLinesFile.h"

#include <cstdio>
#include <ctime>

#include "engine/log/Log.h"

namespace platform {

std::string JsonLinesFile::IsoTime(std::int64_t seconds, std::int32_t nanoseconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[48];
    if (!gmtime_r(&time, &utc)) return "";
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(nanoseconds / 1000000));
    return text;
}

std::string JsonLinesFile::IsoTimeNow() {
    // The clock's own seconds and nanoseconds: a count of nanoseconds since 1970 would run out
    // in 2262, and a remainder of a time before 1970 would be negative.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return IsoTime(now.tv_sec, static_cast<std::int32_t>(now.tv_nsec));
}

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t limit)
    : _file(std::move(path), limit) {}

void JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // The ordered type keeps insertion order, which puts the stamp first. A record with its own
    // "time" would replace the value.
    nlohmann::ordered_json line = {{"time", IsoTimeNow()}};
    line.update(record);
    const std::string text = line.dump() + "\n";

    std::lock_guard lock(_mutex);
    std::string reason;
    if (!_file.Append(text, &reason))
        engine::Log::Error("could not append a record to " + _file.path().string() + ": " + reason);
}

}  // namespace platform
