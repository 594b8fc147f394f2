/*
 * Sends the FormatLogLine text and its newline in one fprintf call.
 */
#include "engine/log/ConsoleSink.h"

#include <cstdio>

namespace engine {

void ConsoleSink::Write(const LogEntry& entry) {
    std::fprintf(stderr, "%s\n", FormatLogLine(entry).c_str());
}

}  // namespace engine
