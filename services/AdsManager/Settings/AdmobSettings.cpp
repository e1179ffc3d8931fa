/*
 * Loads the AdMob record from the resources and names its fields for the registry.
 */
#include "services/AdsManager/Settings/AdmobSettings.hpp"

#include "engine/Resources.hpp"

namespace TORVEXA {

std::shared_ptr<AdmobSettings> AdmobSettings::LoadInstance() {
    // The path is relative to the resources folder and has no extension:
    // "AdsSettings/AdmobSettings".
    return engine::Resources::Load<AdmobSettings>(std::string("AdsSettings/") + File);
}

// Each name is tied to its member here; a member left out would not be known to the registry.
void AdmobSettings::Describe(engine::TypeBuilder<AdmobSettings>& t) {
    t.Field("androidAppOpenAdUnitID", &AdmobSettings::androidAppOpenAdUnitID);
    t.Field("androidBannerAdUnitID", &AdmobSettings::androidBannerAdUnitID);
    t.Field("androidInterstitialAdUnitID", &AdmobSettings::androidInterstitialAdUnitID);
    t.Field("androidRewardedAdUnitID", &AdmobSettings::androidRewardedAdUnitID);
    t.Field("iOSAppOpenAdUnitID", &AdmobSettings::iOSAppOpenAdUnitID);
    t.Field("iOSBannerAdUnitID", &AdmobSettings::iOSBannerAdUnitID);
    // Registered under exactly the member's spelling.
    t.Field("iOSnterstitialAdUnitID", &AdmobSettings::iOSnterstitialAdUnitID);
    t.Field("iOSRewardedAdUnitID", &AdmobSettings::iOSRewardedAdUnitID);
    t.Field("testDeviceId", &AdmobSettings::testDeviceId);
}

}  // namespace TORVEXA
