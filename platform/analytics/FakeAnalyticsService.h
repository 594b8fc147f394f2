// FakeAnalyticsService: remembers every event it was given, in order.
#pragma once
#include <mutex>

#include "platform/analytics/AnalyticsService.h"

namespace platform {

class FakeAnalyticsService : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        // Compares name and parameters; the order of the parameters counts.
        bool operator==(const Event&) const = default;
    };

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Copies under the lock; a reference would let a caller read while another thread appends.
    std::vector<Event> events() const;

  private:
    // Mutable so that the const events() can lock it.
    mutable std::mutex _mutex;
    std::vector<Event> _events;
};

}  // namespace platform
