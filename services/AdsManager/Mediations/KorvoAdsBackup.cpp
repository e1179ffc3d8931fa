#include "services/AdsManager/Mediations/KorvoAdsBackup.hpp"

#include "engine/Log.hpp"

namespace TORVEXA {

namespace {
void Trace(const char* operation) {
    engine::Log::Debug("KorvoAdsBackup placeholder: {}", operation);
}
}  // namespace

void KorvoAdsBackup::LoadAdsSettings() {
    Trace("LoadAdsSettings");
    korvoAdsSettings = KorvoAdsSettings::LoadInstance();
    if (!korvoAdsSettings) return;
    korvoAdsGameId = korvoAdsSettings->androidGameID;
    korvoAdsInterstitialAdUnitId = korvoAdsSettings->androidInterstitialAdUnitID;
    korvoAdsRewardedAdUnitId = korvoAdsSettings->androidRewardedAdUnitID;
}

void KorvoAdsBackup::Initialize() {
    Trace("Initialize");
}

void KorvoAdsBackup::InititializeAllAds() {
    Trace("InititializeAllAds");
}

bool KorvoAdsBackup::IsInterstitialAdReady() {
    Trace("IsInterstitialAdReady");
    return !korvoAdsGameId.empty() && isInterstitialAdLoaded;
}

bool KorvoAdsBackup::IsRewardedAdReady() {
    Trace("IsRewardedAdReady");
    return !korvoAdsGameId.empty() && isRewardedAdLoaded;
}

void KorvoAdsBackup::ShowInterstitialAd() {
    Trace("ShowInterstitialAd");
}

void KorvoAdsBackup::ShowRewardedAd(std::function<void()> /*OnCompleted*/) {
    Trace("ShowRewardedAd");
}

}  // namespace TORVEXA
