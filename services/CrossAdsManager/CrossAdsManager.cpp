/*
 * Keeps a list of promoted games, caches their videos on disk and shows one at random in a panel.
 * A list text passed to InitCrossAds waits in a queue until Update drains it; ProcessList then
 * checks it and starts a download for each video that is needed. A record is stored only after its
 * video has been written, and ShowCrossAds picks among stored records whose file exists. The
 * choice is kept in input, from which Reveal takes the name and LoadLinkGame the link. Start must
 * have built the panel before anything can be shown.
 */
#include "services/CrossAdsManager/CrossAdsManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "engine/Application.hpp"
#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/Files.hpp"
#include "engine/Http.hpp"
#include "engine/Image.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Template.hpp"
#include "engine/TweenManager.hpp"
#include "engine/TweenShortcuts.hpp"
#include "services/Utils/WholeNumber.hpp"

namespace TORVEXA {

namespace {

// Shared by the scaling and the fade in Reveal, so that both end together.
constexpr float kRevealDuration = 0.35f;

// Splits keeping empty pieces: "a;;b;" gives "a", "", "b", "".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    // Each pass adds a piece before it can return, so the result is never empty: an empty text
    // gives one empty piece. ProcessList relies on this when it reads fields[0].
    while (true) {
        size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return pieces;
        from = at + 1;
    }
}

// Whether `text` is UTF-8 as the JSON writer takes it: no overlong forms, surrogates or code points
// past U+10FFFF. The writer replaces what it cannot write, so any other record would be stored
// altered (another store link, another name) from what was downloaded and shown.
bool IsUtf8(std::string_view text) {
    // Indexed by the number of continuation bytes: the smallest code point that needs that length.
    // The bytes C0 80 decode to 0, which is below 0x80, and are refused as overlong.
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t more = 0;
        std::uint32_t code = lead;
        if (lead >= 0x80) {
            // The high bits of the lead byte give the length, and the mask keeps its payload. For
            // example, 0xE2 matches 0xE0 under 0xF0, so two bytes follow and code starts as 2. A
            // stray continuation byte such as 0x82 matches no case and is refused.
            if ((lead & 0xE0) == 0xC0)
                more = 1, code = lead & 0x1Fu;
            else if ((lead & 0xF0) == 0xE0)
                more = 2, code = lead & 0x0Fu;
            else if ((lead & 0xF8) == 0xF0)
                more = 3, code = lead & 0x07u;
            else
                return false;
            // The remaining size includes the lead byte, so it must exceed more. With 0xE2 and
            // only one byte after it, 2 <= 2 refuses the text before the loop could read past the
            // end.
            if (text.size() - i <= more) return false;
            for (size_t k = 1; k <= more; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80) return false;
                // Each continuation byte adds six bits. For E2 82 AC, code goes from 0x2 to 0x82
                // and then to 0x20AC.
                code = (code << 6) | (next & 0x3Fu);
            }
            if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        }
        i += more + 1;
    }
    return true;
}

}  // namespace

// ---- set-up ----

void CrossAdsManager::Start() {
    // A player already on the object is reused; one is added only when there is none.
    engine::VideoPlayer* player = GetComponent<engine::VideoPlayer>();
    if (!player) player = gameObject()->AddComponent<engine::VideoPlayer>();
    player->isLooping = true;
    // No audio source is assigned: the promotion plays silent.
    player->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
    player->targetTexture = engine::Resources::Load<engine::RenderTexture>("CrossAds/CrossAdsView");
    videoPlayer = player;

    auto canvasTemplate = engine::Resources::Load<engine::Template>("CrossAds/CrossAdsCanvas");
    auto panelTemplate = engine::Resources::Load<engine::Template>("CrossAds/CrossAds");
    if (!canvasTemplate || !panelTemplate) return;  // logged by the loader; the panel stays absent
    engine::SceneObject* canvasObject = canvasTemplate->Instantiate(*scene(), transform());
    if (!canvasObject) return;
    if (auto* canvas = canvasObject->GetComponent<engine::Canvas>())
        canvas->worldCamera = engine::Camera::main();
    engine::SceneObject* panelObject = panelTemplate->Instantiate(*scene(), canvasObject->transform());
    CrossAdsPrefab* prefab = panelObject ? panelObject->GetComponent<CrossAdsPrefab>() : nullptr;
    if (!prefab) {
        engine::Log::Error("CrossAds/CrossAds has no CrossAdsPrefab; the cross-promotion panel is off");
        if (panelObject) scene()->Destroy(panelObject);
        return;
    }
    // Set only once the whole panel exists. ShowCrossAds and HideCrossAds return early without it,
    // so a failed set-up leaves them without effect.
    crossAdsPrefab = prefab;
    engine::Log::Info("Init CrossAdsPrefab");

    viewFrame = prefab->viewFrame;
    textGameName = prefab->textGameName;
    objCrossAds = prefab->objCrossAds;
    if (engine::SceneObject* frame = viewFrame.Get()) {
        viewFrameCanvasGroup = frame->GetComponent<engine::CanvasGroup>();
        if (auto* image = frame->GetComponent<engine::Image>()) image->SetNativeSize();
        // Zero scale and zero alpha are the starting point from which Reveal animates to one.
        frame->transform()->SetLocalScale({0, 0, 0});
        if (auto* group = viewFrameCanvasGroup.Get()) group->alpha = 0;
    }
    HideCrossAds();
}

