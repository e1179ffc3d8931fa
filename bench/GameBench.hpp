#pragma once
// What the game benchmarks share: the level files present in the content, and a test world with
// the shipped scene started the way a later launch starts it, past the loading screen.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace gamebench {

inline std::vector<int> LevelFilesPresent(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<int> found;
    const std::regex name(R"(Level_([0-9]+)\.json)");
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(root) / "Levels", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back(std::stoi(m[1].str()));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The repository's content unless RIDDLES_CONTENT names another, as for the test programs.
inline std::string ContentRoot() {
    engine::testing::DefaultContentToRepository();
    return engine::Resources::Root();
}

// Null (and said on stderr) when the scene does not load.
inline std::unique_ptr<engine::testing::TestWorld> StartPastLoading(const std::string& root) {
    engine::Log::SetConsoleFallback(false);
    auto w = std::make_unique<engine::testing::TestWorld>(60.0f);
    w->UseContent(root);
    game::RegisterGameTypes(engine::Registry::Instance());
    game::LocalStorage::SetFirstOpen(false);
    if (!w->scene().Load("Scenes/Game")) {
        std::fprintf(stderr, "no game scene in %s (set RIDDLES_CONTENT)\n", root.c_str());
        return nullptr;
    }
    w->StepSeconds(7.05);  // past the loading screen
    return w;
}

}  // namespace gamebench
