#pragma once
// Shapes shared by several simulated SDKs.
#include <cstdint>
#include <string>

namespace sdk {

// The life of one ad unit (or placement, or native holder) in a simulator:
// Empty -> Loading (a load was asked for) -> Ready (filled) -> Showing (a show consumed it)
// -> Empty again once the show ends. A failed load returns to Empty.
enum class UnitState { Empty, Loading, Ready, Showing };
const char* ToString(UnitState state);

// A paid impression as the banner, app-open and native networks report it.
struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    int64_t value = 0;  // micro-units of the currency
    std::string currencyCode = "USD";
    PrecisionType precision = PrecisionType::Precise;
};

// A secret as it may appear in a log: its first 8 characters, then "...".
std::string ShortSecret(const std::string& secret);

}  // namespace sdk
