#pragma once
// Debug: the tagged log of the system's own code. Every line goes to the engine's log at its
// level and, while an on-screen panel exists, a time-stamped, coloured copy goes to the panel
// so that testers can read the log on the device. The panel (the kit's ZELK::NotiManager) is a
// Debug::Panel and installs the finder of the live panel when it is created:
//
//   Log                    [3:05:09 PM] message
//   LogError               <color=red>[3:05:09 PM] message</color>
//   LogError with context  <color=red>[3: 05:09 PM] message </color>
//   LogWarning (both)      <color=yellow>[3: 05:09 PM] message </color>
//
// NOTE: the blank after "h:" in three of the stamps and the blank before "</color>" are how
// testers and their tools have always seen these lines; they are kept as they are.
#include <ctime>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log/LogEntry.h"

namespace engine {
class Object;
}

namespace game {

class Debug {
  public:
    // Where the panel's time stamps come from: the local time and the AM/PM designators of
    // the current culture. Tests put a fixed one in place.
    struct PanelClock {
        std::function<std::tm()> localNow;
        std::string amDesignator;
        std::string pmDesignator;
        // The device's local time and the designators of its locale.
        static PanelClock Device();
    };
    static void SetPanelClock(PanelClock clock);

    // The on-screen panel the lines are mirrored to.
    class Panel {
      public:
        virtual void Log(const std::string& S) = 0;

      protected:
        ~Panel() = default;
    };
    // Finds the live panel for each line, or returns nullptr while there is none.
    using PanelFinder = Panel* (*)();
    static void SetPanelFinder(PanelFinder find);

    // Each takes any value that can be written as text; a null C string is an error.
    template <class M>
    static void Log(const M& message) {
        Write(engine::LogLevel::Info, Text(message), nullptr, false);
    }
    template <class M>
    static void Log(const M& message, const engine::Object* context) {
        Write(engine::LogLevel::Info, Text(message), context, true);
    }
    template <class M>
    static void LogError(const M& message) {
        Write(engine::LogLevel::Error, Text(message), nullptr, false);
    }
    template <class M>
    static void LogError(const M& message, const engine::Object* context) {
        Write(engine::LogLevel::Error, Text(message), context, true);
    }
    template <class M>
    static void LogWarning(const M& message) {
        Write(engine::LogLevel::Warning, Text(message), nullptr, false);
    }
    template <class M>
    static void LogWarning(const M& message, const engine::Object* context) {
        Write(engine::LogLevel::Warning, Text(message), context, true);
    }

  private:
    template <class M>
    static std::string Text(const M& message) {
        if constexpr (std::is_pointer_v<M> && std::is_convertible_v<M, const char*>) {
            if (message == nullptr) throw std::invalid_argument("Debug: a log message cannot be null");
            return message;
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            std::ostringstream text;
            text << message;
            return text.str();
        }
    }

    static void Write(engine::LogLevel level, const std::string& message, const engine::Object* context,
                      bool withContext);
};

}  // namespace game
