/*
 * Turns a record into one stamped line of text and appends it to the rotating file. The text is
 * built before the mutex is taken, so threads wait for each other only during the write.
 */
#include "platform/analytics/JsonLinesFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/log/Log.h"

namespace platform {

namespace {

std::string IsoTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime has no milliseconds, so they are written at the offset it returned; 7 ms becomes
    // ".007Z".
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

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
