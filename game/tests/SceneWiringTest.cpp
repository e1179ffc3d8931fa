// The content check of the game scene: every reference and asset field that the screens call on
// is set, since an unset reference silently does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/DataCodec.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/RatePopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/SelectLevelController/CellUI.hpp"
#include "game/UIController/SelectLevelController/CrossAdsCellView.hpp"
#include "game/UIController/SelectLevelController/RowCellView.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// Every component of `types` in the scene (inactive objects and templates included) with a field
// that is written as null, or a list holding a null: "Type on /Path: field".
std::vector<std::string> UnsetFields(engine::Scene& scene, const std::set<std::string>& types,
                                     const std::set<std::string>& allowed) {
    const engine::Registry& registry = engine::Registry::Instance();
    engine::data::WriteContext ctx{&registry};
    std::vector<std::string> problems;
    std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& obj) {
        for (const auto& c : obj.components()) {
            const engine::TypeInfo* type = registry.FindFor(*c);
            if (!type || !types.count(type->name())) continue;
            void* self = type->FromObject(c.get());
            for (const engine::TypeInfo* t = type; t; t = t->base()) {
                for (const engine::FieldInfo* f : t->fields()) {
                    if (allowed.count(type->name() + "." + f->name())) continue;
                    engine::data::OrderedJson value;
                    f->Write(self, value, ctx);
                    bool unset = value.is_null();
                    if (value.is_array())
                        for (const auto& entry : value) unset = unset || entry.is_null();
                    if (value.is_array() && value.empty()) unset = true;
                    if (unset)
                        problems.push_back(type->name() + " on " + obj.transform()->Path() + ": " +
                                           f->name());
                }
            }
        }
        for (engine::Transform* child : obj.transform()->children()) visit(*child->gameObject());
    };
    for (engine::SceneObject* root : scene.roots()) visit(*root);
    return problems;
}

class SceneWiringTest : public GameTest {};

TEST_F(SceneWiringTest, EveryFieldTheScreensCallIsSet) {
    Launch();
    const std::set<std::string> types = {"UIController", "MainMenu",         "SelectLevel",   "RowCellView",
                                         "CellUI",       "CrossAdsCellView", "Win",           "GamePlay",
                                         "RatePopup",    "CrossAdsEvent",    "GameController"};
    // Run-time state, not wiring.
    const std::set<std::string> allowed = {"UIController.currentUI", "SelectLevel.showing"};
    const std::vector<std::string> problems = UnsetFields(world->scene(), types, allowed);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // The authoring screenshot overlay is authored on and never shows in the game.
    EXPECT_FALSE(Must(gc().screenShot.Get()).activeSelf());
    // Each of the listed screens is in the scene.
    for (const char* type : {"MainMenu", "SelectLevel", "Win", "GamePlay", "RatePopup", "CellUI"}) {
        bool found = false;
        std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& obj) {
            for (const auto& c : obj.components()) {
                const engine::TypeInfo* t = engine::Registry::Instance().FindFor(*c);
                found = found || (t && t->name() == type);
            }
            for (engine::Transform* child : obj.transform()->children()) visit(*child->gameObject());
        };
        for (engine::SceneObject* root : world->scene().roots()) visit(*root);
        EXPECT_TRUE(found) << type;
    }
}

// The in-level screen's and the menu's native ads are fetched on opening and report their revenue.
TEST_F(SceneWiringTest, TheScreensNativeAdsFetchAndReportTheirRevenue) {
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    gc().LoadLevel(1);
    world->Step();
    for (sdk::NativeAdHolder* holder : {ui().gamePlay->nativeAd.Get(), ui().mainMenu->nativeAd.Get()}) {
        ASSERT_NE(holder, nullptr);
        SCOPED_TRACE(holder->gameObject()->name());
        EXPECT_GE(holder->fetches(), 1);
        EXPECT_EQ(holder->OnAdPaid.SubscriberCount(), 1);
        sdk::NativeAds::Instance().FillFetch(*holder);
        const int before = world->log().Count("Track Immersive Ad Revenue: 0.5 - ");
        ASSERT_TRUE(sdk::NativeAds::Instance().Pay(*holder, {500000, "USD"}));
        world->Step();
        EXPECT_EQ(world->log().Count("Track Immersive Ad Revenue: 0.5 - "), before + 1);
    }
}

// The check finds what it is for: an unset reference, a list with a hole, an unset sprite.
TEST_F(SceneWiringTest, TheCheckNamesAnUnsetField) {
    UseEditedScene([](std::string& text) {
        engine::data::Json scene = engine::data::Json::parse(text);
        for (auto& root : scene["roots"])
            if (root.value("name", "") == "UIController")
                for (auto& c : root["components"])
                    if (c["type"] == "UIController") c.erase("win");
        text = scene.dump();
    });
    Launch();
    const std::vector<std::string> problems =
        UnsetFields(world->scene(), {"UIController"}, {"UIController.currentUI"});
    EXPECT_EQ(problems, std::vector<std::string>{"UIController on /UIController: win"});
}

}  // namespace
}  // namespace game::testing
