#pragma once
// Log: the engine's log. Every line goes to each attached sink; with no sink attached,
// lines go to the console. Safe to call from any thread. A sink may hold lines back until
// Flush, which the engine calls at the end of every frame, or until it is removed.
#include <memory>
#include <string_view>

#include "engine/log/LogSink.h"

namespace engine {

class Object;

class Log {
  public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // Logs at the given level; `context` names the object the line is about.
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static void AddSink(std::shared_ptr<LogSink> sink);
    // Flushes the sink and detaches it.
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Has every sink hand on the lines it holds back.
    static void Flush();
};

}  // namespace engine
