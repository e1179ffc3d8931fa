// The catalogue of hats and skins: stored states, random picks, the cells' taps, and the
// characters that wear the current hat and skin.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "game/UIController/Popup/Shop/ShopEventListener.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {
namespace {

using ShopTest = MetaTest;

TEST_F(ShopTest, AFreshStoreOwnsItemZeroOfEachListAndNothingElse) {
    LaunchToMenu();
    ASSERT_GE(Shop().hats.size(), 4u);
    ASSERT_GE(Shop().skins.size(), 4u);
    for (const auto& ref : Shop().allItems) {
        const bool owned = ref->itemID == 0;
        EXPECT_EQ(ref->isUnlocked(), owned) << ref->itemType << ref->itemID;
        EXPECT_EQ(ShopItem::LoadItemStatus(ref->itemID, ref->itemType), owned ? 1 : 0);
    }
    // The set-up assigned ids and types from the list positions, hats first.
    EXPECT_EQ(Shop().allItems.front().Get(), &Hat(0));
    EXPECT_EQ(Shop().allItems.back().Get(), &Skin(static_cast<int>(Shop().skins.size()) - 1));
    EXPECT_EQ(Skin(3).itemType, "skin");
    EXPECT_EQ(Skin(3).itemID, 3);
    EXPECT_EQ(ShopItem::StatusKey(3, "skin"), "ShopItem_skin_3");
    EXPECT_EQ(Catalogue().CurrentHatInUse(), &Hat(0));
    EXPECT_EQ(Catalogue().CurrentSkinInUse(), &Skin(0));
}

TEST_F(ShopTest, UnlockingStoresTheItemMakesItCurrentAndRaisesTheEvent) {
    LaunchToMenu();
    int hats = 0, skins = 0;
    auto onHat = Callback([&] { ++hats; });
    auto onSkin = Callback([&] { ++skins; });
    EventDispacher::AddListener(EventName::On_Hat_Changed, onHat);
    EventDispacher::AddListener(EventName::On_Skin_Changed, onSkin);
    Hat(3).UnlockItem();
    EXPECT_EQ(Stored("hat", 3), 1);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 3);
    EXPECT_EQ(hats, 1);
    EXPECT_EQ(skins, 0);
    // The cells follow: the new one in use, the old one merely owned.
    EXPECT_TRUE(Hat(3).useIcon->activeSelf());
    EXPECT_EQ(Hat(3).itemBG->sprite, Hat(3).spriteUse);
    EXPECT_FALSE(Hat(0).useIcon->activeSelf());
    EXPECT_EQ(Hat(0).itemBG->sprite, Hat(0).spriteUnlock);
    // Using the item in use again repeats the event.
    Hat(3).SetUsingItem();
    EXPECT_EQ(hats, 2);
    Skin(2).UnlockItem();
    EXPECT_EQ(LocalStorage::CurrentSkinID(), 2);
    EXPECT_EQ(skins, 1);
    EventDispacher::RemoveListener(EventName::On_Hat_Changed, onHat);
    EventDispacher::RemoveListener(EventName::On_Skin_Changed, onSkin);
}

TEST_F(ShopTest, TheStoredStatesSurviveALaunch) {
    engine::Prefs::SetInt("ShopItem_hat_3", 1);
    LaunchToMenu();
    EXPECT_TRUE(Hat(3).isUnlocked());
    EXPECT_FALSE(Hat(4).isUnlocked());
}

TEST_F(ShopTest, LockedCellsShowTheMarkerOfTheirUnlockType) {
    LaunchToMenu();
    for (const auto& ref : Shop().allItems) {
        ShopItem& item = *ref;
        if (item.itemID == 0) continue;
        SCOPED_TRACE(item.itemType + std::to_string(item.itemID));
        EXPECT_EQ(item.itemBG->sprite, item.spriteLock);
        EXPECT_EQ(item.lockIcon->activeSelf(), item.unlockType == ShopItemUnlockType::Video);
        EXPECT_EQ(item.bonusIcon->activeSelf(), item.unlockType == ShopItemUnlockType::Bonus);
        EXPECT_EQ(item.spinIcon->activeSelf(), item.unlockType == ShopItemUnlockType::Spin);
    }
}

