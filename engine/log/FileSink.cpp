#include "engine/log/FileSink.h"

#include <ctime>
#include <string>

namespace engine {

FileSink::FileSink(const std::filesystem::path& path, std::uintmax_t limit) : _file(path, limit) {
    _file.Open();
}

void FileSink::Write(const LogEntry& entry) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = stamp;
    line += ' ';
    line += FormatLogLine(entry);
    line += '\n';
    // A line that cannot be written is dropped: the hosts log to standard error as well.
    _file.Append(line);
}

}  // namespace engine
