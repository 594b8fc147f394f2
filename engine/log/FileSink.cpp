#include "engine/log/FileSink.h"

namespace engine {

FileSink::FileSink(const std::filesystem::path& path, std::uintmax_t limit) : _file(path, limit) {
    _file.Open();
}

FileSink::~FileSink() {
    Flush();
}

void FileSink::Write(const LogEntry& entry) {
    const std::time_t now = std::time(nullptr);
    if (now != _stampSecond) {
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        _stamp.assign(stamp, std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc));
        _stampSecond = now;
    }
    _gathered.append(_stamp).push_back(' ');
    AppendLogLine(_gathered, entry);
    _gathered.push_back('\n');
    if (_gathered.size() >= kGathered) Flush();
}

void FileSink::Flush() {
    if (_gathered.empty()) return;
    // A line that cannot be written is dropped: the hosts log to standard error as well.
    _file.Append(_gathered);
    _gathered.clear();
}

}  // namespace engine
