// The level grid through the pointer and the frame loop: its list, its jump to the row being
// played, the look of a cell per level state, and starting or unlocking a level from a cell.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/CaseTable.hpp"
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
#include "game/tests/ScreenFixture.hpp"

namespace game::testing {
namespace {

class LevelGridTest : public ScreenTest {
protected:
    // A returning player at level `n` (the levels before it passed); the grid opened as the
    // in-level back button opens it.
    void AtGrid(int n) {
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(n);
        LocalStorage::SetLastLevel(n);
        for (int id = 0; id < n; ++id)
            engine::Prefs::SetInt(std::string(LocalStorage::LevelStatusKey) + std::to_string(id),
                                  id + 1 < n ? 3 : 2);
        LaunchPastLoading();
        gc().currentLevelID = n;
        ui().mainMenu->OnClose();
        grid().OnOpen(false, false);
        world->Step();
    }
    SelectLevel& grid() { return *ui().selectLevel; }
    engine::Scroller& list() { return *grid().scroller; }
    // The cell showing level `n`, among the views in use.
    CellUI* Cell(int n) {
        for (engine::CellView* v : list().ActiveCellViews())
            if (auto* row = dynamic_cast<RowCellView*>(v))
                for (const engine::Ref<CellUI>& c : row->listCell)
                    if (c && c->ID == n && c->container->activeSelf()) return c.Get();
        return nullptr;
    }
    // Taps a cell's button on screen.
    void TapCell(int n) {
        CellUI& cell = Must(Cell(n));
        engine::RectTransform& rect = Must(cell.GetComponent<engine::RectTransform>());
        const std::optional<engine::Vector2> centre = rect.ScreenCenter();
        ASSERT_TRUE(centre) << n;
        world->Tap(centre->x, centre->y);
        world->StepSeconds(0.12);
    }
    // Where the row's middle and bottom edge are in the viewport, as fractions from its top; the
    // jump counts the spacing after the row as part of it.
    float RowMiddleInView(int row) {
        const float top = list().GetCellStart(row) - list().ScrollPosition();
        return (top + (SelectLevel::rowHeight + list().spacing) * 0.5f) / list().ScrollRectSize();
    }
    float RowBottomInView(int row) {
        const float top = list().GetCellStart(row) - list().ScrollPosition();
        return (top + SelectLevel::rowHeight + list().spacing) / list().ScrollRectSize();
    }
};

TEST_F(LevelGridTest, TheListHoldsTwentySevenRowsAndTheFooter) {
    AtGrid(1);
    EXPECT_EQ(list().NumberOfCells(), 28);
    EXPECT_EQ(grid().GetNumberOfCells(list()), 28);
    for (int i = 0; i < 28; ++i) EXPECT_FLOAT_EQ(grid().GetCellViewSize(list(), i), 275.0f);
    // The last row: levels 79 and 80 and an empty third cell.
    list().JumpToDataIndex(27, 1.0f, 1.0f);
    world->Step();
    auto* last = dynamic_cast<RowCellView*>(list().GetCellViewAtDataIndex(26));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->gameObject()->name(), "Cell 78 to 80");
    EXPECT_EQ(last->listCell[0]->ID, 79);
    EXPECT_EQ(last->listCell[1]->ID, 80);
    EXPECT_FALSE(last->listCell[2]->container->activeSelf());
    engine::CellView* footer = list().GetCellViewAtDataIndex(27);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->gameObject()->name(), "[Cross Ads]");
    EXPECT_NE(dynamic_cast<CrossAdsCellView*>(footer), nullptr);
}

struct JumpCase : engine::testing::NamedCase {
    int level;
    int row;
    bool bottom;  // the last row on the viewport's bottom edge instead of the row centred
};

