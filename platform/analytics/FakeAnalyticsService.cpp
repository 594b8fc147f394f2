/*
 * Appends events under a mutex and hands out copies of the list, so a list already returned does
 * not change with later events.
 */
#include "platform/analytics/FakeAnalyticsService.h"

namespace platform {

void FakeAnalyticsService::LogEvent(const std::string& name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(_mutex);
    _events.push_back({name, parameters});
}

std::vector<FakeAnalyticsService::Event> FakeAnalyticsService::events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

}  // namespace platform
