// AttributionService: tracks attribution events (by event token, optionally with revenue) and
// ad-revenue records. Event tokens are per-build settings: keep them out of logs.
#pragma once
#include <optional>
#include <string>

namespace platform {

struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void setRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }

    std::string token;
    std::optional<double> revenue;
    std::string currency;  // ISO 4217 code; set together with `revenue`
    bool operator==(const AttributionEvent&) const = default;
};

// One paid ad impression.
struct AdRevenueRecord {
    std::string source;  // the mediation SDK that reported it
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
    bool operator==(const AdRevenueRecord&) const = default;
};

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace platform
