/*
 * Forwards events to the analytics manager, wrapping a single name and value as its parameter list
 * or fixing the button name for gameplay clicks.
 */
#include "screens/ScreenAnalytics.h"

#include "kit/remote/FireBaseManager.h"

namespace game {

void LogScreenEvent(const std::string& eventName, const std::string& parameter, const std::string& value) {
    ZELK::FireBaseManager::Instant()->LogEventWithParameterAsync(
        eventName, ZELK::FireBaseManager::EventParams{{parameter, value}});
}

void LogGameplayClick(const std::string& screen) {
    ZELK::FireBaseManager::Instant()->LogClickBtnEvent("btn_gameplay", screen, -1, "");
}

}  // namespace game
