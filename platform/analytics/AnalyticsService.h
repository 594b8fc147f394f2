// AnalyticsService: sends analytics events, each a name with a list of text parameters.
#pragma once
#include <string>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Sends one event; the parameters keep their order.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
