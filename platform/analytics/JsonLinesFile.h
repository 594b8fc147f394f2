// JsonLinesFile: an append-only file of JSON records, one per line, each stamped with the time
// it was written ("time", ISO 8601 in UTC, first member). The local analytics and attribution
// services keep their records this way. A record is written whole or not at all; one that
// cannot be written is reported in the engine log and the app goes on; the record's contents
// are never logged, as they may carry tokens. The file is kept under a size limit with one
// older file beside it (PATH.1). Safe to use from any thread.
#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/RotatingFile.h"

namespace platform {

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::filesystem::path path,
                           std::uintmax_t limit = engine::RotatingFile::kDefaultLimit);

    void Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& path() const { return _file.path(); }

    // "2027-01-01T19:40:00.123Z" for a time given as whole seconds since 1970 (negative before)
    // and the nanoseconds past that second (0 to 999999999); empty for a year the calendar
    // cannot hold.
    static std::string IsoTime(std::int64_t seconds, std::int32_t nanoseconds);
    // The time now, from the clock's seconds and nanoseconds.
    static std::string IsoTimeNow();

  private:
    engine::RotatingFile _file;
    std::mutex _mutex;
};

}  // namespace platform
