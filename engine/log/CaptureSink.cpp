/*
 * Stores a copy of each log entry in a vector and answers queries by scanning it from the oldest
 * entry. Log calls Write under its own lock, but the queries come from outside that lock, so every
 * method here takes _mutex as well.
 */
#include "engine/log/CaptureSink.h"

#include <algorithm>

namespace engine {

void CaptureSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

// Returns a copy made under the lock, so the caller can iterate while other threads append.
std::vector<LogEntry> CaptureSink::entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool CaptureSink::HasLine(LogLevel level, std::string_view message) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

std::optional<LogEntry> CaptureSink::Find(std::string_view part) const {
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const LogEntry& e) { return e.message.find(part) != std::string::npos; });
    // The match is copied out because a later Write may reallocate the vector.
    if (it == _entries.end()) return std::nullopt;
    return *it;
}

// Counts entries, not occurrences: a message holding the part twice adds one, and an empty part
// matches every entry.
std::size_t CaptureSink::Count(std::string_view part) const {
    std::lock_guard lock(_mutex);
    return std::count_if(_entries.begin(), _entries.end(),
                         [&](const LogEntry& e) { return e.message.find(part) != std::string::npos; });
}

std::size_t CaptureSink::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return std::count_if(_entries.begin(), _entries.end(),
                         [&](const LogEntry& e) { return e.level == level; });
}

void CaptureSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
