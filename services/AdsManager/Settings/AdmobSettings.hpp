#pragma once
// The collapsible-banner network's settings record; only the Android units and the test device id are read.
// An empty unit turns its kind off.
#include <memory>
#include <string>

#include "engine/Registry.hpp"

namespace TORVEXA {

class AdmobSettings {
public:
    std::string androidAppOpenAdUnitID;
    std::string androidBannerAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidRewardedAdUnitID;
    std::string iOSAppOpenAdUnitID;
    std::string iOSBannerAdUnitID;
    std::string iOSnterstitialAdUnitID;
    std::string iOSRewardedAdUnitID;
    std::string testDeviceId;

    // The shared record at "AdsSettings/AdmobSettings"; null (and logged) when it cannot be loaded.
    static std::shared_ptr<AdmobSettings> LoadInstance();

    static void Describe(engine::TypeBuilder<AdmobSettings>& t);

private:
    // Where the editor keeps the record.
    static constexpr const char* ResDir = "Assets/TORVEXA/Resources/AdsSettings";
    static constexpr const char* File = "AdmobSettings";
    static constexpr const char* FileExtension = ".asset";
};

}  // namespace TORVEXA