TEST_F(ShopTest, RandomPicksDrawOnlyLockedItemsOfTheirTypeAndNoneOnceAllAreOwned) {
    LaunchToMenu();
    std::set<const ShopItem*> videos, spins;
    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) {
        ShopItem* v = Catalogue().TryGetRandomItem();
        ShopItem* s = Catalogue().TryGetRandomSpinItem();
        ASSERT_TRUE(v && s);
        EXPECT_EQ(v->unlockType, ShopItemUnlockType::Video);
        EXPECT_EQ(s->unlockType, ShopItemUnlockType::Spin);
        EXPECT_TRUE(v->isNotUnlocked() && s->isNotUnlocked());
        videos.insert(v);
        spins.insert(s);
    }
    // Item 0 of each list is owned from the start, so never offered.
    EXPECT_EQ(videos.size(), 10u);
    EXPECT_EQ(spins.size(), 4u);
    EXPECT_FALSE(videos.count(&Hat(0)) || videos.count(&Skin(0)));

    // The same seed draws the same items.
    auto draws = [&] {
        std::vector<const ShopItem*> out;
        engine::Random::InitState(42);
        for (int i = 0; i < 20; ++i) out.push_back(Catalogue().TryGetRandomItem());
        return out;
    };
    EXPECT_EQ(draws(), draws());

    OwnAll(ShopItemUnlockType::Video);
    EXPECT_EQ(Catalogue().TryGetRandomItem(), nullptr);
    EXPECT_FALSE(Catalogue().IsUnlockItemAvailable());
    EXPECT_TRUE(Catalogue().IsSpinItemAvailable());
    OwnAll(ShopItemUnlockType::Spin);
    EXPECT_EQ(Catalogue().TryGetRandomSpinItem(), nullptr);
    EXPECT_FALSE(Catalogue().IsSpinItemAvailable());
}

TEST_F(ShopTest, BeforeTheSetUpTheCatalogueIsEmpty) {
    Launch();
    EXPECT_TRUE(Shop().allItems.empty());
    EXPECT_EQ(Catalogue().TryGetRandomItem(), nullptr);
    EXPECT_EQ(Catalogue().TryGetRandomSpinItem(), nullptr);
    EXPECT_FALSE(Catalogue().IsUnlockItemAvailable());
}

TEST_F(ShopTest, TappingCellsUsesUnlocksOrSendsToTheWheel) {
    LaunchToMenu();
    Shop().OnOpen();
    world->StepSeconds(1.1);
    EXPECT_EQ(PlayingMusic(), "ShopDecor");
    const std::string hats = "ShopPopup/Container/Scroll/Content/HatTab/";
    // A locked video item: one rewarded advertisement unlocks and equips it.
    SetRewardedReady();
    TapUi(hats + "Hat_2");
    EXPECT_EQ(Stored("hat", 2), 0);
    RewardAd();
    EXPECT_EQ(Stored("hat", 2), 1);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 2);
    // An owned one is put on again without an advertisement.
    TapUi(hats + "Hat_0");
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    // A locked spin item opens the wheel over the shop and stays locked.
    TapUi(hats + "Hat_6");
    ASSERT_EQ(Hat(6).unlockType, ShopItemUnlockType::Spin);
    EXPECT_TRUE(ui().spinPopup->gameObject()->activeSelf());
    EXPECT_EQ(Stored("hat", 6), 0);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    // A bonus item: nothing unlocks it.
    ui().spinPopup->OnClose();
    world->StepSeconds(0.5);
    TapUi(hats + "Hat_8");
    ASSERT_EQ(Hat(8).unlockType, ShopItemUnlockType::Bonus);
    EXPECT_EQ(Stored("hat", 8), 0);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
}

TEST_F(ShopTest, TheTabsShowOnePageAtATime) {
    LaunchToMenu();
    Shop().OnOpen();
    world->StepSeconds(0.6);
    EXPECT_TRUE(On("ShopPopup/Container/Scroll/Content/HatTab"));
    EXPECT_FALSE(On("ShopPopup/Container/Scroll/Content/SkinTab"));
    TapUi("ShopPopup/Container/Tabs/SkinToggle");
    EXPECT_FALSE(On("ShopPopup/Container/Scroll/Content/HatTab"));
    EXPECT_TRUE(On("ShopPopup/Container/Scroll/Content/SkinTab"));
    // A tap on the tab that is on keeps it.
    TapUi("ShopPopup/Container/Tabs/SkinToggle");
    EXPECT_TRUE(On("ShopPopup/Container/Scroll/Content/SkinTab"));
    TapUi("ShopPopup/Container/Tabs/HatToggle");
    EXPECT_TRUE(On("ShopPopup/Container/Scroll/Content/HatTab"));
    TapUi("ShopPopup/Container/BtnClose");
    EXPECT_FALSE(Shop().gameObject()->activeSelf());
    EXPECT_TRUE(ui().coinContainer->gameObject()->activeSelf());
}

