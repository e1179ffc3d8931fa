// The rate prompt: offered 1.5 s after the first wins of levels 5, 15 and 50, at most once each,
// never after the player went to the store; its stars and its buttons through the pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/RateController.hpp"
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

// Plays a level to its win from a chosen stored state, then steps the world's clock around the
// moment the prompt is due. WinLevel writes the stored values before the launch and stops once the
// win screen is current, so the times stepped in a test count from the win. The tests then act
// through taps and read the outcome from the popup's active flag, LocalStorage and the list of
// opened URLs.
class RatePromptTest : public ScreenTest {
protected:
    // Level `n` won at the frontier (or replayed when `replay`), with the prompt's stored state.
    void WinLevel(int n, int rateLevel, bool rated, bool replay = false) {
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(n);
        // A replay stores 70 as the last level, far past the level being won; otherwise the won
        // level is itself the last one, which makes it a first win.
        LocalStorage::SetLastLevel(replay ? 70 : n);
        LocalStorage::SetRateLevel(rateLevel);
        LocalStorage::SetIsRated(rated);
        LaunchPastLoading();
        LeaveMenu();
        gc().LoadLevel(n);
        ui().gamePlay->OnOpen();
        world->Step();
        // The win is set off through this handler instead of being played out, and the win screen
        // then has 3 s to become current.
        ui().gamePlay->OnSavePalOpen();
        ASSERT_TRUE(world->StepUntil([&] { return IsCurrent(ui().win.Get()); }, 3.0));
    }
    RatePopup& popup() { return *ui().ratePopup; }
    // Reads the popup's own active flag, so it stays true while a closing delay still runs.
    bool PromptOpen() { return ActiveSelf(popup()); }
    // The star objects are named from 1 but _starButtons is indexed from 0, so TapStar(3) lights
    // indices 0 to 2.
    void TapStar(int n) { TapUi("RatePopup/Container/Star" + std::to_string(n)); }
};

// The stored prompt state before the win and the expected answer; rateLevel is the level of the
// last offer, 0 when there was none.
struct OfferCase : engine::testing::NamedCase {
    int level;
    int rateLevel;
    bool rated;
    bool replay;
    bool offered;
};

class RateOfferTest : public RatePromptTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RateOfferTest, OfferedAfterTheFirstWinsOfLevelsFiveFifteenAndFifty) {
    const OfferCase& c = GetParam();
    WinLevel(c.level, c.rateLevel, c.rated, c.replay);
    // The two steps bracket the delay: still closed at 1.45 s, open at 1.55 s if the case expects
    // an offer.
    world->StepSeconds(1.45);
    EXPECT_FALSE(PromptOpen());
    world->StepSeconds(0.1);
    EXPECT_EQ(PromptOpen(), c.offered);
    // An offer records its own level at once, before the player answers; without one the stored
    // value must stay as it was.
    EXPECT_EQ(LocalStorage::RateLevel(), c.offered ? c.level : c.rateLevel);
}

// The two AfterRating cases keep rateLevel at 0, so the rated flag alone has to hold the prompt
// back. The replays after level 50 check that an older level does not offer again.
INSTANTIATE_TEST_SUITE_P(
    Wins, RateOfferTest,
    ::testing::Values(OfferCase{{"Level5First"}, 5, 0, false, false, true},
                      OfferCase{{"Level15AfterLevel5"}, 15, 5, false, false, true},
                      OfferCase{{"Level50AfterLevel15"}, 50, 15, false, false, true},
                      OfferCase{{"Level5ReplayedAfterItsOffer"}, 5, 5, false, true, false},
                      OfferCase{{"Level15AfterRating"}, 15, 0, true, false, false},
                      OfferCase{{"Level50AfterRating"}, 50, 0, true, false, false},
                      OfferCase{{"Level5ReplayedAfterLevel50"}, 5, 50, false, true, false},
                      OfferCase{{"Level15ReplayedAfterLevel50"}, 15, 50, false, true, false},
                      OfferCase{{"Level6"}, 6, 0, false, false, false},
                      OfferCase{{"Level16"}, 16, 0, false, false, false}),
    engine::testing::CaseName());

TEST_F(RatePromptTest, ThreeStarsCloseThePromptWithoutTheStore) {
    WinLevel(5, 0, false);
    world->StepSeconds(1.6);
    ASSERT_TRUE(PromptOpen());
    // The close button shows a second after opening.
    EXPECT_FLOAT_EQ(popup()._btnX->transform()->localScale().x, 0.0f);
    // By now the prompt has been open for about 1.4 s, enough for the button to appear and finish
    // growing.
    world->StepSeconds(1.3);
    EXPECT_FLOAT_EQ(popup()._btnX->transform()->localScale().x, 1.0f);
    TapStar(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(popup()._starButtons[i]->sprite, i < 3 ? popup()._starOn : popup()._starOff) << i;
    // The prompt outlives the tap for a moment: still open after 0.15 s, gone by 0.35 s.
    world->StepSeconds(0.15);
    EXPECT_TRUE(PromptOpen());
    world->StepSeconds(0.2);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(LocalStorage::IsRated());
    EXPECT_TRUE(engine::Application::OpenedURLs().empty());
    world->StepSeconds(0.3);
    EXPECT_FALSE(ui()._panelPopup->gameObject()->activeSelf());
}

TEST_F(RatePromptTest, FourStarsRevealTheRateButtonThatOpensTheStore) {
    WinLevel(15, 5, false);
    world->StepSeconds(1.6);
    ASSERT_TRUE(PromptOpen());
    EXPECT_TRUE(ui()._panelPopup->gameObject()->activeSelf());
    world->StepSeconds(1.0);
    TapStar(4);
    // Four stars must not start the closing that three stars do; the rate button grows to 1.25
    // instead.
    world->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(popup()._btnRate->transform()->localScale().x, 1.25f);
    EXPECT_TRUE(PromptOpen());
    TapUi("RatePopup/Container/BtnRate");
    EXPECT_FALSE(PromptOpen());
    EXPECT_TRUE(LocalStorage::IsRated());
    EXPECT_TRUE(RateController::HasRate());
    // Fatal on a wrong count, because the next check reads the first entry.
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedURLs()[0],
              Bridge::Instance()->storePageUrl + engine::Application::identifier);
}

TEST_F(RatePromptTest, TheCloseButtonStoresNothing) {
    WinLevel(5, 0, false);
    // 1.5 s until the offer, one more until the close button shows, and 0.2 s for it to grow
    // before the tap.
    world->StepSeconds(2.7);
    ASSERT_TRUE(PromptOpen());
    TapUi("RatePopup/Container/BtnX");
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(LocalStorage::IsRated());
    // The 5 was stored by the offer itself, and closing leaves it there, so this level's offer
    // stays used up.
    EXPECT_EQ(LocalStorage::RateLevel(), 5);
}

}  // namespace
}  // namespace game::testing