void CrossAdsManager::Update() {
    ExecuteOnMainThread.Drain();
}

// ---- the list ----

void CrossAdsManager::InitCrossAds(const std::string& item) {
    engine::Log::Info("Init Cross Ads");
    // The queued action holds a handle and its own copy of the text, so it does nothing if the
    // manager is gone by the time the queue is drained.
    engine::Ref<CrossAdsManager> self(this);
    ExecuteOnMainThread.Push([self, item] {
        if (CrossAdsManager* manager = self.Get()) manager->ProcessList(item);
    });
}

// Works in two passes: the first checks every record, the second compares the accepted list with
// what is stored. A record reads id-video-link-name, and ';' separates records. A trailing ';'
// yields an empty last record, which has too few fields and so refuses the list.
void CrossAdsManager::ProcessList(const std::string& item) {
    if (item.empty()) return;
    // A malformed record spoils the whole list: nothing of it is stored or downloaded.
    std::vector<CrossAdsInfo> records;
    std::set<int> ids;
    const std::vector<std::string> pieces = Split(item, ';');
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<std::string> fields = Split(pieces[i], '-');
        std::string problem;
        std::optional<int> id = ParseWholeNumber(fields[0]);
        // The order of these tests matters: the field count guards the later indexing, the id is
        // read only once it is known to exist, and only a record that passed the rest enters its
        // id in the set.
        if (fields.size() < 4)
            problem = "fewer than four fields";
        else if (!id)
            problem = "the id is not a whole number";
        else if (!IsUtf8(pieces[i]))
            problem = "it is not UTF-8 text";
        else if (!ids.insert(*id).second)
            // Two records would share one cached video file.
            problem = fmt::format("the id {} is used twice", *id);
        if (!problem.empty()) {
            engine::Log::Error(
                fmt::format("Cross Ads list refused at record {} ({}); nothing is stored", i, problem));
            return;
        }
        CrossAdsInfo record(*id, fields[1], fields[2], fields[3]);
        listCrossAdsInfo.push_back(record);
        records.push_back(std::move(record));
    }

    // Replaced before any download starts, because DownloadVideo consults it on completion. A
    // download begun for an earlier list is thus judged by the newest one.
    current_ = records;
    // Read before the new total overwrites it. With 5 games before and 3 now, the loop below
    // visits indexes 3 and 4, and a game that only moved to a lower index keeps its video because
    // its id is still in ids.
    const int previousTotal = CrossAdsTotal();
    engine::Prefs::SetInt(CROSS_ADS_TOTAL, static_cast<int>(records.size()));

    // Videos of games that left the list would otherwise stay in the data folder for good. Those
    // stored at indexes past the new count are never read again; the others go when a completed
    // download replaces their record.
    for (int index = static_cast<int>(records.size()); index < previousTotal; ++index) {
        std::optional<CrossAdsInfo> old = LoadCrossAdsInfo(index);
        if (old && !ids.contains(old->id)) engine::Files::Delete(GetCachePath(*old));
    }

    for (size_t index = 0; index < records.size(); ++index) {
        const CrossAdsInfo& record = records[index];
        std::optional<CrossAdsInfo> stored = LoadCrossAdsInfo(static_cast<int>(index));
        const std::string path = GetCachePath(record);
        // A download is needed when the index has no readable record, holds another game, or the
        // video file is missing. Only the id is compared, not the other fields.
        const bool needed = !stored || stored->id != record.id || !engine::Files::Exists(path);
        if (!needed) continue;
        engine::Files::Delete(path);
        StartCoroutine(DownloadVideo(record, static_cast<int>(index)));
    }
}

