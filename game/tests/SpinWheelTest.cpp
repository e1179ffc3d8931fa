// The lucky wheel: the weighted draw, the rotation that lands the drawn piece, the reserve for
// the skin piece, the grants and the popup's flow for one rewarded advertisement per spin.
#include <gtest/gtest.h>

#include <map>

#include "engine/Random.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/UIController/Popup/Spin/PickerWheel.hpp"
#include "game/UIController/Popup/Spin/RewardSpin.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {
namespace {

// Works on two kinds of wheel: the game's own one inside the spin popup, reached through Popup and
// Wheel once the game has launched, and bare wheels made from a list of chances for checks of the
// draw and the angles.
class SpinWheelTest : public MetaTest {
protected:
    SpinPopup& Popup() { return Must(ui().spinPopup.Get()); }
    PickerWheel& Wheel() { return Must(Popup().pickerWheel.Get()); }
    // A bare wheel of pieces with these chances (no rewards).
    PickerWheel& BareWheel(const std::vector<float>& chances) {
        engine::SceneObject* o = world->Create("BareWheel");
        PickerWheel& wheel = *o->AddComponent<PickerWheel>();
        for (float c : chances) wheel.wheelPieces.push_back(WheelPiece{0, 0, c, nullptr});
        // Prepare has to run after the pieces are added, since it derives the piece angle, the
        // running weights and the list of drawable indices from them.
        wheel.Prepare();
        return wheel;
    }
    // Opens the popup and lets the spin button grow in.
    void OpenWheel() {
        Popup().OnOpen();
        world->StepSeconds(0.8);
    }
    // Taps spin and plays the advertisement through; the wheel then turns.
    void SpinForAd() {
        // The advertisement must be ready before the tap: a tap with none ready starts no spin,
        // and there would be nothing to reward.
        SetRewardedReady();
        TapUi("SpinPopup/Container/BtnSpin");
        RewardAd();
    }
    // The piece index the wheel will draw next (a copy of its generator's state decides it).
    static std::map<int, int> Tally(PickerWheel& wheel, int draws) {
        // These are real draws and advance the wheel's generator, so a repeatable tally needs
        // SeedRandom first. A piece that is not drawn gets no entry at all, not an entry of zero.
        std::map<int, int> seen;
        for (int i = 0; i < draws; ++i) ++seen[wheel.DrawPieceIndex()];
        return seen;
    }
};

TEST_F(SpinWheelTest, PieceAnglesAreWholeDegreesAndTheTargetTurnsNineTimesMore) {
    Launch();
    struct Case {
        int pieces;
        float angle;
    };
    // The angle is 360 divided by the number of pieces, cut to whole degrees. Seven pieces give
    // 51.43, kept as 51, so they cover 357 degrees and leave 3 over; the other counts divide
    // evenly.
    for (Case c : {Case{2, 180}, Case{7, 51}, Case{8, 45}, Case{12, 30}}) {
        PickerWheel& wheel = BareWheel(std::vector<float>(static_cast<size_t>(c.pieces), 100.0f));
        EXPECT_EQ(wheel.pieceAngle, c.angle) << c.pieces;
    }
    PickerWheel& seven = BareWheel(std::vector<float>(7, 100.0f));
    // The target is ten full turns plus the piece's own angle, negated to turn clockwise: 6 * 51 =
    // 306, so piece 6 aims at -3906 and piece 0 at -3600.
    EXPECT_EQ(seven.TargetEuler(6).z, -(3600.0f + 306.0f));
    EXPECT_EQ(seven.TargetEuler(0).z, -3600.0f);
}

TEST_F(SpinWheelTest, TheWeightedDrawFollowsTheChances) {
    Launch();
    struct Case {
        const char* name;
        std::vector<float> chances;
        std::vector<int> never;  // indices never drawn
    };
    const Case cases[] = {
        {"even", {100, 100, 100, 100}, {}},
        {"zero chances are never drawn", {0, 100, 0, 100}, {0, 2}},
        {"a zero first piece", {0, 50}, {0}},
        {"only the last", {0, 0, 0, 10}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickerWheel& wheel = BareWheel(c.chances);
        // The fixed seed makes the 2000 draws the same on each run, so the tolerance below cannot
        // fail by chance now and then.
        wheel.SeedRandom(11);
        const std::map<int, int> seen = Tally(wheel, 2000);
        for (int i : c.never) EXPECT_EQ(seen.count(i), 0u) << i;
        double total = 0;
        for (float ch : c.chances) total += ch;
        for (size_t i = 0; i < c.chances.size(); ++i) {
            // A piece's share is its chance over the total: four chances of 100 give 2000 * 100 /
            // 400 = 500 draws each, accepted from 380 to 620. For {0, 50} the second piece must
            // take all 2000.
            const double expected = 2000.0 * c.chances[i] / total;
            const auto it = seen.find(static_cast<int>(i));
            // A piece missing from the tally counts as zero draws, which is the expected figure
            // for a zero chance.
            const int got = it == seen.end() ? 0 : it->second;
            EXPECT_NEAR(got, expected, 120.0) << i;
        }
    }
    // Running weights are the running sums of the chances.
    PickerWheel& wheel = BareWheel({10, 0, 30});
    // For chances 10, 0 and 30 the running sums are 10, 10 and 40. The middle piece adds nothing,
    // so its weight equals that of the piece before it, and its index is left out of the drawable
    // ones.
    EXPECT_EQ(wheel.accumulatedWeight, 40.0);
    EXPECT_EQ(wheel.wheelPieces[1].weight, 10.0);
    EXPECT_EQ(wheel.wheelPieces[2].weight, 40.0);
    EXPECT_EQ(wheel.nonZeroChancesIndices, (std::vector<int>{0, 2}));
    // The same seed draws the same pieces.
    PickerWheel& a = BareWheel({5, 10, 20, 40});
    PickerWheel& b = BareWheel({5, 10, 20, 40});
    a.SeedRandom(99);
    b.SeedRandom(99);
    // The draws are compared pairwise, so the two wheels must agree on the order of the pieces and
    // not only on the totals.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.DrawPieceIndex(), b.DrawPieceIndex());
}

TEST_F(SpinWheelTest, AllChancesZeroIsLoggedAndEverySpinLandsOnTheFirstPiece) {
    Launch();
    PickerWheel& wheel = BareWheel({0, 0, 0});
    EXPECT_TRUE(world->log().Contains("You can't set all pieces chance to zero"));
    wheel.SeedRandom(3);
    // With no weight to choose by, the draw still yields a valid index: all 200 draws give 0, and
    // callers need no special case for an unusable wheel.
    EXPECT_EQ(Tally(wheel, 200), (std::map<int, int>{{0, 200}}));
}

TEST_F(SpinWheelTest, TheFastRotationRuleTurnsTheWheelClockwiseByNineTurnsPlusTheAngle) {
    LaunchToMenu();
    PickerWheel& wheel = Wheel();
    wheel.Prepare();
    engine::Transform& circle = *wheel.wheelCircle;
    // The fast rule moves a change of more than 180 degrees once by 360: 0 -> -3645 turns -3285.
    circle.SetLocalEulerAngles({0, 0, 0});
    engine::DORotate(&circle, engine::Vector3{0, 0, -3645.0f}, 1.0f).SetEase(engine::Ease::Linear);
    // Adding 3600 keeps the left side of the modulo positive: -1642.5 + 3600 = 1957.5, and taking
    // off five turns of 360 leaves 157.5.
    world->StepSeconds(0.5);
    // Half way on a linear ease: -1642.5, that is 157.5 (a -3645 turn would stand at 337.5).
    EXPECT_NEAR(std::fmod(circle.localEulerAngles().z + 3600.0f, 360.0f), 157.5f, 0.5f);

    // A spin drawn onto piece 1 (45 degrees) aims at -3645 and lands there exactly.
    wheel.Reset();
    // Rigs the draw by hand. Chances, drawable indices, running weights and total have to agree,
    // as Prepare would have left them: only piece 1 has a chance, so the weights run 0, 100, 100
    // and so on, with a total of 100.
    for (WheelPiece& p : wheel.wheelPieces) p.chance = 0;
    wheel.wheelPieces[1].chance = 100;
    wheel.nonZeroChancesIndices = {1};
    wheel.accumulatedWeight = 0;
    for (WheelPiece& p : wheel.wheelPieces) p.weight = p.index >= 1 ? 100 : 0;
    wheel.accumulatedWeight = 100;
    int landed = -1;
    // Stays at -1 until the callback runs, which tells "not landed yet" apart from landing on
    // piece 0.
    wheel.OnSpinEnd([&](WheelPiece p) { landed = p.index; });
    wheel.Spin();
    EXPECT_TRUE(world->log().Contains("result: Hint, angle: 45"));
    EXPECT_TRUE(wheel.IsSpinning());
    wheel.Spin();  // ignored while it turns
    // The turn takes five seconds: at 4.9 the callback must not have run, at 5.1 it must have.
    world->StepSeconds(4.9);
    EXPECT_EQ(landed, -1);
    world->StepSeconds(0.2);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(wheel.IsSpinning());
    // The result is logged once per accepted spin, so a count of one shows that the second call
    // neither drew again nor restarted the turn.
    EXPECT_EQ(world->log().Count("result: Hint, angle: 45"), 1);
    const engine::Vector3 e = circle.eulerAngles();
    // The modulo keeps the sign of its left side, so a turn is added and the modulo taken again to
    // bring the angle into 0 to 360: -45 becomes 315, and 315 stays 315.
    const float z = std::fmod(std::fmod(e.z, 360.0f) + 360.0f, 360.0f);
    EXPECT_NEAR(z, 360.0f - 45.0f, 0.01f);
    // The callback is dropped once it has run, so it must be registered again for each spin.
    EXPECT_FALSE(wheel.onSpinEndEvent);
}

TEST_F(SpinWheelTest, WhenEverySpinItemIsOwnedTheSkinPieceShowsTheReserve) {
    LaunchToMenu();
    PickerWheel& wheel = Wheel();
    // Points into the wheel's own vector, so it shows what Reset changes in the piece, but it
    // would dangle if pieces were added or removed.
    WheelPiece* skin = nullptr;
    for (WheelPiece& p : wheel.wheelPieces)
        if (p.rewardSpin->rewardType == RewardType::Skin) skin = &p;
    ASSERT_TRUE(skin);
    // Keeps hold of the original reward, because Reset later makes the piece point at the reserve
    // instead.
    RewardSpin& skinReward = *skin->rewardSpin;
    OpenWheel();
    EXPECT_TRUE(skinReward.gameObject()->activeSelf());
    EXPECT_FALSE(wheel.rewardSpinReserve->gameObject()->activeSelf());
    OwnAll(ShopItemUnlockType::Spin);
    // Ownership is looked at again on Reset, which swaps the piece's reward for the reserve, hides
    // the skin reward and shows the reserve in its place.
    wheel.Reset();
    EXPECT_EQ(skin->rewardSpin.Get(), wheel.rewardSpinReserve.Get());
    EXPECT_FALSE(skinReward.gameObject()->activeSelf());
    EXPECT_TRUE(wheel.rewardSpinReserve->gameObject()->activeSelf());
}

TEST_F(SpinWheelTest, ASpinPaysItsPieceCoinsOnLandingTheOthersOneSecondLater) {
    LaunchToMenu();
    OpenWheel();
    // A copy is needed because each case below points all pieces of the live wheel at a single
    // reward; without it the second case could no longer find its own.
    const std::vector<WheelPiece> authored = Wheel().wheelPieces;
    struct Case {
        RewardType type;
        int amount;
        const char* text;
    };
    for (const Case& c : {Case{RewardType::Coin, 100, "x100"}, Case{RewardType::Hint, 2, "x2"},
                          Case{RewardType::Skip, 1, "x1"}, Case{RewardType::Skin, 0, ""},
                          Case{RewardType::NoAds1Day, 0, "1day"}}) {
        SCOPED_TRACE(RewardTypeName(c.type));
        // Every piece gives this reward.
        PickerWheel& wheel = Wheel();
        RewardSpin* reward = nullptr;
        // Coin rewards must match by amount as well as by type. For the other types the amount is
        // not compared, since it is overwritten below, and the last match wins.
        for (const WheelPiece& p : authored)
            if (p.rewardSpin->rewardType == c.type &&
                (c.type != RewardType::Coin || p.rewardSpin->amount == c.amount))
                reward = p.rewardSpin.Get();
        ASSERT_TRUE(reward);
        reward->amount = c.amount;
        for (WheelPiece& p : wheel.wheelPieces) p.rewardSpin = reward;
        // Read before the spin, so that the later checks stay with the item on offer at the tap,
        // whatever the reward holds afterwards.
        const ShopItem* item = c.type == RewardType::Skin ? reward->unlockItem->_currentItem.Get() : nullptr;
        if (c.type == RewardType::Skin) {
            ASSERT_TRUE(item);
        }
        // The cases share one running game and its storage, so gains are measured against these
        // starting values and not against zero.
        const int coins = LocalStorage::Coin();

        const int spins = AnalyticsEvents("Lucky_Spin");
        const int hints = LocalStorage::Hint();
        const int skips = LocalStorage::Skip();
        SpinForAd();
        EXPECT_EQ(AnalyticsEvents("Lucky_Spin"), spins + 1);
        EXPECT_FALSE(Popup().btnSpin->interactable);
        world->StepSeconds(5.0);
        // Landed: the result shows while the grant runs.
        ASSERT_TRUE(world->StepUntil([&] { return Popup().panelResult->activeSelf(); }, 0.2));
        EXPECT_EQ(Popup().resultItemAmount->text, c.text);
        world->StepSeconds(0.55);
        EXPECT_TRUE(
            world->log().ContainsSubstring(std::string("Spin wheel reward : ") + RewardTypeName(c.type)));
        switch (c.type) {
            case RewardType::Coin:
                EXPECT_EQ(LocalStorage::Coin(), coins + 100);
                break;
            case RewardType::Hint:
                EXPECT_EQ(LocalStorage::Hint(), hints + 2);
                break;
            case RewardType::Skip:
                EXPECT_EQ(LocalStorage::Skip(), skips + 1);
                break;
            case RewardType::Skin:
                EXPECT_TRUE(item->isUnlocked());
                // The grant puts the item on as well as unlocking it. Hats and other items are
                // kept under separate current IDs, so the item's type decides which one to read.
                EXPECT_EQ(
                    item->itemType == "hat" ? LocalStorage::CurrentHatID() : LocalStorage::CurrentSkinID(),
                    item->itemID);
                break;
            case RewardType::NoAds1Day:
                EXPECT_TRUE(LocalStorage::RemoveAds1Day());
                EXPECT_FALSE(LocalStorage::HasNoAds1DayEnded());
                EXPECT_TRUE(world->log().Contains("Set No Ads"));
                break;
        }
        // The wheel is back at zero while the result shows.
        EXPECT_NEAR(Wheel().wheelCircle->localEulerAngles().z, 0.0f, 1e-3);
        // Non-coin rewards complete 1 s after the grant; coins once they have landed.
        if (c.type != RewardType::Coin) {
            // The panel is still up 0.55 + 0.9 = 1.45 s after it appeared, and has to be gone by
            // the check after the last step, at 1.95 s.
            world->StepSeconds(0.9);
            EXPECT_TRUE(Popup().panelResult->activeSelf());
            world->StepSeconds(0.2);
        } else {
            // The coin flight is waited for by its flag and not by a fixed time; five seconds is
            // only the limit after which the test gives up.
            ASSERT_TRUE(world->StepUntil([&] { return !ui().IsFlyingCoin; }, 5.0));
        }
        world->StepSeconds(0.3);
        EXPECT_FALSE(Popup().panelResult->activeSelf());
        EXPECT_TRUE(Popup().btnSpin->interactable);
        EXPECT_FALSE(Popup().IsSpinRequested());
    }
}

TEST_F(SpinWheelTest, OneAdvertisementGivesOneSpinWhateverTheTaps) {
    LaunchToMenu();
    OpenWheel();
    SetRewardedReady();
    TapUi("SpinPopup/Container/BtnSpin");
    // The second tap comes while the first request is still open, so it must add neither an event
    // nor another advertisement.
    TapUi("SpinPopup/Container/BtnSpin");
    EXPECT_EQ(AnalyticsEvents("Lucky_Spin"), 1);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    RewardAd();
    EXPECT_TRUE(Wheel().IsSpinning());
    // Taps during the turn and the result do nothing.
    world->StepSeconds(2.0);
    // Calls the handler directly, past the disabled button, so the popup's own check for a running
    // spin is what has to refuse it. The two calls fall at 2 s, during the turn, and at 5.3 s,
    // while the result is dealt with.
    Popup().OnClickSpin();
    world->StepSeconds(3.3);
    Popup().OnClickSpin();
    // At 8.3 s the whole flow is over, so a second reward started by either call would show up in
    // the counts.
    world->StepSeconds(3.0);
    EXPECT_EQ(AnalyticsEvents("Lucky_Spin"), 1);
    EXPECT_EQ(LogCount("Spin wheel reward : "), 1);
    // Once the result has closed, the next tap asks for the next advertisement.
    EXPECT_FALSE(Popup().IsSpinRequested());
    SetRewardedReady();
    TapUi("SpinPopup/Container/BtnSpin");
    EXPECT_EQ(AnalyticsEvents("Lucky_Spin"), 2);
}

TEST_F(SpinWheelTest, WithoutAnAdvertisementNoSpinStartsAndTheButtonStaysFree) {
    LaunchToMenu();
    OpenWheel();
    TapUi("SpinPopup/Container/BtnSpin");
    world->StepSeconds(6.0);
    // By now a five-second turn would be over, so this check alone would miss a spin that started
    // and ended; the result line, logged when a spin starts, covers that case.
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_EQ(LogCount("result: "), 0);
    EXPECT_FALSE(Popup().IsSpinRequested());
    TapUi("SpinPopup/Container/BtnSpin");
    // The event counts accepted taps and not spins, so it rises to two although no wheel has
    // turned. It also shows that the first failed request did not block the second.
    EXPECT_EQ(AnalyticsEvents("Lucky_Spin"), 2);
}

TEST_F(SpinWheelTest, ASkinPieceWithoutAnItemPaysNothing) {
    LaunchToMenu();
    OpenWheel();
    RewardSpin* skin = nullptr;
    for (WheelPiece& p : Wheel().wheelPieces)
        if (p.rewardSpin->rewardType == RewardType::Skin) skin = p.rewardSpin.Get();
    ASSERT_TRUE(skin);
    // Rewarded is called on the piece directly, so the missing item is met without an
    // advertisement or a turn.
    skin->unlockItem->_currentItem = nullptr;
    bool done = false;
    skin->Rewarded([&] { done = true; });
    EXPECT_EQ(LogCount("the Skin piece holds no shop item"), 1);
    world->StepSeconds(1.05);
    // The completion still comes after the usual second even though nothing was paid; whoever
    // waits for it is not left hanging.
    EXPECT_TRUE(done);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    EXPECT_EQ(LocalStorage::CurrentSkinID(), 0);
}

TEST_F(SpinWheelTest, ClosingRequestsAnInterstitialFromLevelThreeAndPlaysTheMenuMusic) {
    // Set before the launch, so the game starts with the level from which closing the popup asks
    // for an interstitial.
    LocalStorage::SetCurrentLevelID(3);
    LaunchToMenu();
    OpenWheel();
    // Requests made during the launch or the opening are left out by counting from here.
    const int before = InterstitialRequests();
    TapUi("SpinPopup/Container/BtnClose");
    world->StepSeconds(0.5);
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
    EXPECT_EQ(InterstitialRequests(), before + 1);
    // The music is read 1.6 s after the tap, later than the popup's state, to leave time for the
    // change of track.
    world->StepSeconds(1.1);
    EXPECT_EQ(PlayingMusic(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
