#pragma once
// The revenue reports the ad adapters send: a primary network's paid impression to analytics
// ("ad_impression") and attribution, a micro-unit paid value to attribution, and the
// manager's attribution event that goes with every report. Main thread.
#include <cstdint>
#include <string>

namespace TORVEXA {

struct ImpressionReport {
    const char* platform = "";           // "ad_platform"
    const char* attributionSource = "";  // the attribution record's source
    const char* logFormat = "";          // the log line, with {} for the amount
    std::string networkName;             // "ad_source" and the attribution network
    std::string unitName;                // "ad_unit_name"
    std::string format;                  // "ad_format"
    std::string attributionUnit;
    std::string placement;
    double amount = 0;  // US dollars
};

// Analytics gets "ad_impression" with exactly "ad_platform", "ad_source", "ad_unit_name",
// "ad_format", "currency" = "USD" and "value", in this order; attribution gets the revenue
// record and the manager's event.
void SendImpressionReport(const ImpressionReport& report);

// Micro-units to the currency, in single precision as the networks' own figures are.
double MicrosToRevenue(int64_t micros);

// The attribution event with the manager's token `adImpressionKeyAdjust`.
void SendRevenueEvent(double revenue, const std::string& currency);

}  // namespace TORVEXA
