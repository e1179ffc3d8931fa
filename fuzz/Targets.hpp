#pragma once
// The fuzz targets' bodies, shared by the libFuzzer programs (fuzz_*.cpp, built with clang by
// scripts/fuzz.sh) and by the ordinary test that replays every saved input (FuzzRegressionTest.cpp).
// Each takes any bytes and must neither crash, hang nor trip a sanitizer; what it checks beyond
// that is said at each one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.hpp"
#include "engine/Clock.hpp"
#include "engine/Files.hpp"
#include "engine/Http.hpp"
#include "engine/Log.hpp"
#include "engine/PointerScript.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Template.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/UIController/Popup/DailyPopup/DayStamp.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/Utils/WholeNumber.hpp"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken promise is a crash the fuzzer can see.
inline void Require(bool ok) {
    if (!ok) std::abort();
}

// Once per process: the game's types, the repository's content for asset names, logs dropped.
inline void Setup() {
    static const bool done = [] {
        game::RegisterGameTypes(engine::Registry::Instance());
        if (const char* root = std::getenv("RIDDLES_CONTENT")) engine::Resources::SetRoot(root);
        engine::Log::AddSink([](const engine::LogEntry&) {}, engine::LogLevel::Error);
        return true;
    }();
    (void)done;
}

// A level template (or, with a leading '#', a scene file): compiled with the game's types.
inline void TemplateLoader(const uint8_t* data, size_t size) {
    Setup();
    std::string text = Text(data, size);
    if (!text.empty() && text[0] == '#')
        engine::Template::ParseScene(text.substr(1), "Scenes/Fuzz.json");
    else
        engine::Template::Parse(text, "Levels/Fuzz.json");
    engine::Resources::ClearCache();
}

// A pointer script: parsed, and each parsed gesture has finite numbers.
inline void PointerScriptParser(const uint8_t* data, size_t size) {
    std::string error;
    auto script = engine::PointerScript::Parse(Text(data, size), error);
    if (!script) return;
    for (const auto& g : script->gestures()) {
        Require(g.at >= 0 && g.at == g.at && g.duration >= 0);
        if (g.from.pixels)
            Require(g.from.pixels->x == g.from.pixels->x && g.from.pixels->x - g.from.pixels->x == 0);
    }
}

// A stored room list, as a saved game (or someone editing it) could hold it.
inline void RoomListDecoder(const uint8_t* data, size_t size) {
    Setup();
    static const bool memory = [] {
        engine::Prefs::UseMemory();
        return true;
    }();
    (void)memory;
    engine::Prefs::SetString(game::LocalStorage::ListRoomUnlockKey, Text(data, size));
    auto list = game::LocalStorage::GetListRoomUnlocks();
    // What decodes encodes back to a list that decodes the same.
    game::LocalStorage::SetListRoomUnlocks(list);
    Require(game::LocalStorage::GetListRoomUnlocks() == list);
}

// Date texts: the round-trip and general forms, and the daily stamp. What parses formats back to
// text that parses to the same instant.
inline void DateTexts(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
    if (auto t = engine::ParseRoundTrip(text)) {
        auto again = engine::ParseRoundTrip(engine::FormatRoundTrip(*t));
        Require(again && again->ticks == t->ticks);
    }
    if (auto t = engine::ParseGeneral(text))
        Require(engine::ParseGeneral(engine::FormatGeneral(*t)).has_value());
    (void)game::DayStamp::Parse(text);
}

// A remote whole number: what parses prints back as the same number.
inline void RemoteConfigValues(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
    if (auto v = TORVEXA::ParseWholeNumber(text)) {
        auto again = TORVEXA::ParseWholeNumber(std::to_string(*v));
        Require(again && *again == *v);
    }
}

