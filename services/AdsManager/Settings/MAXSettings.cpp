/*
 * Loads the MAX record from the resources and registers its fields, the SDK version among them.
 */
#include "services/AdsManager/Settings/MAXSettings.hpp"

#include "engine/Resources.hpp"

namespace TORVEXA {

namespace {
// The version of the mediation SDK the record was authored against.
constexpr const char* kMediationSdkVersion = "6.1.2";
}  // namespace

// Sets only a starting value. Since version is also registered below, it is part of the record
// like the ids, which start empty.
MAXSettings::MAXSettings() : version(kMediationSdkVersion) {}

std::shared_ptr<MAXSettings> MAXSettings::LoadInstance() {
    return engine::Resources::Load<MAXSettings>(std::string("AdsSettings/") + File);
}

void MAXSettings::Describe(engine::TypeBuilder<MAXSettings>& t) {
    t.Field("version", &MAXSettings::version);
    t.Field("maxSdkKey", &MAXSettings::maxSdkKey);
    t.Field("androidBannerAdUnitID", &MAXSettings::androidBannerAdUnitID);
    t.Field("androidInterstitialAdUnitID", &MAXSettings::androidInterstitialAdUnitID);
    t.Field("androidRewardedAdUnitID", &MAXSettings::androidRewardedAdUnitID);
    // MAXMediation copies this id to firstInterstitialID, apart from the main interstitial unit.
    t.Field("androidFirstInterstitialAdUnitID", &MAXSettings::androidFirstInterstitialAdUnitID);
    t.Field("iOSBannerAdUnitID", &MAXSettings::iOSBannerAdUnitID);
    t.Field("iOSInterstitialAdUnitID", &MAXSettings::iOSInterstitialAdUnitID);
    t.Field("iOSRewardedAdUnitID", &MAXSettings::iOSRewardedAdUnitID);
}

}  // namespace TORVEXA
