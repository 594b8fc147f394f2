#pragma once
// FileSink: appends each line, stamped with UTC time, to a text file (log.txt in the data
// directory). Every line is flushed, so a crash loses nothing already logged.
#include <cstdio>
#include <filesystem>

#include "engine/log/LogSink.h"

namespace engine {

class FileSink : public LogSink {
  public:
    // Throws std::runtime_error when the file cannot be opened for appending.
    explicit FileSink(const std::filesystem::path& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void Write(const LogEntry& entry) override;

  private:
    std::FILE* _file;
};

}  // namespace engine
