#pragma once
// The analytics events the screens send: events with one text parameter, and the clicks of the
// game screens' buttons ("btn_gameplay" with the screen's name, no level, no custom part).
#include <string>

namespace game {

void LogScreenEvent(const std::string& eventName, const std::string& parameter, const std::string& value);
void LogGameplayClick(const std::string& screen);

}  // namespace game
