/*
 * Writes both kinds of report to one file, where the "kind" member tells them apart.
 */
#include "platform/attribution/LocalAttributionService.h"

namespace platform {

LocalAttributionService::LocalAttributionService(const std::filesystem::path& dataDirectory)
    : _file(dataDirectory / "attribution.jsonl") {}

void LocalAttributionService::TrackEvent(const AttributionEvent& event) {
    nlohmann::ordered_json record = {{"kind", "event"}, {"token", event.token}};
    // Tests whether a revenue was set, not its amount: a revenue of 0 is still written, and the
    // currency goes with it.
    if (event.revenue) {
        record["revenue"] = *event.revenue;
        record["currency"] = event.currency;
    }
    _file.Append(record);
}

void LocalAttributionService::TrackAdRevenue(const AdRevenueRecord& record) {
    // Every member is written, even when its text is empty.
    _file.Append({{"kind", "ad_revenue"},
                  {"source", record.source},
                  {"revenue", record.revenue},
                  {"currency", record.currency},
                  {"network", record.network},
                  {"unit", record.unit},
                  {"placement", record.placement}});
}

}  // namespace platform
