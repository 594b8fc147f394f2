#pragma once
// Log: the engine's log. Every line goes to each attached sink; with no sink attached,
// lines go to the console. Safe to call from any thread.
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
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
};

}  // namespace engine