// The record is taken by value because the coroutine continues after ProcessList has returned and
// its local list is gone. Each early exit leaves the stored record at this index as it was.
engine::Routine CrossAdsManager::DownloadVideo(CrossAdsInfo crossAdsInfo, int index) {
    if (crossAdsInfo.videoUrl.empty()) co_return;
    // Only http and https are fetched, redirects included, and the body is capped.
    engine::HttpDownload download = engine::Http::Get(crossAdsInfo.videoUrl);
    engine::Log::Info("Downloading..." + crossAdsInfo.videoUrl);
    engine::HttpRequestPtr request = co_await download;
    if (!request) co_return;
    if (request->result() != engine::HttpResult::Success) {
        engine::Log::Info("Download Error: " + request->error());
        co_return;
    }
    std::vector<std::uint8_t> bytes = request->TakeData();
    if (bytes.empty()) {
        // A server that answers nothing has given no video: the old state stays.
        engine::Log::Info("Download Error: the response body is empty");
        co_return;
    }
    const std::string path = GetCachePath(crossAdsInfo);
    // Written beside and renamed over: a crash never leaves half a video under the cache name.
    if (!engine::Files::WriteAllBytes(path, bytes)) {
        engine::Log::Info("Download Error: the video could not be written to " + path);
        co_return;
    }
    // Read before the save below overwrites this index; afterwards the old id would be lost and
    // its video could not be found.
    std::optional<CrossAdsInfo> replaced = LoadCrossAdsInfo(index);
    SaveCrossAdsInfo(crossAdsInfo, index);
    if (replaced && replaced->id != crossAdsInfo.id) {
        const bool stillListed = std::any_of(current_.begin(), current_.end(),
                                             [&](const CrossAdsInfo& r) { return r.id == replaced->id; });
        // A replaced game may still be listed at another index, and its file is named by id alone.
        // If game 4 moves from index 0 to 1 and game 7 takes its place, cache4.mp4 must stay.
        if (!stillListed) engine::Files::Delete(GetCachePath(*replaced));
    }
    engine::Log::Info("Completed Download!");
}

// ---- stored records ----

int CrossAdsManager::CrossAdsTotal() const {
    return engine::Prefs::GetInt(CROSS_ADS_TOTAL, 0);
}

// A missing record and an unreadable one both come back as nullopt, but only the unreadable one is
// logged. Callers treat either as no record.
std::optional<CrossAdsInfo> CrossAdsManager::LoadCrossAdsInfo(int index) const {
    const std::string text = engine::Prefs::GetString(CROSS_ADS_INFO + std::to_string(index), "");
    if (text.empty()) return std::nullopt;
    std::optional<CrossAdsInfo> info = engine::JsonUtility::FromJson<CrossAdsInfo>(text);
    if (!info) engine::Log::Error("Can't load Cross Ads Info");
    return info;
}

void CrossAdsManager::SaveCrossAdsInfo(const CrossAdsInfo& crossAdsInfo, int index) {
    engine::Prefs::SetString(CROSS_ADS_INFO + std::to_string(index),
                             engine::JsonUtility::ToJson(crossAdsInfo));
    engine::Prefs::Save();
}

std::string CrossAdsManager::VideoCachePath() const {
    // The {0} is returned as it stands; GetCachePath builds the real name by itself.
    return engine::Application::persistentDataPath + "/cache{0}.mp4";
}

// The path depends on the id alone: id 12 gives cache12.mp4 in the data folder. This is why ids
// must be unique within a list.
std::string CrossAdsManager::GetCachePath(const CrossAdsInfo& adsInfo) const {
    // The name comes only from the parsed whole number, never from downloaded text.
    return fmt::format("{}/cache{}.mp4", engine::Application::persistentDataPath, adsInfo.id);
}

// Starts no download: it picks a random entry of the list in memory and makes it the current
// choice, which LoadLinkGame then uses. With an empty list the earlier choice is returned, and an
// id of 0 counts as none.
std::optional<CrossAdsInfo> CrossAdsManager::DownloadCrossAdsInfo() {
    if (!listCrossAdsInfo.empty())
        input = listCrossAdsInfo[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(listCrossAdsInfo.size())))];
    if (input && input->id != 0) return input;
    return std::nullopt;
}

