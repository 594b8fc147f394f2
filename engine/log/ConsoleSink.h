#pragma once
// ConsoleSink: writes each line to standard error with its level in front.
#include "engine/log/LogSink.h"

namespace engine {

class ConsoleSink : public LogSink {
  public:
    void Write(const LogEntry& entry) override;
};

}  // namespace engine
