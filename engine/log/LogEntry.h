#pragma once
// One line of the engine log as sinks receive it.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning" or "Error".
std::string_view to_string(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    // The name of the object the line is about; empty when the caller gave none.
    std::string contextName;
};

// The entry as one line of text: "[Warning] message (context: Name)". Control characters are
// written out ("\\n", "\\x1b", "\\u009b"), so a line is always one line of plain text.
std::string FormatLogLine(const LogEntry& entry);

}  // namespace engine
