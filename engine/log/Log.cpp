/*
 * Builds one entry per call and hands it to the attached sinks in the order they were added, or to
 * a console sink while there are none. The level methods all go through Write. One mutex covers
 * both the sink list and the delivery, so entries reach the sinks one at a time, whichever threads
 * log them.
 */
#include "engine/log/Log.h"

#include <mutex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/ConsoleSink.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    ConsoleSink console;
};

// Built at first use, so a line logged during static initialisation finds its state ready.
LogState& Logs() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}

void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry{level, std::string(message), context != nullptr ? context->name() : std::string()};
    LogState& state = Logs();
    std::lock_guard lock(state.mutex);
    if (state.sinks.empty()) {
        state.console.Write(entry);
        return;
    }
    for (const auto& sink : state.sinks)
        sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = Logs();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = Logs();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

}  // namespace engine
