// The meta-game's authored content: every reference its popups call on is set, the catalogue's
// cells match their list positions, and the test setting that unlocks everything stays off.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/Toggle.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {
namespace {

using nlohmann::json;

// Fields that may stay unset, by component type.
const std::map<std::string, std::set<std::string>> kOptional = {
    {"DailyRewardItem", {"_rewardSkinObj", "_skinImage"}},  // days without an item
    {"RewardSpin", {"unlockItem"}},                         // pieces other than Skin
};

bool HasComponent(const json& node, const std::string& type) {
    for (const json& c : node.value("components", json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

// Whether a button on the node calls `method` (the wheel's item holders have no button).
bool ClickCalls(const json& node, const std::string& method) {
    for (const json& c : node.value("components", json::array())) {
        const std::string type = c.value("type", "");
        if (type != "BaseButton" && type != "Button") continue;
        for (const json& call : c.value("onClick", json::array()))
            if (call.value("method", "") == method) return true;
    }
    return false;
}

void CheckNode(const json& node, const std::string& file, const std::string& path,
               std::vector<std::string>& out, std::map<std::string, int>& seen) {
    static const std::set<std::string> kTypes = {
        "ShopPopup",        "ShopItem",   "ShopItemManager",       "ShopCoinPopup",      "ShopUnlockPopup",
        "ShopUnlockItem",   "DailyPopup", "DailyRewardController", "DailyRewardItem",    "SpinPopup",
        "PickerWheel",      "RewardSpin", "DailyQuestController",  "DailyQuestItemView", "DailyQuestTrophy",
        "ShopEventListener"};
    const std::string here = path + "/" + node.value("name", std::string("?"));
    for (const json& c : node.value("components", json::array())) {
        const std::string type = c.value("type", "");
        if (!kTypes.count(type)) continue;
        ++seen[type];
        const engine::TypeInfo* info = engine::Registry::Instance().Find(type);
        if (!info) {
            out.push_back(file + ": " + here + ": unknown type " + type);
            continue;
        }
        const auto optional = kOptional.count(type) ? kOptional.at(type) : std::set<std::string>{};
        for (const engine::FieldInfo* f : info->fields()) {
            const std::string& t = f->typeName();
            const bool isRef = t.rfind("Ref<", 0) == 0 || t.rfind("vector<Ref<", 0) == 0;
            if (!isRef || optional.count(f->name())) continue;
            const auto v = c.find(f->name());
            if (v == c.end() || v->is_null() || (v->is_array() && v->empty()))
                out.push_back(file + ": " + here + ": " + type + "." + f->name() + " is not set");
        }
        if (type == "ShopPopup" && c.value("unlockAllItem", false))
            out.push_back(file + ": " + here + ": the unlock-all test setting is on");
        if (type == "DailyRewardItem" && c.value("_rewardSkin", false) &&
            (!c.contains("_rewardSkinObj") || !c.contains("_skinImage")))
            out.push_back(file + ": " + here + ": an item day without its item's look");
        if (type == "RewardSpin" && c.value("rewardType", 0) == 3 && !c.contains("unlockItem"))
            out.push_back(file + ": " + here + ": a Skin piece without its item icon");
        if (type == "ShopUnlockItem" && !HasComponent(node, "RewardSpin") && !ClickCalls(node, "OnItemClick"))
            out.push_back(file + ": " + here + ": an offer icon whose button does not call OnItemClick");
    }
    for (const json& child : node.value("children", json::array())) CheckNode(child, file, here, out, seen);
}

TEST(MetaContentCheckTest, EveryReferenceThePopupsCallOnIsSet) {
    game::RegisterGameTypes(engine::Registry::Instance());
    std::vector<std::string> problems;
    std::map<std::string, int> seen;
    // Every screen file: the offer icons sit on the in-level screen, the win screen and the
    // daily popup, the character's listeners in the shared parts and the rooms.
    std::vector<std::string> files = {"Scenes/Game"};
    for (const char* folder : {"UI", "Shared", "Room"}) {
        const std::filesystem::path dir = std::filesystem::path(engine::Resources::Root()) / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json")
                files.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    for (const std::string& file : files) {
        const json doc = json::parse(ReadText(engine::Resources::FilePath(file)));
        if (doc.contains("roots")) {
            for (const json& root : doc["roots"]) CheckNode(root, file, "", problems, seen);
        } else {
            CheckNode(doc, file, "", problems, seen);
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
    for (const char* type :
         {"ShopPopup", "ShopItemManager", "SpinPopup", "PickerWheel", "DailyPopup", "DailyRewardController",
          "ShopCoinPopup", "ShopUnlockPopup", "DailyQuestController"})
        EXPECT_GE(seen[type], 1) << type;
    // The three offer icons and the wheel's holder.
    EXPECT_GE(seen["ShopUnlockItem"], 4);
}

using MetaSceneCheckTest = MetaTest;

TEST_F(MetaSceneCheckTest, TheCatalogueMatchesTheCharacterData) {
    LaunchToMenu();
    ShopItemManager& catalogue = Catalogue();
    EXPECT_EQ(catalogue.hatSources.size() + 1, Shop().hats.size());
    EXPECT_EQ(catalogue.skins.size() + 1, Shop().skins.size());
    const engine::SkeletonData& data = *catalogue.MC;
    for (const std::string& skin : catalogue.skins) EXPECT_TRUE(data.HasSkin(skin)) << skin;
    EXPECT_TRUE(data.HasSkin(ShopItemManager::NoSkin));
    const engine::SkeletonData::Slot& slot = Must(data.FindSlot(catalogue.hatSlotName));
    for (const std::string& hat : catalogue.hatSources) {
        bool found = false;
        for (const std::string& a : slot.attachments) found = found || a == hat;
        EXPECT_TRUE(found) << hat;
    }
    // Cells are authored with the ids and types the set-up gives them.
    for (size_t i = 0; i < Shop().hats.size(); ++i)
        EXPECT_EQ(Hat(static_cast<int>(i)).itemID, static_cast<int>(i));
    for (size_t i = 0; i < Shop().skins.size(); ++i) EXPECT_EQ(Skin(static_cast<int>(i)).itemType, "skin");
}

// The shop's page of cells is a scroll view whose begin-drag calls the popup, its content is the
// `container` the opening resets and holds both tabs, and the tab toggles call the popup too.
TEST_F(MetaSceneCheckTest, TheShopsTabsAndScrollViewCallThePopup) {
    LaunchToMenu();
    ShopPopup& shop = Shop();
    const std::vector<engine::ScrollRect*> views =
        shop.gameObject()->GetComponentsInChildren<engine::ScrollRect>(true);
    ASSERT_EQ(views.size(), 1u) << "the shop has one scroll view, and no other goes unwired";
    engine::ScrollRect& view = Must(views.front());
    EXPECT_TRUE(Calls(view.onBeginDrag, shop, "OnBeginDrag"));
    EXPECT_TRUE(view.vertical);
    engine::RectTransform& content = Must(view.content.Get());
    EXPECT_EQ(content.gameObject(), shop.container.Get());
    EXPECT_EQ(content.parentRect(), view.GetComponent<engine::RectTransform>());
    for (engine::SceneObject* tab : {shop.hatTab.Get(), shop.skinTab.Get()})
        EXPECT_EQ(Must(tab).transform()->parent(), content.transform());
    for (const auto& cell : shop.allItems) EXPECT_TRUE(cell->transform()->IsChildOf(content.transform()));
    for (engine::Toggle* toggle : {shop.hatToggle.Get(), shop.skinToggle.Get()})
        EXPECT_TRUE(Calls(Must(toggle).onValueChanged, shop, "OnToggleChange"));
    // The opening puts the content at its local origin: there every cell of either tab shows
    // inside the view, where the pointer reaches it.
    shop.OnOpen();
    world->StepSeconds(0.6);
    engine::RectTransform& viewRect = Must(view.GetComponent<engine::RectTransform>());
    size_t shown = 0;
    for (engine::Toggle* toggle : {shop.hatToggle.Get(), shop.skinToggle.Get()}) {
        Must(toggle).SetIsOn(true);
        world->Step();
        for (const auto& list : {shop.hats, shop.skins})
            for (const auto& cell : list) {
                if (!cell->gameObject()->activeInHierarchy()) continue;
                ++shown;
                EXPECT_TRUE(viewRect.ContainsScreenPoint(ScreenCenterOf(*cell)))
                    << cell->itemType << cell->itemID;
            }
    }
    EXPECT_EQ(shown, shop.hats.size() + shop.skins.size());
}

}  // namespace
}  // namespace game::testing
