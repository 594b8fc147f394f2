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
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string.
    std::string line;
    line.append("[").append(to_string(entry.level)).append("] ").append(entry.message);
    if (!entry.contextName.empty()) line.append(" (context: ").append(entry.contextName).append(")");
    return line;
}

}  // namespace engine
