#pragma once
// The fuzz targets' bodies, shared by the libFuzzer programs (fuzz_*.cpp, built with clang by
// scripts/fuzz.sh) and by the ordinary test that replays every saved input (FuzzRegressionTest.cpp).
// Each takes any bytes and must neither crash, hang nor trip a sanitizer; what it checks beyond
// that is said at each one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Clock.hpp"
#include "engine/Log.hpp"
#include "engine/PointerScript.hpp"
#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Template.hpp"
#include "game/UIController/Popup/DailyPopup/DayStamp.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"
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

}  // namespace fuzz
