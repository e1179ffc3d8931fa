#include "services/ServicesManager/ServicesManager.hpp"

#include "engine/Log.hpp"

namespace TORVEXA {

void ServicesManager::LogEventFirebase(const std::string& eventName) {
    engine::Log::Debug("ServicesManager placeholder: LogEventFirebase {}", eventName);
}

void ServicesManager::LogEventAdjust(const std::string& eventToken) {
    engine::Log::Debug("ServicesManager placeholder: LogEventAdjust {}", eventToken);
}

}  // namespace TORVEXA
