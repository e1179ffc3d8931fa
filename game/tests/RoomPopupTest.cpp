// The room popup: the owned and placed lists, the cells' taps, the rooms it switches between,
// and its openings from the main menu and the win screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Resources.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/RoomFixture.hpp"

namespace game::testing {
namespace {

class RoomPopupTest : public RoomTest {
protected:
    Win& win() { return Must(ui().win.Get()); }
    // The menu's room door with a room that does not load.
    void OpenFromMenuExpectingNoRoom() {
        AtMenu();
        TapUi("MainMenu/Container/BtnRoom");
        world->StepSeconds(1.0);
        ASSERT_TRUE(ActiveSelf(Popup()));
    }
};

TEST_F(RoomPopupTest, TheFirstSetUpOwnsAndPlacesTheDefaultItemsOnce) {
    AtMenu();
    std::vector<int> defaults;
    for (const auto& ref : Popup().roomsCellView)
        if (ref->IsDefault) defaults.push_back(ref->CellID);
    ASSERT_GE(defaults.size(), 15u);
    EXPECT_EQ(Popup().ListRoomActives, defaults);
    EXPECT_EQ(Popup().ListRoomUnlocks, defaults);
    EXPECT_EQ(LocalStorage::GetCurrentRoomActives(), defaults);
    EXPECT_EQ(LocalStorage::GetListRoomUnlocks(), defaults);
    EXPECT_EQ(world->log().Count("First Room Setup"), 1);
    EXPECT_EQ(Popup().RoomOpenID, 1);
}

TEST_F(RoomPopupTest, ALaterLaunchReadsBothListsAsStored) {
    LocalStorage::SetListRoomUnlocks({101, 102, 121});
    LocalStorage::SetListRoomActives({102, 121});
    AtMenu();
    EXPECT_EQ(world->log().Count("First Room Setup"), 0);
    EXPECT_EQ(Popup().ListRoomActives, (std::vector<int>{102, 121}));
    EXPECT_EQ(Popup().ListRoomUnlocks, (std::vector<int>{101, 102, 121}));
}

TEST_F(RoomPopupTest, CellsShowWhetherTheirItemIsPlacedOwnedOrLockedAndHowItUnlocks) {
    OpenFromMenu();
    for (const auto& ref : Popup().roomsCellView) {
        RoomCellView& cell = *ref;
        SCOPED_TRACE(cell.CellID);
        const bool placed = Popup().IsPlaced(cell.CellID);
        EXPECT_EQ(cell.currentObj->activeSelf(), placed);
        EXPECT_EQ(cell.image->sprite, placed ? cell.currentSprite : cell.lockSprite);  // defaults are placed
        EXPECT_EQ(cell.lockObj->activeSelf(), !placed && !cell.IsDefault);
        EXPECT_EQ(cell.coinObj->activeSelf(), !placed && cell.UnlockType == RoomUnlockType::Coin);
        EXPECT_EQ(cell.videoObj->activeSelf(), !placed && cell.UnlockType == RoomUnlockType::Video);
        EXPECT_EQ(cell.bonusObj->activeSelf(), !placed && cell.UnlockType == RoomUnlockType::Bonus);
    }
    // Owned but not placed: the owned look, no marker.
    Popup().ListRoomUnlocks.push_back(102);
    Popup().UpdateAllCells();
    EXPECT_EQ(Cell(102).image->sprite, Cell(102).unlockSprite);
    EXPECT_FALSE(Cell(102).lockObj->activeSelf() || Cell(102).coinObj->activeSelf());
}

enum class Ad { None, Granted, Declined };

struct CellTap : engine::testing::NamedCase {
    int id;
    int coins;
    bool ownFirst;
    Ad ad;
    bool placed;        // placed after the tap
    int coinsAfter;     // stored balance after the tap
    bool coinShop;      // the coin shop opened
    int buyEvents;      // "Room_Buy_<group>" sent
    const char* event;  // that event's name
    int selectSounds;
};

class RoomCellTapTest : public RoomPopupTest, public ::testing::WithParamInterface<CellTap> {};

// What one tap on a cell of the living room does, by the item's state and unlock type.
TEST_P(RoomCellTapTest, TappingACellPlacesBuysOrUnlocksItsItem) {
    const CellTap& c = GetParam();
    if (c.ownFirst) {
        LocalStorage::SetListRoomUnlocks({101, 111, 121, 131, 141, 151, 161, 171, c.id});
        LocalStorage::SetListRoomActives({101, 111, 121, 131, 141, 151, 161, 171});
    }
    LocalStorage::SetCoin(c.coins);
    LocalStorage::SetTotalCoinEarned(1000);
    OpenFromMenu();
    AnalyticsEvents(c.event);  // the services started before the tap
    if (c.ad != Ad::None) SetRewardedReady();
    const int before = Played("SelectItem");
    TapCell(c.id);
    if (c.ad == Ad::Granted) RewardAd();
    if (c.ad == Ad::Declined) {
        world->Step();
        sdk::mediation_a::PlayOptions declined;
        declined.reward = false;
        ASSERT_TRUE(sdk::MediationA::Instance().PlayThroughRewarded(Ads().max->rewardedAdUnitId, declined));
        world->StepSeconds(0.5);
    }
    EXPECT_EQ(Popup().IsPlaced(c.id), c.placed);
    EXPECT_EQ(Popup().IsOwned(c.id), c.placed);
    EXPECT_EQ(LocalStorage::GetCurrentRoomActives(), Popup().ListRoomActives);
    EXPECT_EQ(LocalStorage::GetListRoomUnlocks(), Popup().ListRoomUnlocks);
    EXPECT_EQ(LocalStorage::Coin(), c.coinsAfter);
    // The earned total moves with every coin change.
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 1000 - (c.coins - c.coinsAfter));
    EXPECT_EQ(ActiveSelf(Must(ui().shopCoinPopup.Get())), c.coinShop);
    EXPECT_EQ(AnalyticsEvents(c.event), c.buyEvents);
    EXPECT_EQ(Played("SelectItem") - before, c.selectSounds);
    // Placing shows the item at once and hides its group mates in the room.
    EXPECT_EQ(ActiveSelf(Item(c.id)), c.placed);
    for (int mate : Shown().GetItemsIDInsideGroup(c.id)) {
        if (mate == c.id || !c.placed) continue;
        EXPECT_FALSE(Popup().IsPlaced(mate)) << mate;
        EXPECT_FALSE(ActiveSelf(Item(mate))) << mate;
    }
    EXPECT_EQ(Cell(c.id).currentObj->activeSelf(), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, RoomCellTapTest,
    ::testing::Values(
        CellTap{{"Placed"}, 101, 500, false, Ad::None, true, 500, false, 0, "Room_Buy_Wall", 0},
        CellTap{{"Owned"}, 102, 500, true, Ad::None, true, 500, false, 0, "Room_Buy_Wall", 1},
        CellTap{{"CoinAt200"}, 102, 200, false, Ad::None, true, 0, false, 1, "Room_Buy_Wall", 1},
        CellTap{{"CoinAt199"}, 102, 199, false, Ad::None, false, 199, true, 1, "Room_Buy_Wall", 1},
        CellTap{{"VideoGranted"}, 172, 0, false, Ad::Granted, true, 0, false, 1, "Room_Buy_Pet", 1},
        CellTap{{"VideoDeclined"}, 172, 0, false, Ad::Declined, false, 0, false, 1, "Room_Buy_Pet", 1},
        CellTap{{"Bonus"}, 163, 500, false, Ad::None, false, 500, false, 1, "Room_Buy_Carpet", 1}),
    engine::testing::CaseName());

// The group tabs play the button sound on every tap, also on the tab already shown (the tap
// changes nothing then), and show their own page.
TEST_F(RoomPopupTest, EveryTapOnAGroupTabPlaysTheClickSoundOnce) {
    OpenFromMenu();
    RoomGroupCellView& wall = GroupOf(101);
    RoomGroupCellView& sofa = GroupOf(121);
    ASSERT_TRUE(wall.IsToggleOn());
    const int before = Played(" Button ");
    TapTab(sofa);
    EXPECT_EQ(Played(" Button ") - before, 1);
    EXPECT_TRUE(sofa.IsToggleOn());
    EXPECT_FALSE(wall.IsToggleOn());
    EXPECT_TRUE(sofa.tab->activeSelf() && sofa.toggleOnObj->activeSelf());
    EXPECT_FALSE(wall.tab->activeSelf() || wall.toggleOnObj->activeSelf());
    TapTab(sofa);
    world->StepSeconds(0.5);
    EXPECT_EQ(Played(" Button ") - before, 2);
    EXPECT_TRUE(sofa.IsToggleOn());
    EXPECT_TRUE(sofa.tab->activeSelf());
    EXPECT_EQ(Played("SelectItem"), 0);
}

// A drag on a group's page scrolls its strip of cells sideways, as far as the strip reaches past
// the view, and plays the scroll sound once per drag. The cell the drag began on is not tapped;
// the room and the group stay (the arrows and the tabs change those).
TEST_F(RoomPopupTest, DraggingAPageScrollsItsCellsAndPlaysTheScrollSoundOnce) {
    LocalStorage::SetCoin(500);
    OpenFromMenu();
    AnalyticsEvents("Room_Buy_Wall");
    engine::RectTransform& strip = Must(PageOf(103).content.Get());
    const engine::Vector2 from = ScreenCenterOf(Cell(103));
    const int buttons = Played(" Button ");
    world->Drag({from, from + engine::Vector2{-600, 0}}, 0.5f);
    world->StepSeconds(0.5);
    EXPECT_EQ(Played(" ScrollPage "), 1);
    // Three cells reach 160 units past the view: the strip stops with its end on the view's edge.
    EXPECT_FLOAT_EQ(strip.anchoredPosition.x, -160.0f);
    const engine::Vector2 moved = ScreenCenterOf(Cell(103));
    EXPECT_LT(moved.x, from.x - 100.0f);
    EXPECT_FLOAT_EQ(moved.y, from.y);
    // Nothing was tapped: no button or item sound, no advertisement, nothing bought or sent.
    EXPECT_EQ(Played(" Button "), buttons);
    EXPECT_EQ(Played("SelectItem"), 0);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
    EXPECT_FALSE(Popup().IsOwned(103));
    EXPECT_EQ(AnalyticsEvents("Room_Buy_Wall"), 0);
    EXPECT_EQ(Shown().ID, 1);
    EXPECT_TRUE(GroupOf(103).IsToggleOn());
    // The cells are tapped where they now show.
    TapCell(102);
    EXPECT_TRUE(Popup().IsPlaced(102));
    EXPECT_EQ(LocalStorage::Coin(), 300);
    // Each drag plays the sound once; a drag back stops at the strip's other end.
    const engine::Vector2 middle = ScreenCenterOf(PageOf(103));
    world->Drag({middle, middle + engine::Vector2{400, 0}}, 0.5f);
    EXPECT_EQ(Played(" ScrollPage "), 2);
    EXPECT_FLOAT_EQ(strip.anchoredPosition.x, 0.0f);
    // Two cells fit in the view: the drag plays the sound and moves nothing.
    TapTab(GroupOf(131));
    engine::RectTransform& fits = Must(PageOf(131).content.Get());
    const engine::Vector2 rest = fits.anchoredPosition;
    const engine::Vector2 on = ScreenCenterOf(Cell(131));
    world->Drag({on, on + engine::Vector2{-400, 0}}, 0.5f);
    EXPECT_EQ(Played(" ScrollPage "), 3);
    EXPECT_EQ(fits.anchoredPosition, rest);
}

TEST_F(RoomPopupTest, ACoinPurchaseOfAnItemOutsideTheShownRoomSpendsNothing) {
    LocalStorage::SetCoin(600);
    OpenFromMenu(40);
    // Room 2's cell, tapped by code while room 1 is shown (its page is hidden).
    Cell(202).OnCellClick();
    EXPECT_EQ(LocalStorage::Coin(), 600);
    EXPECT_FALSE(Popup().IsOwned(202));
    EXPECT_FALSE(ActiveSelf(Must(ui().shopCoinPopup.Get())));
    // In its own room the same tap buys it.
    Popup().OnRightButtonClick();
    world->Step();
    ASSERT_EQ(Shown().ID, 2);
    Cell(202).OnCellClick();
    EXPECT_EQ(LocalStorage::Coin(), 400);
    EXPECT_TRUE(Popup().IsPlaced(202));
    EXPECT_FALSE(Popup().IsPlaced(201));
}

struct Frontier : engine::testing::NamedCase {
    int level;
};

class RoomUnlockAllTest : public RoomPopupTest, public ::testing::WithParamInterface<Frontier> {};

TEST_P(RoomUnlockAllTest, AllItemsOwnedCountsRoomOneBelowLevelThirtyAndEveryRoomFromThirty) {
    const int level = GetParam().level;
    AtMenu(level);
    std::vector<int> room1;
    for (const auto& ref : Popup().roomsCellView)
        if (ref->RoomID == 1) room1.push_back(ref->CellID);
    Popup().ListRoomUnlocks = room1;
    EXPECT_EQ(Popup().IsUnlockAll(), level == 29);
    Popup().CheckNotifitaion(200);
    EXPECT_EQ(Popup().btnNotification->activeSelf(), level != 29);
    for (const auto& ref : Popup().roomsCellView) Popup().ListRoomUnlocks.push_back(ref->CellID);
    EXPECT_TRUE(Popup().IsUnlockAll());
    Popup().CheckNotifitaion(1000);
    EXPECT_FALSE(Popup().btnNotification->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomUnlockAllTest,
                         ::testing::Values(Frontier{{"Level29"}, 29}, Frontier{{"Level30"}, 30}),
                         engine::testing::CaseName());

TEST_F(RoomPopupTest, OpeningFromTheMenuShowsRoomOneAndClosingGoesBack) {
    OpenFromMenu(70);
    EXPECT_TRUE(Popup().isOpenFromHome);
    EXPECT_FALSE(Popup().isOpenFromWin);
    EXPECT_EQ(world->log().Count("Open Room from Home"), 1);
    EXPECT_EQ(world->log().Count("Room/Room_1"), 1);
    EXPECT_FALSE(PopupCover::MainMenuOpen());
    EXPECT_FALSE(Must(gc().levelParent.Get()).gameObject()->activeSelf());
    EXPECT_EQ(Shown().ID, 1);
    EXPECT_EQ(Popup().roomTittleText->text, "LIVING ROOM");
    EXPECT_TRUE(ActiveSelf(*ui().coinContainer));
    world->StepSeconds(1.1);
    EXPECT_EQ(PlayingMusic(), "ShopDecor");
    EXPECT_FLOAT_EQ(Popup()._container->alpha, 1.0f);

    // Arrows: pages, arrows and title follow the room; the ends clamp.
    struct Step {
        const char* button;
        int room;
        const char* title;
        bool left, right;
    };
    const Step steps[] = {
        {"RightButton", 2, "BATHROOM", true, true},
        {"RightButton", 3, "BEDROOM", true, false},
        {"LeftButton", 2, "BATHROOM", true, true},
        {"LeftButton", 1, "LIVING ROOM", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.room);
        TapUi(std::string("RoomPopup/Container/TopBar/") + s.button);
        world->Step();
        EXPECT_EQ(Shown().ID, s.room);
        EXPECT_EQ(Popup().roomTittleText->text, s.title);
        EXPECT_EQ(Popup().leftButton->activeSelf(), s.left);
        EXPECT_EQ(Popup().rightButton->activeSelf(), s.right);
        EXPECT_EQ(Popup().room1Tab->activeSelf(), s.room == 1);
        EXPECT_EQ(Popup().room2Tab->activeSelf(), s.room == 2);
        EXPECT_EQ(Popup().room3Tab->activeSelf(), s.room == 3);
    }
    engine::SceneObject* instance = Popup().roomInstance();
    Popup().OnLeftButtonClick();  // already the first room: the same instance stays
    Popup().ChangeRoom(1);
    EXPECT_EQ(Popup().roomInstance(), instance);

    TapUi("RoomPopup/Container/TopBar/BtnClose");
    world->Step();
    EXPECT_FALSE(ActiveSelf(Popup()));
    EXPECT_EQ(Popup().CurrentRoom(), nullptr);
    EXPECT_TRUE(PopupCover::MainMenuOpen());
    EXPECT_TRUE(Must(gc().levelParent.Get()).gameObject()->activeSelf());
    EXPECT_EQ(Must(ui().roomPopup->roomParent.Get()).childCount(), 0);  // the room was freed
    world->StepSeconds(1.1);
    EXPECT_EQ(PlayingMusic(), "MainMenu");

    // Every opening loads the room afresh.
    TapUi("MainMenu/Container/BtnRoom");
    world->StepSeconds(0.5);
    EXPECT_EQ(world->log().Count("Room/Room_1"), 3);
}

TEST_F(RoomPopupTest, OpenedOverNeitherScreenItRestoresNeither) {
    AtMenu();
    ui().mainMenu->OnClose();
    Popup().OnOpen();
    world->Step();
    EXPECT_FALSE(Popup().isOpenFromHome || Popup().isOpenFromWin);
    Popup().OnClickClose();
    world->Step();
    EXPECT_FALSE(PopupCover::MainMenuOpen());
    EXPECT_FALSE(PopupCover::IsOpen(&win()));
    EXPECT_TRUE(Must(gc().levelParent.Get()).gameObject()->activeSelf());
}

TEST_F(RoomPopupTest, ARoomThatFailsToLoadLeavesThePopupUsable) {
    UseAllLevels();
    WriteContent("Room/Room_1.json", R"({"name": "Room_1", "components": [{"type": "NoSuchType"}]})");
    OpenFromMenuExpectingNoRoom();
    EXPECT_EQ(Popup().CurrentRoom(), nullptr);
    EXPECT_GE(world->log().Count("RoomPopup: no room from Room/Room_1"), 1);
    // Arrows and cells do nothing without a room; nothing is spent or stored.
    LocalStorage::SetCoin(500);
    Popup().OnRightButtonClick();
    Popup().OnLeftButtonClick();
    Cell(102).OnCellClick();
    EXPECT_EQ(LocalStorage::Coin(), 500);
    EXPECT_FALSE(Popup().IsOwned(102));
    TapUi("RoomPopup/Container/TopBar/BtnClose");
    EXPECT_FALSE(ActiveSelf(Popup()));
    EXPECT_TRUE(PopupCover::MainMenuOpen());
}

TEST_F(RoomPopupTest, TheWinScreenLeadsIntoTheRoomItNamesAndBackToItself) {
    // Reaching level 30 with enough coins earned opens the bathroom over the win.
    LocalStorage::SetTotalCoinEarned(300);
    LocalStorage::SetIsSoundEnable(true);
    PlayLevel(30);
    ui().gamePlay->OnSavePalOpen();
    ASSERT_TRUE(world->StepUntil([&] { return ActiveSelf(Popup()); }, 6.0));
    world->StepSeconds(0.6);  // the fade clears
    EXPECT_TRUE(Popup().isOpenFromWin);
    EXPECT_EQ(world->log().Count("Open Room from Win"), 1);
    EXPECT_EQ(Shown().ID, 2);
    EXPECT_FALSE(ActiveSelf(win()));
    EXPECT_FALSE(Must(gc().currentLevelPrefab.Get()).activeSelf());
    EXPECT_FALSE(Popup().unlockLv30->activeSelf());  // LastLevel is 31 now
    TapUi("RoomPopup/Container/TopBar/BtnClose");
    world->Step();
    EXPECT_TRUE(ActiveSelf(win()));
    EXPECT_TRUE(Must(gc().currentLevelPrefab.Get()).activeSelf());
    world->StepSeconds(1.1);
    EXPECT_EQ(PlayingMusic(), "GamePlay");
    // The popup keeps naming that room until the app restarts.
    EXPECT_EQ(Popup().RoomOpenID, 2);
}

}  // namespace
}  // namespace game::testing
