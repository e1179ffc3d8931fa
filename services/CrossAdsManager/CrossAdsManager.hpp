#pragma once
// The cross-promotion: a short looping video of another game, with its name, in one panel that
// the screens place in containers of their own; a tap opens that game's store link when the
// device is online. The list of promoted games arrives from remote configuration; each game's
// video is downloaded into the data folder and its record stored, so that the panel shows the
// videos of earlier runs from the start of a run, before any fetch and without one.
//
// Threads: the list processing is queued on ExecuteOnMainThread; everything else runs on the
// main thread (downloads are routines awaiting the engine's HTTP request, the reveal a delayed
// call on scaled game time).
#include <optional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"
#include "engine/VideoPlayer.hpp"
#include "services/CrossAdsManager/CrossAdsInfo.hpp"
#include "services/CrossAdsManager/CrossAdsPrefab.hpp"
#include "services/Utils/Singleton.hpp"

namespace TORVEXA {

class CrossAdsManager final : public Singleton<CrossAdsManager> {
public:
    static constexpr const char* CROSS_ADS_INFO = "CROSS_ADS_INFO";
    static constexpr const char* CROSS_ADS_TOTAL = "CROSS_ADS_TOTAL";

    engine::MainThreadQueue ExecuteOnMainThread;

    // The value of "ad_inhouse": records separated by ';', fields by '-' (id, video address, store
    // link, game name). Processed in the next per-frame pass.
    void InitCrossAds(const std::string& item);
    // Shows a random downloaded game in `containter` after `delay` seconds.
    void ShowCrossAds(engine::Transform* containter, float delay);
    void HideCrossAds();
    // The panel's tap: the shown game's store link, or the offline notice.
    void LoadLinkGame();

    int CrossAdsTotal() const;
    std::optional<CrossAdsInfo> LoadCrossAdsInfo(int index) const;
    void SaveCrossAdsInfo(const CrossAdsInfo& crossAdsInfo, int index);
    // <data folder>/cache<id>.mp4
    std::string GetCachePath(const CrossAdsInfo& adsInfo) const;
    std::string VideoCachePath() const;
    // A random parsed record, when its id is not 0.
    std::optional<CrossAdsInfo> DownloadCrossAdsInfo();

    // For tests and tools: what the panel holds.
    CrossAdsPrefab* panel() const { return crossAdsPrefab.Get(); }
    engine::VideoPlayer* player() const { return videoPlayer.Get(); }
    const std::optional<CrossAdsInfo>& shown() const { return input; }
    const std::vector<CrossAdsInfo>& parsed() const { return listCrossAdsInfo; }

    void Start() override;
    void Update() override;

private:
    void ProcessList(const std::string& item);
    engine::Routine DownloadVideo(CrossAdsInfo crossAdsInfo, int index);
    void Reveal();

    engine::Ref<CrossAdsPrefab> crossAdsPrefab;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::SceneObject> viewFrame;
    engine::Ref<engine::SceneObject> objCrossAds;
    engine::Ref<engine::CanvasGroup> viewFrameCanvasGroup;
    engine::Ref<engine::Text> textGameName;
    std::optional<CrossAdsInfo> input;
    std::vector<CrossAdsInfo> listCrossAdsInfo;
    // The last list processed whole: the games whose videos are kept.
    std::vector<CrossAdsInfo> current_;
};

}  // namespace TORVEXA
