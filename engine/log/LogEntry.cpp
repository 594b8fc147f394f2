#include "engine/log/LogEntry.h"

namespace engine {

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Unknown";
}

std::string FormatLogLine(const LogEntry& entry) {
    std::string line = "[" + std::string(to_string(entry.level)) + "] " + entry.message;
    if (!entry.contextName.empty()) line += " (context: " + entry.contextName + ")";
    return line;
}

}  // namespace engine
