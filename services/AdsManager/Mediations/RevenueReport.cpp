/*
 * Sends one ad payment to several receivers: SendImpressionReport logs it, passes it to analytics
 * and attribution, and ends in SendRevenueEvent, which adds the manager's own event. That last
 * step is skipped once the manager is gone, while the earlier ones do not depend on it.
 */
#include "services/AdsManager/Mediations/RevenueReport.hpp"

#include <fmt/format.h>

#include <vector>

#include "engine/Log.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace TORVEXA {

void SendImpressionReport(const ImpressionReport& report) {
    std::vector<sdk::Analytics::Parameter> parameters{
        {"ad_platform", report.platform},
        {"ad_source", report.networkName},
        {"ad_unit_name", report.unitName},
        {"ad_format", report.format},
        {"currency", "USD"},
        {"value", report.amount},
    };
    // The format is known only at run time, so fmt cannot check it while compiling; a malformed
    // one throws here, before anything is sent.
    engine::Log::Info(fmt::format(fmt::runtime(report.logFormat), report.amount));
    sdk::Analytics::Instance().LogEvent("ad_impression", std::move(parameters));

    sdk::Attribution::AdRevenue record(report.attributionSource);
    record.SetRevenue(report.amount, "USD");
    record.adRevenueNetwork = report.networkName;
    record.adRevenueUnit = report.attributionUnit;
    record.adRevenuePlacement = report.placement;
    sdk::Attribution::Instance().TrackAdRevenue(record);

    SendRevenueEvent(report.amount, "USD");
}

double MicrosToRevenue(int64_t micros) {
    // For example, 1500000 micros give 1.5. Above 16777216 a float can no longer hold every whole
    // number, so large inputs are rounded before the division.
    return static_cast<double>(static_cast<float>(micros) / 1000000.0f);
}

void SendRevenueEvent(double revenue, const std::string& currency) {
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;  // the application is quitting
    sdk::Attribution::Event event(manager->adImpressionKeyAdjust);
    event.SetRevenue(revenue, currency);
    sdk::Attribution::Instance().TrackEvent(event);
}

}  // namespace TORVEXA