class GridJumpTest : public LevelGridTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(GridJumpTest, OpeningJumpsToTheRowOfTheCurrentLevel) {
    const JumpCase& c = GetParam();
    AtGrid(c.level);
    EXPECT_TRUE(grid().showing);
    EXPECT_FALSE(IsCurrent(&grid()));
    if (c.row == 0) {
        // The first row cannot be centred above the top: the list stays at its top.
        EXPECT_FLOAT_EQ(list().ScrollPosition(), 0.0f);
    } else if (c.bottom) {
        EXPECT_NEAR(RowBottomInView(c.row), 1.0f, 1e-3f);
    } else {
        EXPECT_NEAR(RowMiddleInView(c.row), 0.5f, 1e-3f);
    }
    EXPECT_NE(Cell(c.level), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, GridJumpTest,
                         ::testing::Values(JumpCase{{"Level1"}, 1, 0, false},
                                           JumpCase{{"Level40"}, 40, 13, false},
                                           JumpCase{{"Level72"}, 72, 23, false},
                                           JumpCase{{"Level73"}, 73, 26, true},
                                           JumpCase{{"Level80"}, 80, 26, true}),
                         engine::testing::CaseName());

// The grid closes the in-level screen and hides the counter; its music plays.
TEST_F(LevelGridTest, OpeningClosesTheInLevelScreenAndPlaysItsMusic) {
    AtGrid(80);
    world->StepSeconds(1.5);
    EXPECT_EQ(PlayingMusic(), "SelectLevel");
    EXPECT_FALSE(ActiveSelf(*ui().coinContainer));
}

TEST_F(LevelGridTest, CellsShowTheLevelStates) {
    UseAllLevels();
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetCurrentLevelID(2);
    LocalStorage::SetLastLevel(2);
    // Level 1 passed, 2 playing, 3 unlocked by an advertisement, 4 locked, 5 stored as 0.
    for (auto [id, state] : {std::pair{0, 3}, {1, 2}, {2, 4}, {3, 1}, {4, 0}})
        engine::Prefs::SetInt(std::string(LocalStorage::LevelStatusKey) + std::to_string(id), state);
    LaunchPastLoading();
    gc().currentLevelID = 2;
    grid().OnOpen(false, false);
    world->Step();
    struct Case {
        int level;
        const char* icon;  // "" for none
        engine::AssetPtr<engine::Sprite> CellUI::*sprite;
    };
    const Case cases[] = {
        {1, "Done", &CellUI::spritePass},
        {2, "Playing", &CellUI::spritePlaying},
        {3, "Playing", &CellUI::spritePlaying},
        {4, "WatchAds", &CellUI::spriteLock},
        {5, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CellUI& cell = Must(Cell(c.level));
        EXPECT_EQ(cell.textLevelID->text, std::to_string(c.level));
        EXPECT_EQ(cell.ico_Done->activeSelf(), std::string(c.icon) == "Done");
        EXPECT_EQ(cell.ico_Playing->activeSelf(), std::string(c.icon) == "Playing");
        EXPECT_EQ(cell.ico_WatchAds->activeSelf(), std::string(c.icon) == "WatchAds");
        if (c.sprite) {
            EXPECT_EQ(cell.bgImage->sprite, cell.*c.sprite);
        }
    }
    // A Null cell keeps the background it had, and a tap on it only logs.
    CellUI& unknown = Must(Cell(5));
    unknown.bgImage->sprite = unknown.spritePass;
    unknown.SetData(5);
    EXPECT_EQ(unknown.bgImage->sprite, unknown.spritePass);
    TapCell(5);
    EXPECT_EQ(world->log().Count("Level_5.state = Null"), 1);
    world->StepSeconds(1.0);
    EXPECT_TRUE(grid().showing);
    EXPECT_FALSE(gc().currentLevel);
    // Past the last level the cell is empty.
    unknown.SetData(81);
    EXPECT_FALSE(unknown.container->activeSelf());
}

TEST_F(LevelGridTest, APlayableCellStartsItsLevelBehindTheFade) {
    AtGrid(5);
    TapCell(6);  // level 6 is locked: a rewarded ad is asked for (none is ready)
    EXPECT_EQ(world->log().Count("Level_6.state = Lock"), 1);
    TapCell(5);
    EXPECT_EQ(world->log().Count("Level_5.state = Processing"), 1);
    TapCell(5);  // the fade runs: ignored
    EXPECT_EQ(world->log().Count("Level_5.state = Processing"), 1);
    world->StepSeconds(0.4);
    ASSERT_TRUE(gc().currentLevel);
    EXPECT_EQ(gc().currentLevelID, 5);
    EXPECT_FALSE(grid().showing);
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    world->StepSeconds(1.5);
    EXPECT_EQ(PlayingMusic(), "GamePlay");
}

TEST_F(LevelGridTest, ALockedCellStaysLockedWhenTheAdvertisementIsDeclined) {
    AtGrid(5);
    // Declined: the level stays locked, but the free-item check for level 8 still runs.
    SetRewardedReady();
    TapCell(8);
    world->Step();
    ASSERT_TRUE(
        sdk::MediationA::Instance().PlayThroughRewarded(Ads().max->rewardedAdUnitId, {.reward = false}));
    world->StepSeconds(1.0);
    EXPECT_EQ(gc().levels[7].State(), LevelState::Lock);
    EXPECT_TRUE(grid().showing);
    EXPECT_FALSE(gc().currentLevel);
    EXPECT_TRUE(UnlockOfferOpen());
}

TEST_F(LevelGridTest, ALockedCellGrantedByARewardedAdvertisementStartsUnlocked) {
    AtGrid(5);
    SetRewardedReady();
    TapCell(9);
    world->Step();
    ASSERT_TRUE(PlayThroughRewarded());
    world->Step();
    EXPECT_EQ(gc().levels[8].State(), LevelState::UnlockByAds);
    world->StepSeconds(0.5);
    EXPECT_EQ(gc().currentLevelID, 9);
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    // Back in the grid the cell looks playable.
    gc().DestroyLevel();
    grid().OnOpen(false, false);
    world->Step();
    EXPECT_TRUE(Must(Cell(9)).ico_Playing->activeSelf());
}

TEST_F(LevelGridTest, BackLeadsToTheMenuWithItsMusic) {
    AtGrid(5);
    TapUi("SelectLevel/Container/BtnBack");
    world->StepSeconds(0.4);
    EXPECT_FALSE(grid().showing);
    EXPECT_TRUE(IsCurrent(ui().mainMenu.Get()));
    world->StepSeconds(1.5);
    EXPECT_EQ(PlayingMusic(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
