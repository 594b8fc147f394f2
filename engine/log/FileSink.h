#pragma once
// FileSink: appends each line, stamped with UTC time, to a text file (log.txt in the data
// directory). Lines are gathered in memory and written together: when the log is flushed (the
// engine does so at the end of every frame), once kGathered bytes are waiting, and when the
// sink is removed from the log or destroyed (a session's end, a signal that ends it, the
// process's exit). So a frame costs one write however much it logs, and a crash loses at most
// the lines of the frame it happened in. The file is kept under a size limit with one older
// file beside it (log.txt.1), and a line that cannot be written whole (a full disk) is left out.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/log/LogSink.h"
#include "engine/log/RotatingFile.h"

namespace engine {

class FileSink : public LogSink {
  public:
    static constexpr std::size_t kGathered = 64 * 1024;

    // Throws std::runtime_error when the file cannot be opened for appending.
    explicit FileSink(const std::filesystem::path& path, std::uintmax_t limit = RotatingFile::kDefaultLimit);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void Write(const LogEntry& entry) override;
    void Flush() override;

  private:
    RotatingFile _file;
    std::string _gathered;
    // The stamp of the second lines were last logged in.
    std::time_t _stampSecond = -1;
    std::string _stamp;
};

}  // namespace engine
