/*
 * Sends each line to the engine's log and, when the finder returns a panel, a stamped copy to that
 * panel. The finder and the clock live in function-level statics that the setters overwrite
 * through references. Write asks for the panel anew on each line, so no panel pointer is kept
 * between lines.
 */
#include "foundation/Debug.h"

#include <cstdio>
#include <iomanip>
#include <locale>

#include "engine/log/Log.h"

namespace game {
namespace {

Debug::PanelFinder& CurrentPanelFinder() {
    static Debug::PanelFinder find = nullptr;
    return find;
}

Debug::PanelClock& CurrentClock() {
    // The device's clock is made on first use, and its designators stay as read then until another
    // clock is set.
    static Debug::PanelClock clock = Debug::PanelClock::Device();
    return clock;
}

// The locale's "%p" for a morning and an afternoon hour; the C locale gives AM and PM.
std::string Designator(const std::locale& locale, int hour) {
    std::tm moment{};
    moment.tm_hour = hour;
    std::ostringstream text;
    text.imbue(locale);
    text << std::put_time(&moment, "%p");
    return text.str();
}

// "h:mm:ss tt", or "h: mm:ss tt" with the blank after the hour.
std::string Stamp(bool blankAfterHour) {
    const Debug::PanelClock& clock = CurrentClock();
    const std::tm now = clock.localNow();
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour = now.tm_hour % 12 == 0 ? 12 : now.tm_hour % 12;
    char digits[32];
    std::snprintf(digits, sizeof digits, blankAfterHour ? "%d: %02d:%02d " : "%d:%02d:%02d ", hour,
                  now.tm_min, now.tm_sec);
    return digits + (now.tm_hour < 12 ? clock.amDesignator : clock.pmDesignator);
}

// Only errors vary their layout with the context; a level outside the three cases comes back
// without a stamp.
std::string PanelLine(engine::LogLevel level, const std::string& message, bool withContext) {
    switch (level) {
        case engine::LogLevel::Info:
            return "[" + Stamp(false) + "] " + message;
        case engine::LogLevel::Error:
            return withContext ? "<color=red>[" + Stamp(true) + "] " + message + " </color>"
                               : "<color=red>[" + Stamp(false) + "] " + message + "</color>";
        case engine::LogLevel::Warning:
            return "<color=yellow>[" + Stamp(true) + "] " + message + " </color>";
    }
    return message;
}

}  // namespace

Debug::PanelClock Debug::PanelClock::Device() {
    std::locale locale = std::locale::classic();
    try {
        locale = std::locale("");
    } catch (const std::runtime_error&) {
        // An environment naming a locale this machine lacks keeps the classic one.
    }
    // The time is read at each call, while the designators are worked out once, from sample hours
    // 1 and 13.
    return {[] {
                const std::time_t now = std::time(nullptr);
                std::tm local{};
                localtime_r(&now, &local);
                return local;
            },
            Designator(locale, 1), Designator(locale, 13)};
}

void Debug::SetPanelFinder(PanelFinder find) {
    CurrentPanelFinder() = find;
}

void Debug::SetPanelClock(PanelClock clock) {
    CurrentClock() = std::move(clock);
}

// `withContext` tells which overload was called, so a null context passed explicitly still gets
// the layout with context.
void Debug::Write(engine::LogLevel level, const std::string& message, const engine::Object* context,
                  bool withContext) {
    engine::Log::Write(level, message, context);
    const PanelFinder find = CurrentPanelFinder();
    Panel* panel = find == nullptr ? nullptr : find();
    if (panel == nullptr) return;
    panel->Log(PanelLine(level, message, withContext));
}

}  // namespace game