namespace detail {

// A video address's answer, picked by its last character: a short video made from the address, a
// server error, no connection, an empty body, or a body past the transfer cap.
constexpr std::size_t kVideoCap = 64;
inline std::string VideoOf(const std::string& url) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : url) h = (h ^ c) * 1099511628211ull;
    return "video " + std::to_string(h);
}
inline engine::HttpResponse Answer(const std::string& url) {
    using engine::HttpResult;
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    switch (url.empty() ? 0 : static_cast<unsigned char>(url.back()) % 5) {
        case 0:
            return {HttpResult::Success, 200, {}, bytes(VideoOf(url))};
        case 1:
            return {HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", {}};
        case 2:
            return {HttpResult::ConnectionError, 0, "Cannot connect to destination host", {}};
        case 3:
            return {HttpResult::Success, 200, {}, {}};
        default:
            return {HttpResult::Success, 200, {}, bytes(std::string(kVideoCap + 1, 'x'))};
    }
}

// What one run of the promotion must leave behind: every file of the data folder is the whole
// video of a game stored under an index the stored count covers, every stored game reads back, a
// game on show has its video on disk, and nothing but web and store links was opened.
inline void CheckPromotion(const TORVEXA::CrossAdsManager& manager, const std::string& folder) {
    const int total = engine::Prefs::GetInt(TORVEXA::CrossAdsManager::CROSS_ADS_TOTAL, 0);
    Require(total >= 0);
    std::vector<TORVEXA::CrossAdsInfo> stored;
    for (int index = 0; index < total; ++index) {
        const bool kept =
            engine::Prefs::HasKey(TORVEXA::CrossAdsManager::CROSS_ADS_INFO + std::to_string(index));
        std::optional<TORVEXA::CrossAdsInfo> info = manager.LoadCrossAdsInfo(index);
        Require(kept == info.has_value());
        if (info) stored.push_back(std::move(*info));
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        auto bytes = engine::Files::ReadAllBytes(entry.path().string());
        Require(bytes.has_value());
        const std::string content(bytes->begin(), bytes->end());
        bool owned = false;
        for (const auto& game : stored)
            owned = owned ||
                    (name == "cache" + std::to_string(game.id) + ".mp4" && content == VideoOf(game.videoUrl));
        Require(owned);
    }
    if (manager.shown() && manager.player() && !manager.player()->url.empty())
        Require(engine::Files::Exists(manager.player()->url));
    for (const std::string& url : engine::Application::OpenedURLs())
        Require(engine::Application::IsOpenableLink(url));
}

}  // namespace detail

// The cross-promotion list as remote configuration hands it over, in two runs of the game on one
// saved game and data folder: the input's first line is the first run's list, the rest the next
// run's. Each run is a new manager over what the last one stored, its videos answered by the
// scripted transport (detail::Answer); the panel is shown and tapped, and detail::CheckPromotion
// must hold after each run. One world serves every input (building one loads the content anew);
// what an input could leave in it is put back first: the store, the random state, the opened
// links, the transport and the captured log.
inline void CrossPromotionList(const uint8_t* data, size_t size) {
    Setup();
    static engine::testing::TestWorld* const world = new engine::testing::TestWorld();
    const std::string text = Text(data, size);
    const size_t cut = text.find('\n');
    const std::string lists[2] = {text.substr(0, cut), cut == std::string::npos ? "" : text.substr(cut + 1)};
    engine::Prefs::UseMemory();
    engine::Random::InitState(0);
    engine::Application::Reset();
    world->log().Clear();
    auto& http = world->engine().Get<engine::HttpSystem>();
    http.options.maxBytes = detail::kVideoCap;
    http.UseScripted().Respond(detail::Answer);
    engine::testing::TempFolder folder;
    engine::Application::persistentDataPath = folder.path();
    for (const std::string& list : lists) {
        engine::SceneObject* object = world->InstantiateJson(
            R"({"name": "CrossAdsManager", "components": [{"type": "CrossAdsManager"}]})");
        auto* manager = object ? object->GetComponent<TORVEXA::CrossAdsManager>() : nullptr;
        Require(manager != nullptr);
        world->Step();
        manager->InitCrossAds(list);
        world->Step(3);
        Require(http.inFlight() == 0);
        engine::SceneObject* container = world->Create("Container");
        manager->ShowCrossAds(container->transform(), 0.0f);
        world->Step(2);
        manager->LoadLinkGame();
        detail::CheckPromotion(*manager, folder.path());
        world->scene().Destroy(container);
        world->scene().Destroy(object);
        world->Step();
    }
}

}  // namespace fuzz
