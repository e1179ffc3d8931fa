// The level set as a whole: every level has its caption, the riddles grow longer, and every
// piece a riddle can be built from is met in many levels, not once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Hint/Hint.hpp"
#include "game/LevelPlay/InteractAction.hpp"
#include "game/LevelPlay/InteractableObj.hpp"
#include "game/LevelPlay/LevelHelperTypes.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

using nlohmann::json;

// A kind used by fewer levels than this is one a player hardly meets.
constexpr size_t kManyLevels = 3;

struct LevelFile {
    int number;
    json root;
};

std::vector<LevelFile> LevelFiles() {
    namespace fs = std::filesystem;
    const std::regex name(R"(Level_(\d+)\.json)");
    std::vector<LevelFile> levels;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(engine::Resources::Root()) / "Levels")) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        levels.push_back({std::stoi(m[1].str()), json::parse(ReadText(e.path().string()))});
    }
    return levels;
}

// Every component of the level's own nodes (the shared templates it places are not followed:
// they are common to all levels).
void ForEachComponent(const json& node, const std::function<void(const json&)>& visit) {
    for (const json& c : node.value("components", json::array())) visit(c);
    for (const json& child : node.value("children", json::array())) ForEachComponent(child, visit);
}

size_t HintSteps(const json& root) {
    for (const json& c : root.value("components", json::array()))
        if (c.value("type", "") == "Level") return c.value("hints", json::array()).size();
    return 0;
}

// The registered component types deriving from `base` (the base itself excluded).
std::set<std::string> KindsOf(const engine::Registry& registry, const engine::TypeInfo& base) {
    std::set<std::string> kinds;
    for (const engine::TypeInfo* t : registry.Types())
        if (t != &base && t->isComponent() && t->IsA(base)) kinds.insert(t->name());
    return kinds;
}

// The level helpers: what the helper registration adds to the engine's types, less the two that
// are no riddle piece (the shared character's marker, and the alternative orders the tests read).
std::set<std::string> LevelHelpers() {
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    std::set<std::string> before;
    for (const engine::TypeInfo* t : registry.Types()) before.insert(t->name());
    RegisterLevelHelperTypes(registry);
    std::set<std::string> helpers;
    for (const engine::TypeInfo* t : registry.Types())
        if (t->isComponent() && !before.count(t->name())) helpers.insert(t->name());
    helpers.erase("Character");
    helpers.erase("AlternativeOrder");
    return helpers;
}

TEST(LevelVarietyTest, EveryKindOfPieceIsUsedByManyLevels) {
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterLevelPlayTypes(registry);
    RegisterHintTypes(registry);
    const engine::TypeInfo& interactable = Must(registry.Find<InteractableObj>());
    const engine::TypeInfo& hint = Must(registry.Find<Hint>());

    // kind -> the levels using it; every kind the game offers starts with none.
    std::map<std::string, std::set<int>> users;
    std::set<std::string> offered;
    for (const std::set<std::string>& group :
         {KindsOf(registry, interactable), KindsOf(registry, hint), LevelHelpers()})
        offered.insert(group.begin(), group.end());
    auto actionName = [](int type) { return "action type " + std::to_string(type); };
    for (int a = 0; a <= static_cast<int>(InteractAction::ActionType::ControlRigidbody); ++a)
        offered.insert(actionName(a));
    ASSERT_GE(offered.size(), 20u) << "the kinds the game offers were not found";

    const std::vector<LevelFile> levels = LevelFiles();
    for (const LevelFile& level : levels) {
        ForEachComponent(level.root, [&](const json& c) {
            const std::string type = c.value("type", "");
            users[type].insert(level.number);
            const engine::TypeInfo* t = registry.Find(type);
            if (!t || !t->IsA(interactable)) return;
            for (const json& action : c.value("actions", json::array()))
                users[actionName(action.value("type", 0))].insert(level.number);
        });
    }
    for (const std::string& kind : offered) {
        EXPECT_GE(users[kind].size(), kManyLevels)
            << kind << " is used by " << users[kind].size() << " of the " << levels.size() << " levels";
    }
}

// The in-level screen shows the target item as a picture: a level without one, or a name with no
// picture in the content, shows nothing.
TEST(LevelVarietyTest, TheTargetPictureIsASpriteOfTheContent) {
    namespace fs = std::filesystem;
    const fs::path sprites = fs::path(engine::Resources::Root()) / "Sprites";
    for (const LevelFile& level : LevelFiles()) {
        ForEachComponent(level.root, [&](const json& c) {
            if (c.value("type", "") != "Level") return;
            const std::string target = c.value("targetItem", "");
            if (target.empty()) {
                ADD_FAILURE() << "level " << level.number << " has no target picture";
                return;
            }
            EXPECT_TRUE(fs::is_regular_file(sprites / (target + ".png")))
                << "level " << level.number << ": target picture '" << target
                << "' has no picture in Sprites/";
        });
    }
}

TEST(LevelVarietyTest, FromLevelTwentyOnMostLevelsTakeThreeStepsOrMore) {
    size_t later = 0;
    size_t long_ = 0;
    std::string twoSteps;
    for (const LevelFile& level : LevelFiles()) {
        if (level.number < 20) continue;
        ++later;
        if (HintSteps(level.root) >= 3)
            ++long_;
        else
            twoSteps.append(" ").append(std::to_string(level.number));
    }
    ASSERT_GT(later, 0u);
    EXPECT_GT(2 * long_, later) << "fewer than three steps:" << twoSteps;
}

class LevelCaptionTest : public GameTest {};

TEST_F(LevelCaptionTest, EveryLevelHasACaption) {
    Launch();
    const std::vector<std::string>& captions = gc().levelCaptions;
    ASSERT_GE(captions.size(), static_cast<size_t>(LocalStorage::TotalLevel));
    for (int n = 1; n <= LocalStorage::TotalLevel; ++n)
        EXPECT_NE(captions[n - 1].find_first_not_of(" \t"), std::string::npos)
            << "level " << n << " has no caption";
}

}  // namespace
}  // namespace game::testing
