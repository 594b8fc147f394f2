#pragma once
// LogSink: where log lines go. The log calls Write under its own lock, one line at a
// time, so a sink needs no locking for its writes.
#include "engine/log/LogEntry.h"

namespace engine {

class LogSink {
  public:
    virtual ~LogSink() = default;
    // NOTE: a sink must not log from Write; the log's lock is held.
    virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace engine
