#pragma once
// The first mediation network's settings record, authored as "AdsSettings/MAXSettings". Only the
// Android fields are read at run time. The SDK key and the start-up interstitial unit live here,
// in the authored record, rather than in code; neither is ever written to the log.
#include <memory>
#include <string>

#include "engine/Registry.hpp"

namespace TORVEXA {

class MAXSettings {
public:
    MAXSettings();

    std::string version;
    std::string maxSdkKey;
    std::string androidBannerAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidRewardedAdUnitID;
    // The second interstitial unit, which serves only the start-up interstitial.
    std::string androidFirstInterstitialAdUnitID;
    std::string iOSBannerAdUnitID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSRewardedAdUnitID;

    // The shared record at "AdsSettings/MAXSettings"; null (and logged) when it cannot be loaded.
    static std::shared_ptr<MAXSettings> LoadInstance();

    static void Describe(engine::TypeBuilder<MAXSettings>& t);

private:
    // Where the editor keeps the record.
    static constexpr const char* ResDir = "Assets/TORVEXA/Resources/AdsSettings";
    static constexpr const char* File = "MAXSettings";
    static constexpr const char* FileExtension = ".asset";
};

}  // namespace TORVEXA