// A drag on the shop's page plays the scroll sound once as it begins and taps nothing: no cell
// sound, no advertisement, nothing unlocked or put on, on either tab.
TEST_F(ShopTest, DraggingThePagePlaysTheScrollSoundOnceAndTapsNoItem) {
    LocalStorage::SetIsSoundEnable(true);
    LaunchToMenu();
    TapUi("MainMenu/Container/BtnShop");
    world->StepSeconds(0.6);
    ASSERT_TRUE(Shop().gameObject()->activeSelf());
    SetRewardedReady();
    engine::RectTransform& content =
        Must(UiObject("ShopPopup/Container/Scroll/Content").GetComponent<engine::RectTransform>());
    const engine::Vector2 rest = content.anchoredPosition;
    const int buttons = Played(" Button ");
    // Begun on a locked video hat, the drag reaches past the page's cells.
    const engine::Vector2 on = ScreenCenterOf(Hat(2));
    world->Drag({on, on + engine::Vector2{0, 500}}, 0.5f);
    world->StepSeconds(0.5);
    EXPECT_EQ(Played(" ScrollPage "), 1);
    EXPECT_EQ(Played("SelectItem"), 0);
    EXPECT_EQ(Played(" Button "), buttons);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
    EXPECT_EQ(Stored("hat", 2), 0);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    // The cells fit in the view, so the page stays where it is.
    EXPECT_EQ(content.anchoredPosition, rest);
    // Begun between two cells, on the view itself, and on the skin page.
    const engine::Vector2 between = (ScreenCenterOf(Hat(0)) + ScreenCenterOf(Hat(1))) * 0.5f;
    world->Drag({between, between + engine::Vector2{0, -400}}, 0.5f);
    EXPECT_EQ(Played(" ScrollPage "), 2);
    TapUi("ShopPopup/Container/Tabs/SkinToggle");
    const engine::Vector2 skin = ScreenCenterOf(Skin(3));
    world->Drag({skin, skin + engine::Vector2{0, 400}}, 0.5f);
    world->StepSeconds(0.5);
    EXPECT_EQ(Played(" ScrollPage "), 3);
    EXPECT_EQ(Stored("skin", 3), 0);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
    // A tap is still a tap: the cell plays its sound and asks for its advertisement.
    TapUi("ShopPopup/Container/Scroll/Content/SkinTab/Skin_3");
    EXPECT_EQ(Played("SelectItem"), 1);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    EXPECT_EQ(Played(" ScrollPage "), 3);
}

TEST_F(ShopTest, TheUnlockAllTestSettingStoresEveryItemOwnedAtStart) {
    UseEditedScene([](std::string&) {});
    std::string shop = ReadText(engine::Resources::FilePath("UI/ShopPopup"));
    const std::string from = "\"unlockAllItem\": false";
    ASSERT_NE(shop.find(from), std::string::npos);
    shop.replace(shop.find(from), from.size(), "\"unlockAllItem\": true");
    WriteContent("UI/ShopPopup.json", shop);
    LaunchToMenu();
    for (const auto& ref : Shop().allItems) EXPECT_EQ(Stored(ref->itemType, ref->itemID), 1);
}

// A character with a hat and a skin listener, as levels and rooms carry them.
constexpr const char* kCharacter = R"({"name": "Pose", "components": [
    {"type": "SkeletonAnimation", "skeletonData": "Character", "AnimationName": "idle", "loop": true},
    {"type": "ShopEventListener", "_dataType": 0},
    {"type": "ShopEventListener", "_dataType": 1}]})";