// ---- the panel ----

void CrossAdsManager::ShowCrossAds(engine::Transform* containter, float delay) {
    if (!containter) return;
    containter->SetAsLastSibling();
    CrossAdsPrefab* prefab = crossAdsPrefab.Get();
    engine::SceneObject* frame = viewFrame.Get();
    if (!prefab || !frame) return;

    engine::Ref<CrossAdsManager> self(this);
    // Set anew on every show. The game is looked up at the click, so the link opened is that of
    // the choice current at that moment.
    prefab->OnClickCross = [self] {
        if (CrossAdsManager* manager = self.Get()) manager->LoadLinkGame();
    };
    engine::Transform* panelTransform = prefab->transform();
    panelTransform->SetParent(containter, true);
    panelTransform->SetLocalPosition({0, 0, 0});
    panelTransform->SetLocalRotation(engine::Quaternion::identity());
    // An earlier show has left the frame at full size and alpha, so both are reset or Reveal would
    // have nothing to animate.
    frame->transform()->SetLocalScale({0, 0, 0});
    if (auto* group = viewFrameCanvasGroup.Get()) group->alpha = 0;
    frame->transform()->SetLocalPosition({0, 0, 0});
    prefab->gameObject()->SetActive(true);

    std::vector<CrossAdsInfo> candidates;
    const int total = CrossAdsTotal();
    for (int index = 0; index < total; ++index) {
        std::optional<CrossAdsInfo> info = LoadCrossAdsInfo(index);
        // A game whose video is still being downloaded or has been removed is passed over.
        if (info && engine::Files::Exists(GetCachePath(*info))) candidates.push_back(std::move(*info));
    }
    if (candidates.empty()) return;  // the panel stays on with an invisible frame

    input = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const std::string path = GetCachePath(*input);
    if (!engine::Files::Exists(path)) return;
    if (auto* player = videoPlayer.Get()) player->url = path;

    // Not cancelled by a hide during the delay.
    engine::Tweens::DelayedCall(
        delay,
        [self] {
            // The handle is resolved when the delay ends, so a manager destroyed in the meantime
            // is not touched.
            if (CrossAdsManager* manager = self.Get()) manager->Reveal();
        },
        false);
}

// Each part is looked up on its own, so one that is gone does not keep the others from appearing.
// The name is read from input now, not when the delay began.
void CrossAdsManager::Reveal() {
    if (engine::SceneObject* part = objCrossAds.Get()) {
        part->SetActive(true);
        part->transform()->SetLocalScale({1, 1, 1});
    }
    if (engine::SceneObject* frame = viewFrame.Get()) {
        // HideCrossAds switches the frame off, so it has to be switched on again here.
        frame->SetActive(true);
        engine::Tween scale = engine::DOScale(frame->transform(), 1.0f, kRevealDuration);
        if (CrossAdsPrefab* prefab = crossAdsPrefab.Get()) scale.SetEase(prefab->curveIn);
    }
    if (auto* group = viewFrameCanvasGroup.Get())
        engine::DOFade(group, 1.0f, kRevealDuration).SetEase(engine::Ease::InQuad);
    if (auto* player = videoPlayer.Get()) player->Play();
    if (auto* text = textGameName.Get()) text->text = input ? input->gameName : std::string();
}

// Leaves input as it is, so the last choice is still known after the panel has been hidden.
void CrossAdsManager::HideCrossAds() {
    CrossAdsPrefab* prefab = crossAdsPrefab.Get();
    if (!prefab) return;
    prefab->gameObject()->SetActive(false);
    if (auto* frame = viewFrame.Get()) frame->SetActive(false);
    if (auto* part = objCrossAds.Get()) part->SetActive(false);
}

void CrossAdsManager::LoadLinkGame() {
    // Nothing has been shown yet: there is no game to open.
    if (!input) return;
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) {
        // The message takes the place of the game's name until the next Reveal writes a name
        // again.
        if (auto* text = textGameName.Get()) text->text = "Connect Internet!";
        return;
    }
    // The link comes from remote data: only web and store links are opened.
    if (!engine::Application::IsOpenableLink(input->gameUrl)) {
        engine::Log::Warning("Cross Ads: refused to open a link that is not http, https or a store link");
        return;
    }
    engine::Application::OpenURL(input->gameUrl);
}

}  // namespace TORVEXA
