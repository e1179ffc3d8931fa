/*
 * Loads the backup network's record and registers its game ids and ad units by name, for both
 * platforms.
 */
#include "services/AdsManager/Settings/KorvoAdsSettings.hpp"

#include "engine/Resources.hpp"

namespace TORVEXA {

std::shared_ptr<KorvoAdsSettings> KorvoAdsSettings::LoadInstance() {
    return engine::Resources::Load<KorvoAdsSettings>(std::string("AdsSettings/") + File);
}

// The names equal the members' names, so renaming a member means changing its string here and in
// the authored record as well.
void KorvoAdsSettings::Describe(engine::TypeBuilder<KorvoAdsSettings>& t) {
    t.Field("androidGameID", &KorvoAdsSettings::androidGameID);
    t.Field("androidInterstitialAdUnitID", &KorvoAdsSettings::androidInterstitialAdUnitID);
    t.Field("androidRewardedAdUnitID", &KorvoAdsSettings::androidRewardedAdUnitID);
    t.Field("iOSGameID", &KorvoAdsSettings::iOSGameID);
    t.Field("iOSInterstitialAdUnitID", &KorvoAdsSettings::iOSInterstitialAdUnitID);
    t.Field("iOSRewardedAdUnitID", &KorvoAdsSettings::iOSRewardedAdUnitID);
}

}  // namespace TORVEXA
