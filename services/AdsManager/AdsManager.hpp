#pragma once
// The advertisement mediation manager.
//
// Placeholder until the services are built: Instance finds the manager in the scene or creates
// one (kept across scene loads), and the native-ad revenue report it receives goes nowhere yet.
#include "engine/Component.hpp"
#include "sdk/Common.hpp"

namespace TORVEXA {

class AdsManager final : public engine::Behaviour {
public:
    static AdsManager* Instance();

    void ImmersiveAdsHandleAdPaidEvent(const sdk::AdValue& adValue);
};

}  // namespace TORVEXA