TEST_F(ShopTest, ACharacterWearsTheCurrentLooksShortlyAfterItIsShownAndOnEveryChange) {
    LocalStorage::SetCurrentHatID(3);
    LocalStorage::SetCurrentSkinID(2);
    LaunchToMenu();
    engine::SceneObject* pose = world->InstantiateJson(kCharacter);
    ASSERT_TRUE(pose);
    engine::Skeleton& skeleton = Must(Must(pose->GetComponent<engine::SkeletonAnimation>()).skeleton());
    // The skin listener applies after 0.01 s, the hat listener after 0.015 s.
    world->Step();
    EXPECT_EQ(skeleton.skinName(), "skin-2");
    EXPECT_EQ(Must(skeleton.FindSlot("hat")).attachmentName, "hat-3");

    Hat(0).SetUsingItem();
    EXPECT_FALSE(Must(skeleton.FindSlot("hat")).HasAttachment());
    EXPECT_EQ(skeleton.skinName(), "skin-2");
    Skin(0).SetUsingItem();
    EXPECT_EQ(skeleton.skinName(), "skin-none");
    Skin(5).UnlockItem();
    EXPECT_EQ(skeleton.skinName(), "skin-5");
    EXPECT_EQ(world->log().Count("Update skin"), 4);  // each of the two listeners, twice

    // Gone with its object: no listener left behind (each listener hears both events), and its
    // pending dressing does nothing.
    EXPECT_EQ(EventDispacher::eventTable[EventName::On_Hat_Changed].Count(), 2u);
    pose->SetActive(false);
    pose->SetActive(true);
    world->scene().Destroy(pose);
    world->Step();
    world->StepSeconds(0.1);
    EXPECT_EQ(EventDispacher::eventTable.count(EventName::On_Hat_Changed), 0u);
    EXPECT_EQ(EventDispacher::eventTable.count(EventName::On_Skin_Changed), 0u);
    Hat(2).UnlockItem();
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(ShopTest, AStoredIdOutsideTheCatalogueIsWornAsNoneAndLoggedOnce) {
    LocalStorage::SetCurrentHatID(99);
    LocalStorage::SetCurrentSkinID(-4);
    LaunchToMenu();
    engine::SceneObject* pose = world->InstantiateJson(kCharacter);
    engine::Skeleton& skeleton = Must(Must(pose->GetComponent<engine::SkeletonAnimation>()).skeleton());
    world->StepSeconds(0.05);
    EXPECT_FALSE(Must(skeleton.FindSlot("hat")).HasAttachment());
    EXPECT_EQ(skeleton.skinName(), "skin-none");
    EXPECT_EQ(Catalogue().CurrentHatInUse(), nullptr);
    Catalogue().ChangeHat();
    Catalogue().ChangeSkin();
    EXPECT_EQ(LogCount("the stored hat id 99 names no shop item"), 1);
    EXPECT_EQ(LogCount("the stored skin id -4 names no shop item"), 1);
}

TEST_F(ShopTest, AHatWithoutALookInTheCharacterDataIsWornAsNone) {
    LaunchToMenu();
    Catalogue().hatSources.resize(2);
    engine::SceneObject* pose = world->InstantiateJson(kCharacter);
    engine::Skeleton& skeleton = Must(Must(pose->GetComponent<engine::SkeletonAnimation>()).skeleton());
    Hat(5).UnlockItem();
    EXPECT_FALSE(Must(skeleton.FindSlot("hat")).HasAttachment());
    Hat(2).UnlockItem();
    EXPECT_EQ(Must(skeleton.FindSlot("hat")).attachmentName, "hat-2");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ShopTest, TheLevelsCharacterWearsTheStoredHatAndSkinInEveryPose) {
    engine::Prefs::SetInt("ShopItem_hat_4", 1);
    engine::Prefs::SetInt("ShopItem_skin_1", 1);
    LocalStorage::SetCurrentHatID(4);
    LocalStorage::SetCurrentSkinID(1);
    PlayLevel(1);
    world->StepSeconds(0.05);
    engine::Transform& character = Must(level()->transform()->Find("Character"));
    for (const char* pose : {"PoseBe", "PoseHappy", "PoseSad"}) {
        SCOPED_TRACE(pose);
        engine::SceneObject& o = *Must(character.Find(pose)).gameObject();
        o.SetActive(true);
        world->StepSeconds(0.05);
        engine::Skeleton& skeleton = Must(Must(o.GetComponent<engine::SkeletonAnimation>()).skeleton());
        EXPECT_EQ(skeleton.skinName(), "skin-1");
        EXPECT_EQ(Must(skeleton.FindSlot("hat")).attachmentName, "hat-4");
    }
}

}  // namespace
}  // namespace game::testing
