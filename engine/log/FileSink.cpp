#include "engine/log/FileSink.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace engine {

FileSink::FileSink(const std::filesystem::path& path) : _file(std::fopen(path.c_str(), "a")) {
    if (_file == nullptr) {
        throw std::runtime_error("cannot open log file " + path.string() + ": " + std::strerror(errno));
    }
}

FileSink::~FileSink() {
    std::fclose(_file);
}

void FileSink::Write(const LogEntry& entry) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(_file, "%s %s\n", stamp, FormatLogLine(entry).c_str());
    std::fflush(_file);
}

}  // namespace engine
