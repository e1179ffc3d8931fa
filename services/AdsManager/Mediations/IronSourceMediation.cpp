#include "services/AdsManager/Mediations/IronSourceMediation.hpp"

#include "engine/Log.hpp"

namespace TORVEXA {

namespace {
void Trace(const char* operation) {
    engine::Log::Debug("IronSourceMediation placeholder: {}", operation);
}
}  // namespace

void IronSourceMediation::EnableTestSuite() {
    Trace("EnableTestSuite");
}

void IronSourceMediation::LoadAdsSettings() {
    Trace("LoadAdsSettings");
    ironSourceSettings = IronSourceSettings::LoadInstance();
    if (ironSourceSettings) appKey = ironSourceSettings->androidAppKey;
}

void IronSourceMediation::Initialize() {
    Trace("Initialize");
}

void IronSourceMediation::InititializeAllAds() {
    Trace("InititializeAllAds");
}

bool IronSourceMediation::IsInterstitialAdReady() {
    Trace("IsInterstitialAdReady");
    return false;
}

void IronSourceMediation::ShowInterstitialAd() {
    Trace("ShowInterstitialAd");
}

void IronSourceMediation::LoadInterstitialAd() {
    Trace("LoadInterstitialAd");
}

bool IronSourceMediation::IsRewardedAdReady() {
    Trace("IsRewardedAdReady");
    return false;
}

void IronSourceMediation::ShowRewardedAd(std::function<void()> /*OnCompleted*/) {
    Trace("ShowRewardedAd");
}

void IronSourceMediation::LoadRewardedAd() {
    Trace("LoadRewardedAd");
}

void IronSourceMediation::ShowTestSuite() {
    Trace("ShowTestSuite");
}

}  // namespace TORVEXA
