#pragma once
// LogSink: where log lines go. The log calls Write and Flush under its own lock, one line at a
// time, so a sink needs no locking for its writes.
#include "engine/log/LogEntry.h"

namespace engine {

class LogSink {
  public:
    virtual ~LogSink() = default;
    // NOTE: a sink must not log from Write or Flush; the log's lock is held.
    virtual void Write(const LogEntry& entry) = 0;
    // Hands on whatever the sink still holds back (Log::Flush, at the end of each frame).
    virtual void Flush() {}
};

}  // namespace engine
