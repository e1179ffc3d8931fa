/*
 * Checks how winning, losing, skipping and loading levels move the stored progress, and what is on
 * screen afterwards. Progress has three parts: a state for each level, the frontier (LastLevel)
 * and the resume point (CurrentLevelID). Start stores the last two before launching the game; the
 * tests then call the controller and compare stored values, its own fields, the open screens and
 * the log. Fades and delayed calls advance only when the world is stepped, so several tests look
 * shortly before and shortly after the moment one is due.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Prefs.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

using engine::Prefs;

// Keys count from zero, so level 5 is stored under LevelStatusKey4. A level that was never written
// reads as 1, Lock, which is why an expected 1 can also mean that nothing was stored.
int StoredState(int level) {
    return Prefs::GetInt("LevelStatusKey" + std::to_string(level - 1), 1);
}

// A later launch into the main menu with every level template present and the given progress.
class LevelProgressTest : public GameTest {
protected:
    // The progress is stored before the launch, so the game comes up with it already in place.
    void Start(int resume, int frontier) {
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(resume);
        LocalStorage::SetLastLevel(frontier);
        LaunchPastLoading();
    }
    // Plays `n` from the grid or the menu: the level loads and starts.
    void Play(int n) {
        gc().LoadLevel(n);
        world->Step();
    }
};

// One win: cur is the level won, resume and frontier are the progress before it, and the fields
// from curState on are what must be found afterwards.
struct NextLevelCase : engine::testing::NamedCase {
    int cur, resume, frontier;
    bool unlockAll;
    int curState,
        nextState;  // stored states of cur and cur + 1 afterwards (1 Lock, 2 Processing, 3 Pass)
    int lastLevel, currentLevelID, storedCurrent;
};

class NextLevelDataTest : public LevelProgressTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelDataTest, NextLevelDataAdvancesOnlyFromTheFrontier) {
    const NextLevelCase& c = GetParam();
    Start(c.resume, c.frontier);
    gc().isUnlockAllLevel = c.unlockAll;
    // Set directly, without loading a level: NextLevelData is tested here as bookkeeping alone.
    gc().currentLevelID = c.cur;
    gc().NextLevelData();
    EXPECT_EQ(StoredState(c.cur), c.curState);
    // Level 80 is the last, so it has no following state to compare, and nextState in its row is
    // not read.
    if (c.cur < 80) {
        EXPECT_EQ(StoredState(c.cur + 1), c.nextState);
    }
    EXPECT_EQ(LocalStorage::LastLevel(), c.lastLevel);
    EXPECT_EQ(gc().currentLevelID, c.currentLevelID);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), c.storedCurrent);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, NextLevelDataTest,
    ::testing::Values(NextLevelCase{{"Frontier"}, 10, 10, 10, false, 3, 2, 11, 11, 11},
                      NextLevelCase{{"LastLevel"}, 80, 80, 80, false, 3, 3, 80, 80, 80},
                      NextLevelCase{{"ReplayOfAnEarlierLevel"}, 5, 30, 30, false, 1, 1, 30, 6, 6},
                      NextLevelCase{{"LevelAboveTheResumePoint"}, 40, 30, 30, false, 3, 1, 30, 30, 30},
                      // The frontier after a replay has moved the resume point below it still advances.
                      NextLevelCase{
                          {"FrontierBelowWhichTheResumePointLies"}, 30, 6, 30, false, 3, 2, 31, 31, 31},
                      NextLevelCase{{"UnlockAll"}, 5, 30, 30, true, 3, 2, 6, 6, 6}),
    engine::testing::CaseName());

TEST_F(LevelProgressTest, ReplayThenFrontierWinUnlocksTheNextLevel) {
    Start(30, 30);
    Play(5);
    gc().NextLevelData();  // replay of level 5 won
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 6);
    // The resume point is now 6 while the frontier is still 30, so this win has to be recognised
    // by the frontier and not by the resume point.
    Play(30);
    gc().NextLevelData();  // the frontier won from the grid
    EXPECT_EQ(StoredState(30), 3);
    EXPECT_EQ(StoredState(31), 2);
    EXPECT_EQ(LocalStorage::LastLevel(), 31);
    // The next-level step loads the level after it, not the same one again.
    gc().NextLevel();
    // NextLevelData has already moved currentLevelID to 31; NextLevel loads that level and does
    // not add one again.
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_31");
}

TEST_F(LevelProgressTest, SkippingLevel79LoadsLevel80BehindTheFade) {
    Start(79, 79);
    Play(79);
    gc().SkipLevel();
    // The progress is written as soon as the skip is made, while the old level is still on screen.
    // The swap itself falls between 0.4 and 0.5 seconds.
    EXPECT_EQ(StoredState(79), 3);
    EXPECT_EQ(StoredState(80), 2);
    world->StepSeconds(0.4);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_79");
    world->StepSeconds(0.1);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_80");
    EXPECT_TRUE(world->log().Contains("Current level ID = 80"));
    EXPECT_FALSE(LocalStorage::IsPassedAllLevel());
    EXPECT_EQ(LocalStorage::LastLevel(), 80);
}

TEST_F(LevelProgressTest, SkippingLevel80AtTheFrontierFinishesTheGame) {
    Start(80, 80);
    Play(80);
    gc().SkipLevel();
    world->StepSeconds(0.5);
    EXPECT_EQ(StoredState(80), 3);
    // Passing level 80 with the frontier also at 80 is what finishes the game. With no level to
    // follow, the skip clears the level and opens the level grid.
    EXPECT_TRUE(LocalStorage::IsPassedAllLevel());
    EXPECT_FALSE(Shown(ui().gamePlay.Get()));
    EXPECT_FALSE(gc().currentLevelPrefab);
    EXPECT_TRUE(ui().selectLevel->showing);
    world->Step();
    EXPECT_FALSE(gc().currentLevel);  // the instance is gone; the Ref reads as such
    // The numbers stay at 80, so they never point past the last level.
    EXPECT_EQ(gc().currentLevelID, 80);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 80);
    EXPECT_EQ(LocalStorage::LastLevel(), 80);
}

TEST_F(LevelProgressTest, SkippingLevel80AheadOfTheFrontierDoesNotFinishTheGame) {
    Start(30, 30);
    // The array counts from zero: index 79 is level 80, opened here while the frontier is still at
    // 30.
    gc().levels[79].SetState(LevelState::UnlockByAds);
    Play(80);
    gc().SkipLevel();
    world->StepSeconds(0.5);
    EXPECT_EQ(StoredState(80), 3);
    // Level 80 is stored as passed, but the frontier has not reached it, so the game is not
    // finished and the current level falls back to 30.
    EXPECT_FALSE(LocalStorage::IsPassedAllLevel());
    EXPECT_EQ(LocalStorage::LastLevel(), 30);
    EXPECT_EQ(gc().currentLevelID, 30);
    // The way out of level 80 is the same.
    EXPECT_FALSE(gc().currentLevelPrefab);
    EXPECT_TRUE(ui().selectLevel->showing);
}

TEST_F(LevelProgressTest, LoadLevelClampsTheNumberAndOpensTheScreen) {
    Start(10, 10);
    // Numbers outside 1 to 80 go to the nearest end: 0 loads level 1 and 200 loads level 80. The
    // stored ID is the clamped one.
    gc().LoadLevel(0);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_1");
    EXPECT_EQ(gc().currentLevelID, 1);
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    gc().LoadLevel(200);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_80");
    EXPECT_EQ(gc().currentLevelID, 80);
    EXPECT_EQ(ui().gamePlay->textLevel->text, "Level 80");
    EXPECT_EQ(ui().gamePlay->textLevelCaption->text, "Bring everyone home");
    EXPECT_TRUE(world->log().Contains("Load Level 80"));
    world->Step();
    // The previous instance is destroyed by the load: one level lives under the parent.
    EXPECT_EQ(gc().levelParent->childCount(), 1);
}

TEST_F(LevelProgressTest, AMissingCaptionKeepsThePreviousOne) {
    Start(10, 10);
    // Captions are indexed by level - 1, so four entries cover levels 1 to 4 and level 5 has none.
    // Index 3, emptied next, is level 4.
    gc().levelCaptions.resize(4);
    gc().levelCaptions[3] = "";
    Play(3);
    Play(4);
    EXPECT_EQ(ui().gamePlay->textLevelCaption->text, "");  // an empty caption is a caption
    // Puts a known, non-empty caption on screen, so that keeping it at level 5 can be told apart
    // from clearing it.
    Play(2);
    EXPECT_EQ(ui().gamePlay->textLevelCaption->text, "Find the lost key");
    world->log().Clear();
    Play(5);
    EXPECT_TRUE(world->log().Contains("MyDebug: Level 5 Missing LevelCaption "));
    EXPECT_EQ(ui().gamePlay->textLevelCaption->text, "Find the lost key");
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_5");
    EXPECT_EQ(ui().gamePlay->textLevel->text, "Level 5");
}

TEST_F(LevelProgressTest, AMissingOrBrokenTemplateChangesNothing) {
    Start(10, 10);
    // Two ways to fail: level 6 has a file that names an unknown component type, and level 7 has
    // no file at all.
    WriteContent("Levels/Level_6.json",
                 "{\"name\": \"Level_6\", \"components\": [{\"type\": \"NoSuchType\"}]}");
    std::filesystem::remove(engine::Resources::FilePath("Levels/Level_7"));
    Play(5);
    // The live instance of level 5. Both failed loads must leave this very object in place, with
    // its number and texts.
    engine::SceneObject* live = gc().currentLevelPrefab.Get();
    for (int n : {6, 7}) {
        world->log().Clear();
        gc().LoadLevel(n);
        world->Step();
        const std::string path = "Levels/Level_" + std::to_string(n);
        EXPECT_TRUE(
            world->log().ContainsSubstring("MyDebug: Level " + std::to_string(n) + " template " + path))
            << n;
        // The log writes level numbers with two digits, so a load of level 6 that went through
        // would have left "Load Level 06".
        EXPECT_FALSE(world->log().ContainsSubstring("Load Level 0" + std::to_string(n))) << n;
        EXPECT_EQ(gc().currentLevelPrefab.Get(), live) << n;
        EXPECT_TRUE(gc().currentLevel) << n;
        EXPECT_EQ(gc().currentLevelID, 5) << n;
        EXPECT_EQ(ui().gamePlay->textLevel->text, "Level 5") << n;
        EXPECT_EQ(ui().gamePlay->textLevelCaption->text, "Open the locked door") << n;
    }
}

TEST_F(LevelProgressTest, AnUnsetStepInTheHintListIsAnError) {
    Start(10, 10);
    nlohmann::json level = nlohmann::json::parse(ReadText(engine::Resources::FilePath("Levels/Level_6")));
    for (auto& c : level["components"])
        if (c["type"] == "Level") c["hints"].insert(c["hints"].begin() + 1, nullptr);
    WriteContent("Levels/Level_6.json", level.dump());
    world->log().Clear();
    Play(6);
    // Exactly one error is expected, and the level still loads: an unset step is reported, not
    // fatal.
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"MyDebug: Level 6 hint step 1 is not set"}));
    EXPECT_EQ(gc().currentLevelID, 6);
}

// One win whose follow-up level cannot load: cur, resume and frontier are the state before it, and
// the last three fields are what must hold afterwards.
struct UnloadableCase : engine::testing::NamedCase {
    int cur, resume, frontier;
    int missing;  // the level whose template is gone (or broken, when negative)
    int currentLevelID, storedCurrent, lastLevel;
};

class UnloadableNextLevelTest : public LevelProgressTest,
                                public ::testing::WithParamInterface<UnloadableCase> {};

TEST_P(UnloadableNextLevelTest, ProgressNeverMovesOntoALevelThatCannotLoad) {
    const UnloadableCase& c = GetParam();
    Start(c.resume, c.frontier);
    // The sign only selects the kind of damage: 6 deletes the template of level 6, -6 replaces it
    // with one that cannot be built.
    const int gone = std::abs(c.missing);
    const std::string path = "Levels/Level_" + std::to_string(gone);
    if (c.missing < 0) {
        WriteContent(path + ".json", R"({"name": "L", "components": [{"type": "NoSuchType"}]})");
    } else {
        std::filesystem::remove(engine::Resources::FilePath(path));
        // Without this, a template read earlier could still be served from the cache after its
        // file is gone.
        engine::Resources::ClearCache();
    }
    Play(c.cur);
    // Cleared so that the messages checked below come from NextLevelData and not from loading the
    // level.
    world->log().Clear();
    gc().NextLevelData();
    EXPECT_EQ(gc().currentLevelID, c.currentLevelID);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), c.storedCurrent);
    EXPECT_EQ(LocalStorage::LastLevel(), c.lastLevel);
    EXPECT_EQ(StoredState(c.cur), 3) << "the win still counts";
    EXPECT_TRUE(world->log().ContainsSubstring("MyDebug: Level " + std::to_string(gone) + " template " +
                                               path + " cannot be loaded"));
    EXPECT_TRUE(world->log().ContainsSubstring("staying on level " + std::to_string(c.cur)));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, UnloadableNextLevelTest,
    ::testing::Values(UnloadableCase{{"FrontierNextMissing"}, 5, 5, 5, 6, 5, 5, 5},
                      UnloadableCase{{"FrontierNextBroken"}, 5, 5, 5, -6, 5, 5, 5},
                      UnloadableCase{{"ReplayNextMissing"}, 3, 10, 10, 4, 3, 10, 10},
                      UnloadableCase{{"AboveTheResumePointFrontierMissing"}, 20, 10, 10, 10, 20, 10, 10}),
    engine::testing::CaseName());

// Skipping onto a missing level: the fade brings the same level back, playable.
TEST_F(LevelProgressTest, SkippingOntoALevelThatCannotLoadBringsTheSameLevelBack) {
    Start(5, 5);
    std::filesystem::remove(engine::Resources::FilePath("Levels/Level_6"));
    engine::Resources::ClearCache();
    Play(5);
    gc().SkipLevel();
    // Long enough for the whole fade, so the level found below is the one the player gets back.
    world->StepSeconds(1.0);
    EXPECT_EQ(gc().currentLevelID, 5);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 5);
    EXPECT_EQ(StoredState(6), 1);
    ASSERT_TRUE(gc().currentLevel);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_5");
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
}

TEST_F(LevelProgressTest, AWinEndsTheLevelOnceAndOpensTheWinScreenASecondLater) {
    Start(10, 10);
    Play(10);
    int finishes = 0;
    Callback onFinish([&] { ++finishes; });
    EventDispacher::AddListener(EventName::GameFinish, onFinish);
    // Shown first, so that the win can be seen to clear hintShowed.
    level()->ShowHint();
    gc().DOWin();
    // The level is already won, so neither this loss nor the second win may change its flags or
    // send another GameFinish.
    gc().DOLose();
    gc().DOWin();
    EventDispacher::RemoveListener(EventName::GameFinish, onFinish);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(level()->isWin);
    EXPECT_FALSE(level()->isLose);
    EXPECT_TRUE(level()->isBlocked);
    EXPECT_FALSE(level()->hintShowed);

    world->StepSeconds(0.9);
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    // 0.9 + 0.15 = 1.05 seconds, just past the one-second delay before the win screen.
    world->StepSeconds(0.15);
    EXPECT_TRUE(IsCurrent(ui().win.Get()));
    EXPECT_FALSE(Shown(ui().gamePlay.Get()));
    EXPECT_TRUE(Shown(ui().win.Get()));
    // The loss that came after never reloads the level.
    world->StepSeconds(2.0);
    // The one load is the Play above; a reload by the ignored loss would have logged a second.
    EXPECT_EQ(world->log().Count("Load Level 10"), 1);
}

struct LostLevel : engine::testing::NamedCase {
    int level;
};

class LossReloadTest : public LevelProgressTest, public ::testing::WithParamInterface<LostLevel> {};

TEST_P(LossReloadTest, ALossReloadsBehindTheFadeAndFromLevelFourRequestsAnInterstitial) {
    const int n = GetParam().level;
    Start(10, 10);
    Play(n);
    // Kept for comparing addresses only: the object is destroyed by the reload, so it must not be
    // read through afterwards.
    engine::SceneObject* lost = gc().currentLevelPrefab.Get();
    // Compared as a difference, since requests may have been made before the loss.
    const int before = InterstitialRequests();
    gc().DOLose();
    EXPECT_TRUE(level()->isLose);
    world->StepSeconds(0.52);  // the completion has run and the fade has started
    EXPECT_EQ(InterstitialRequests() - before, n >= 4 ? 1 : 0);
    EXPECT_EQ(gc().currentLevelPrefab.Get(), lost);
    // 0.52 + 0.45 = 0.97 seconds after the loss, by which time the fade has covered the screen and
    // the reload is done.
    world->StepSeconds(0.45);
    ASSERT_TRUE(gc().currentLevelPrefab);
    EXPECT_NE(gc().currentLevelPrefab.Get(), lost);
    EXPECT_EQ(gc().currentLevelID, n);
    world->Step();
    EXPECT_FALSE(level()->isLose) << "a fresh instance";
}

// Levels 3 and 4 stand on either side of the limit for the interstitial.
INSTANTIATE_TEST_SUITE_P(Levels, LossReloadTest,
                         ::testing::Values(LostLevel{{"Level3"}, 3}, LostLevel{{"Level4"}, 4}),
                         engine::testing::CaseName());

TEST_F(LevelProgressTest, TheItemOfferComesWithEveryFifthLevelFromThree) {
    Start(80, 80);
    for (int n = 1; n <= 80; ++n) {
        // Closed before each round, or an offer left open by the previous level would be counted
        // for this one.
        ui().shopUnlockPopup->gameObject()->SetActive(false);
        gc().currentLevelID = n;
        gc().NextLevel();
        world->StepSeconds(0.45);
        EXPECT_FALSE(UnlockOfferOpen()) << n;
        world->StepSeconds(0.1);
        // True for 3, 8, 13 and so on up to 78. The offer appears between 0.45 and 0.55 seconds
        // after NextLevel.
        EXPECT_EQ(UnlockOfferOpen(), n >= 3 && (n - 3) % 5 == 0) << n;
    }
    // A reload never offers.
    ui().shopUnlockPopup->gameObject()->SetActive(false);
    // Level 8 is one that brings the offer through NextLevel, so its absence here is due to the
    // reload and not to the number.
    Play(8);
    gc().ReloadLevel();
    world->StepSeconds(1.0);
    EXPECT_FALSE(UnlockOfferOpen());
}

TEST_F(LevelProgressTest, AHintAfterAWrongMoveReloadsAndShowsTheFreshLevelsFirstHint) {
    Start(10, 10);
    Play(7);
    engine::SceneObject* marked = gc().currentLevelPrefab.Get();
    // The name is taken from the loaded template, so the test does not depend on what the step is
    // called.
    const std::string firstShown = "Showed Hint " + Must(level()->hints.front().Get()).gameObject()->name();
    level()->ResetHint();
    world->log().Clear();
    gc().UseHint();
    // The reload and the analytics report happen at once.
    EXPECT_NE(gc().currentLevelPrefab.Get(), marked);
    EXPECT_TRUE(world->log().Contains("Hint Level 07"));
    EXPECT_TRUE(world->log().Contains("Load Level 07"));
    // The hint waits about half a second after the reload: absent at 0.45 seconds, shown by 0.55.
    world->StepSeconds(0.45);
    EXPECT_FALSE(world->log().Contains(firstShown));
    world->StepSeconds(0.1);
    EXPECT_TRUE(world->log().Contains(firstShown));
    EXPECT_TRUE(level()->hintShowed);
    EXPECT_FALSE(level()->reloadLevelToShowHint);
    EXPECT_EQ(level()->CurrentHintStep, 0);

    // Without a wrong move the hint shows at once, on the same instance.
    level()->HideHint();
    engine::SceneObject* live = gc().currentLevelPrefab.Get();
    world->log().Clear();
    gc().UseHint();
    EXPECT_EQ(gc().currentLevelPrefab.Get(), live);
    EXPECT_TRUE(world->log().Contains(firstShown));
    EXPECT_TRUE(world->log().Contains("Hint Level 07"));
}

TEST_F(LevelProgressTest, DelayedStepsWhoseObjectsAreGoneOnlyLog) {
    Start(10, 10);
    Play(7);
    level()->ResetHint();
    gc().UseHint();
    // The controller goes before its delayed hint fires.
    world->scene().Destroy(gc().gameObject());
    world->StepSeconds(0.6);
    EXPECT_TRUE(world->log().ContainsSubstring("MissingReference"));
    EXPECT_FALSE(world->log().Contains("Showed Hint Hint_7"));
}

TEST_F(LevelProgressTest, AfterDestroyLevelTheOldLevelIsGoneForEveryCaller) {
    Start(10, 10);
    Play(7);
    gc().DestroyLevel();
    // The destroyed objects go away with this frame, after which both references read as empty.
    world->Step();
    EXPECT_FALSE(gc().currentLevelPrefab);
    EXPECT_FALSE(gc().currentLevel);
    world->log().Clear();
    // With no level loaded, the win, the loss and the hint have nothing to act on and must not log
    // an error. The skip still works, as the level number outlives the instance.
    gc().DOWin();
    gc().DOLose();
    gc().UseHint();
    gc().SkipLevel();
    world->StepSeconds(0.5);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
    // A skip of a replayed level moves on to the level after it.
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_8");
}

}  // namespace
}  // namespace game::testing
