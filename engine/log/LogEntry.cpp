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

namespace {

// Appends `text` with its control characters written out: a value from outside (a remote
// setting, a file, a server's answer) cannot start a line of its own, move the cursor or ring
// the terminal's bell. C1 controls, which some terminals obey too, are written as \u0080 and on.
void AppendEscaped(std::string& line, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7f && byte != 0xc2) {
            line.push_back(text[i]);
        } else if (byte == 0xc2) {
            const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (next >= 0x80 && next <= 0x9f) {
                line.append("\\u00").push_back(kHex[next >> 4]);
                line.push_back(kHex[next & 0xf]);
                ++i;
            } else {
                line.push_back(text[i]);
            }
        } else if (byte == '\n') {
            line.append("\\n");
        } else if (byte == '\r') {
            line.append("\\r");
        } else if (byte == '\t') {
            line.append("\\t");
        } else {
            line.append("\\x").push_back(kHex[byte >> 4]);
            line.push_back(kHex[byte & 0xf]);
        }
    }
}

}  // namespace

std::string FormatLogLine(const LogEntry& entry) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string.
    std::string line;
    line.reserve(entry.message.size() + 16);
    line.append("[").append(to_string(entry.level)).append("] ");
    AppendEscaped(line, entry.message);
    if (!entry.contextName.empty()) {
        line.append(" (context: ");
        AppendEscaped(line, entry.contextName);
        line.append(")");
    }
    return line;
}

}  // namespace engine
