// JsonLinesFile: an append-only file of JSON records, one per line, each stamped with the time
// it was written ("time", ISO 8601 in UTC, first member). The local analytics and attribution
// services keep their records this way. A record that cannot be written is reported in the
// engine log and the app goes on; the record's contents are never logged, as they may carry
// tokens. Safe to use from any thread.
#pragma once
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace platform {

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::filesystem::path path);

    void Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& path() const { return _path; }

  private:
    const std::filesystem::path _path;
    std::mutex _mutex;
};

}  // namespace platform
