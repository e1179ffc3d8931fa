#include "services/AdsManager/Mediations/AdmobMediation.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"

namespace TORVEXA {

namespace {
void Trace(const std::string& operation) {
    engine::Log::Debug("AdmobMediation placeholder: {}", operation);
}
}  // namespace

void AdmobMediation::LoadAdsSettings() {
    Trace("LoadAdsSettings");
    admobSettings = AdmobSettings::LoadInstance();
}

void AdmobMediation::Initialize() {
    Trace("Initialize");
}

void AdmobMediation::InititializeAllAds() {
    Trace("InititializeAllAds");
}

bool AdmobMediation::IsInterstitialAdReady() {
    Trace("IsInterstitialAdReady");
    return false;
}

bool AdmobMediation::IsRewardedAdReady() {
    Trace("IsRewardedAdReady");
    return false;
}

void AdmobMediation::ShowInterstitialAd() {
    Trace("ShowInterstitialAd");
}

void AdmobMediation::ShowRewardedAd(std::function<void()> /*OnCompleted*/) {
    Trace("ShowRewardedAd");
}

void AdmobMediation::CreateBannerView() {
    Trace("CreateBannerView");
}

void AdmobMediation::ShowBannerAd() {
    Trace("ShowBannerAd");
}

void AdmobMediation::HideBannerAd() {
    Trace("HideBannerAd");
}

void AdmobMediation::StopCoroutineRefreshBannerAd() {
    Trace("StopCoroutineRefreshBannerAd");
}

void AdmobMediation::ShowAppOpenAd(bool ignoreAdDuration) {
    Trace(std::string("ShowAppOpenAd(") + (ignoreAdDuration ? "true" : "false") + ")");
}

void AdmobMediation::SetBannerRefreshTime(float time) {
    if (!(time > 0)) {
        engine::Log::Warning(
            fmt::format("AdmobMediation: banner refresh time {} refused, {} kept", time, bannerRefreshTime));
        return;
    }
    bannerRefreshTime = time;
}

void AdmobMediation::ShowAdInspector() {
    Trace("ShowAdInspector");
}

}  // namespace TORVEXA
