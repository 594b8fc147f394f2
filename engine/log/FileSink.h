#pragma once
// FileSink: appends each line, stamped with UTC time, to a text file (log.txt in the data
// directory). Each line goes to the file as it is logged, so a crash loses nothing already
// logged. The file is kept under a size limit with one older file beside it (log.txt.1), and a
// line that cannot be written whole (a full disk) is left out.
#include <cstdint>
#include <filesystem>

#include "engine/log/LogSink.h"
#include "engine/log/RotatingFile.h"

namespace engine {

class FileSink : public LogSink {
  public:
    // Throws std::runtime_error when the file cannot be opened for appending.
    explicit FileSink(const std::filesystem::path& path, std::uintmax_t limit = RotatingFile::kDefaultLimit);

    void Write(const LogEntry& entry) override;

  private:
    RotatingFile _file;
};

}  // namespace engine
