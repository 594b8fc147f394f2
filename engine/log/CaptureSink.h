#pragma once
// CaptureSink: keeps every line in memory so that tests can check what was logged.
// Safe to read while other threads log.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/log/LogSink.h"

namespace engine {

class CaptureSink : public LogSink {
  public:
    void Write(const LogEntry& entry) override;

    // Every line so far, oldest first.
    std::vector<LogEntry> entries() const;
    // True when a line of this level has exactly this message.
    bool HasLine(LogLevel level, std::string_view message) const;
    // The first line whose message contains `part`.
    std::optional<LogEntry> Find(std::string_view part) const;
    // How many lines contain `part` in their message.
    std::size_t Count(std::string_view part) const;
    // How many lines have this level.
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
