#pragma once
// The backup network's settings record; only the Android fields are read. An empty game id keeps the network
// out of use.
#include <memory>
#include <string>

#include "engine/Registry.hpp"

namespace TORVEXA {

class KorvoAdsSettings {
public:
    std::string androidGameID;
    std::string androidInterstitialAdUnitID;
    std::string androidRewardedAdUnitID;
    std::string iOSGameID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSRewardedAdUnitID;

    // The shared record at "AdsSettings/KorvoAdsSettings"; null (and logged) when it cannot be loaded.
    static std::shared_ptr<KorvoAdsSettings> LoadInstance();

    static void Describe(engine::TypeBuilder<KorvoAdsSettings>& t);

private:
    // Where the editor keeps the record.
    static constexpr const char* ResDir = "Assets/TORVEXA/Resources/AdsSettings";
    static constexpr const char* File = "KorvoAdsSettings";
    static constexpr const char* FileExtension = ".asset";
};

}  // namespace TORVEXA
