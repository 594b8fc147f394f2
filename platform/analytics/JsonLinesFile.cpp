#include "platform/analytics/JsonLinesFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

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
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}

void JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    nlohmann::ordered_json line = {{"time", IsoTimeNow()}};
    line.update(record);
    const std::string text = line.dump() + "\n";

    std::lock_guard lock(_mutex);
    errno = 0;
    std::ofstream file(_path, std::ios::binary | std::ios::app);
    if (file) file << text << std::flush;
    if (!file) {
        const std::string reason = errno != 0 ? std::error_code(errno, std::generic_category()).message()
                                              : std::string("write failed");
        engine::Log::Error("could not append a record to " + _path.string() + ": " + reason);
    }
}

}  // namespace platform
