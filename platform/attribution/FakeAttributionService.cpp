/*
 * Keeps events and ad-revenue records in two lists under one mutex and returns copies of them.
 * Order is kept within each list, but not between an event and an ad-revenue record.
 */
#include "platform/attribution/FakeAttributionService.h"

namespace platform {

void FakeAttributionService::TrackEvent(const AttributionEvent& event) {
    std::lock_guard lock(_mutex);
    _events.push_back(event);
}

void FakeAttributionService::TrackAdRevenue(const AdRevenueRecord& record) {
    std::lock_guard lock(_mutex);
    _adRevenues.push_back(record);
}

std::vector<AttributionEvent> FakeAttributionService::events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::vector<AdRevenueRecord> FakeAttributionService::adRevenues() const {
    std::lock_guard lock(_mutex);
    return _adRevenues;
}

}  // namespace platform
