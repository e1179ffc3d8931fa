#pragma once
// PLACEHOLDER of the services manager until it is built: a service singleton that never starts
// analytics (so its notice interval stays 0) and whose two event operations only log.
#include <string>

#include "services/Utils/Singleton.hpp"

namespace TORVEXA {

class ServicesManager final : public Singleton<ServicesManager> {
public:
    // Seconds between in-level ad notices; 0 until remote configuration is applied.
    float AdDurationPopup = 0;

    void LogEventFirebase(const std::string& eventName);
    void LogEventAdjust(const std::string& eventToken);
};

}  // namespace TORVEXA
