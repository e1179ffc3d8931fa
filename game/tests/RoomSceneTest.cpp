// A room in play: its locks, the character's walks and where taps send it, the decor items'
// reactions and pets, depth sorting, idle coins and their collection, and the character's looks.
#include <gtest/gtest.h>

#include "engine/MeshRenderer.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/Popup/Room/RoomParts.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/RoomFixture.hpp"

namespace game::testing {
namespace {

class RoomSceneTest : public RoomTest {
protected:
    // The popup opened by code at `level` (no fade): the room starts on the next frame. The
    // character is then held still at `hold`, away from every coin point, and, unless asked
    // otherwise, the pets rest in the far corner where no tap of these tests lands.
    void OpenStill(int level = 5, int room = 1, engine::Vector3 hold = {0.0f, 2.2f, 0.0f},
                   bool pets = false) {
        AtMenu(level);
        Popup().RoomOpenID = room;
        Popup().OnOpen();
        world->Step();
        ASSERT_NE(Popup().CurrentRoom(), nullptr);
        Hold(hold);
        if (pets) return;
        for (const auto& ref : Shown().items) {
            if (!ref->isPet) continue;
            ref->coMoving.Stop(*ref);
            ref->transform()->SetPosition({-4.6f, -2.3f, 0.0f});
        }
    }
    void Hold(engine::Vector3 at) {
        Shown().coMoving.Stop(Shown());
        Character().SetPosition(at);
    }
    void SetMinutesSinceClaim(double minutes) {
        LocalStorage::SetRoomCoinLastClaimed(world->clock().Now().AddMinutes(-minutes));
    }
    std::vector<engine::SceneObject*> Coins() {
        std::vector<engine::SceneObject*> out;
        for (engine::Transform* c : Shown().transform()->children())
            if (c->gameObject() != Shown().coinPrefab.Get() &&
                c->gameObject()->GetComponent<RoomCoinCollision>() && !c->gameObject()->IsDestroying())
                out.push_back(c->gameObject());
        return out;
    }
};

TEST(RoomRulesTest, ABatchPaysOneCoinPerFiveMinutesUpToTwenty) {
    const std::pair<long long, int> cases[] = {{-1, 0},  {0, 0},    {4, 0},    {5, 1},    {9, 1},    {10, 2},
                                               {99, 19}, {100, 20}, {104, 20}, {105, 20}, {1000, 20}};
    for (const auto& [minutes, coins] : cases) EXPECT_EQ(Room::CoinBatchSize(minutes), coins) << minutes;
}

TEST(RoomRulesTest, LowerObjectsDrawInFront) {
    struct Case {
        float y, offset;
        int order;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 5000}, {1.5f, 0.0f, 4998}, {-1.5f, 0.0f, 5001}, {-0.3f, 0.5f, 5000},
        {2.0f, 0.5f, 4998}, {5000.5f, 0.0f, 0}, {5001.5f, 0.0f, -1}};  // truncated toward zero, not down
    for (const Case& c : cases) EXPECT_EQ(Isometric2D::SortingOrderAt(c.y, c.offset), c.order) << c.y;
}

TEST_F(RoomSceneTest, TheFirstOpeningStampsTheClaimTimeAndPaysNothing) {
    ASSERT_FALSE(engine::Prefs::HasKey(LocalStorage::RoomClaimCoinLastTimeKey));
    OpenStill();
    EXPECT_TRUE(engine::Prefs::HasKey(LocalStorage::RoomClaimCoinLastTimeKey));
    EXPECT_TRUE(Coins().empty());
    world->StepSeconds(10.2);
    EXPECT_TRUE(Coins().empty());
}

struct IdleTime : engine::testing::NamedCase {
    double minutes;
    int coins;
};

class RoomIdleCoinsTest : public RoomSceneTest, public ::testing::WithParamInterface<IdleTime> {};

TEST_P(RoomIdleCoinsTest, IdleTimeIsPaidOnce) {
    const IdleTime& c = GetParam();
    SetMinutesSinceClaim(c.minutes);
    OpenStill();
    ASSERT_EQ(static_cast<int>(Coins().size()), c.coins);
    // Left alone, the room does not pay the same time again.
    world->StepSeconds(21.0);
    EXPECT_EQ(static_cast<int>(Coins().size()), c.coins);
}

// A clock set back before the last collection pays nothing.
INSTANTIATE_TEST_SUITE_P(Minutes, RoomIdleCoinsTest,
                         ::testing::Values(IdleTime{{"ClockSetBackAnHour"}, -60.0, 0},
                                           IdleTime{{"FourAndAHalf"}, 4.5, 0}, IdleTime{{"Five"}, 5.0, 1},
                                           IdleTime{{"Twelve"}, 12.0, 2},
                                           IdleTime{{"NinetyNineAndAHalf"}, 99.5, 19},
                                           IdleTime{{"ThreeHundred"}, 300.0, 20}),
                         engine::testing::CaseName());

// A coin gone (without a collection) comes back with the next batch, 10 s and a frame after the
// last one.
TEST_F(RoomSceneTest, ABatchTopsUpEveryTenSeconds) {
    SetMinutesSinceClaim(10.0);
    OpenStill();
    ASSERT_EQ(Coins().size(), 2u);
    world->StepSeconds(4.0);
    world->scene().Destroy(Coins().front());
    world->Step();
    ASSERT_EQ(Coins().size(), 1u);
    const float t = Shown().timeToGenerateCoin;
    world->StepSeconds(10.0 - t - 0.05);
    EXPECT_EQ(Coins().size(), 1u);
    world->StepSeconds(0.1);
    EXPECT_EQ(Coins().size(), 2u);
    // Coins lie at a coin point, within the spread, at its z.
    for (engine::SceneObject* coin : Coins()) {
        const engine::Vector3 p = coin->transform()->position();
        bool near = false;
        for (const auto& a : Shown().coinRandomTrans) {
            const engine::Vector3 q = a->position();
            near = near ||
                   (std::abs(p.x - q.x) <= 0.5f + 1e-4f && std::abs(p.y - q.y) <= 0.2f + 1e-4f && p.z == q.z);
        }
        EXPECT_TRUE(near);
    }
}

TEST_F(RoomSceneTest, IdleMinutesCountBetweenInstantsWhateverTheOffsetTheyWereStoredIn) {
    // Claimed three minutes ago by a device five hours behind UTC: three minutes, no coin.
    const engine::DateTime now = world->clock().Now();
    constexpr int64_t minute = 60 * engine::TimeSpan::TicksPerSecond;
    const engine::DateTime west{now.UtcTicks() - 3 * minute - 300 * minute, -300,
                                engine::DateTimeKind::Local};
    LocalStorage::SetRoomCoinLastClaimed(west);
    EXPECT_EQ(Room::MinutesSinceLastClaim(), 3);
    OpenStill();
    EXPECT_TRUE(Coins().empty());
    // Twelve minutes ago, stored east of UTC: two coins.
    Popup().OnClose();
    world->Step();
    const engine::DateTime east{now.UtcTicks() - 12 * minute + 120 * minute, 120,
                                engine::DateTimeKind::Local};
    LocalStorage::SetRoomCoinLastClaimed(east);
    Popup().OnOpen();
    world->Step();
    EXPECT_EQ(Coins().size(), 2u);
}

TEST_F(RoomSceneTest, WalkingOverACoinCollectsItAndStampsTheTime) {
    SetMinutesSinceClaim(30.0);
    LocalStorage::SetCoin(10);
    OpenStill();
    ASSERT_EQ(Coins().size(), 6u);
    engine::SceneObject* coin = Coins().front();
    const engine::Vector3 at = coin->transform()->position();
    const engine::Ref<engine::SceneObject> coinRef(coin);
    // A tap on the floor where the coin lies walks the character over it.
    TapWorld(at);
    ASSERT_TRUE(world->StepUntil([&] { return !coinRef; }, 10.0));
    // Another coin on the way may be collected too; each pays one.
    const int collected = 6 - static_cast<int>(Coins().size());
    EXPECT_EQ(LocalStorage::Coin(), 10 + collected);
    EXPECT_EQ(LocalStorage::RoomCoinLastClaimed(), world->clock().Now());
    // The coin flies from where the room camera shows it.
    const auto& flying = ui().flyViewManager->listFlyObj;
    ASSERT_FALSE(flying.empty());
    const engine::Vector3 screen = Must(engine::Camera::main()).WorldToScreenPoint(at);
    const engine::Vector3 start = flying.front()->transform()->position();
    EXPECT_LT(std::hypot(start.x - screen.x, start.y - screen.y), 60.0f);
    // The other coins stay collectable; new batches are empty for five minutes.
    ASSERT_GE(Coins().size(), 3u);
    const size_t left = Coins().size();
    Hold({0.0f, 2.2f, 0.0f});
    world->StepSeconds(10.2);
    EXPECT_EQ(Coins().size(), left);
}

TEST_F(RoomSceneTest, OnlyTheObjectNamedMCCollects) {
    SetMinutesSinceClaim(5.0);
    OpenStill();
    ASSERT_EQ(Coins().size(), 1u);
    const engine::Vector3 at = Coins().front()->transform()->position();
    // Another body over the coin: nothing happens.
    engine::SceneObject* other = world->Create("Visitor", Shown().gameObject());
    other->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
    other->transform()->SetPosition(at);
    world->StepSeconds(0.5);
    EXPECT_EQ(Coins().size(), 1u);
    EXPECT_EQ(LocalStorage::Coin(), 0);
    Character().SetPosition(at);
    world->StepSeconds(0.2);
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(LocalStorage::Coin(), 1);
}

struct RoomLock : engine::testing::NamedCase {
    int room, level;
    bool locked;
};

class RoomLockTest : public RoomSceneTest, public ::testing::WithParamInterface<RoomLock> {};

TEST_P(RoomLockTest, RoomsTwoAndThreeOpenAtLevelsThirtyAndSixty) {
    const RoomLock& c = GetParam();
    SetMinutesSinceClaim(60.0);
    AtMenu(c.level);
    Popup().RoomOpenID = c.room;
    Popup().OnOpen();
    world->Step();
    Room& room = Shown();
    EXPECT_EQ(room.IsLocked(), c.locked);
    EXPECT_EQ(room.container->activeSelf(), !c.locked);
    engine::SceneObject& overlay = *(c.room == 2 ? Popup().unlockLv30 : Popup().unlockLv60);
    engine::SceneObject& otherOverlay = *(c.room == 2 ? Popup().unlockLv60 : Popup().unlockLv30);
    EXPECT_EQ(overlay.activeSelf(), c.locked);
    EXPECT_FALSE(otherOverlay.activeSelf());
    engine::SceneObject& page = *(c.room == 2 ? Popup().room2Tab : Popup().room3Tab);
    EXPECT_EQ(page.activeSelf(), !c.locked);
    // A locked room lies empty: no coins, now or later.
    world->StepSeconds(10.2);
    EXPECT_EQ(Coins().empty(), c.locked);
    // Closing hides the overlays again.
    Popup().OnClose();
    EXPECT_FALSE(Popup().unlockLv30->activeSelf() || Popup().unlockLv60->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomLockTest,
                         ::testing::Values(RoomLock{{"Room2AtLevel29"}, 2, 29, true},
                                           RoomLock{{"Room2AtLevel30"}, 2, 30, false},
                                           RoomLock{{"Room3AtLevel59"}, 3, 59, true},
                                           RoomLock{{"Room3AtLevel60"}, 3, 60, false}),
                         engine::testing::CaseName());

TEST_F(RoomSceneTest, AWalkFacesItsTargetMovesAtItsSpeedAndEndsExactlyOnItOnce) {
    OpenStill(5, 1, {2.0f, 0.0f, 0.0f});
    int done = 0;
    const engine::Vector3 target{-1.0f, 0.5f, 0.25f};
    Shown().PlayerMoveTo(1.2f, target, [&] { ++done; });
    EXPECT_LT(Character().localScale().x, 0.0f);  // the target lies to the left
    EXPECT_EQ(CharacterAnimation(), "walk");
    engine::Vector3 last = Character().position();
    const float distance = Distance2D(last, target);
    const int frames = static_cast<int>(std::ceil(distance / (1.2f * world->dt())));
    for (int i = 0; i < frames - 2; ++i) {
        world->Step();
        const engine::Vector3 p = Character().position();
        EXPECT_NEAR(Distance2D(p, last), 1.2f * world->dt(), 1e-4f);
        EXPECT_EQ(p.z, 0.0f);
        last = p;
    }
    EXPECT_EQ(done, 0);
    world->StepSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Character().position(), target);
    world->StepSeconds(2.0);
    EXPECT_EQ(done, 1);
    // Facing right again for a target on the right; a new walk drops the old completion.
    int first = 0, second = 0;
    Shown().PlayerMoveTo(1.2f, {3.0f, 0.5f, 0.0f}, [&] { ++first; });
    EXPECT_GT(Character().localScale().x, 0.0f);
    world->StepSeconds(0.3);
    Shown().PlayerMoveTo(1.2f, {-2.0f, 0.5f, 0.0f}, [&] { ++second; });
    world->StepSeconds(6.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A walk that starts on its target ends at once, once.
    int here = 0;
    Shown().PlayerMoveTo(1.2f, Character().position(), [&] { ++here; });
    world->StepSeconds(0.5);
    EXPECT_EQ(here, 1);
}

TEST_F(RoomSceneTest, TheCharacterWandersBetweenIdlePointsWithoutPause) {
    OpenStill();
    Shown().currentTrans = Shown().idlePos.front();
    Character().SetPosition(Shown().idlePos.front()->position());
    Shown().PlayerMoveToNext();
    for (int leg = 0; leg < 3; ++leg) {
        engine::Transform* target = &Must(Shown().currentTrans.Get());
        // On arrival the next walk starts in the same frame: one step from the point reached.
        ASSERT_TRUE(world->StepUntil([&] { return Shown().currentTrans.Get() != target; }, 15.0));
        EXPECT_LE(Distance2D(Character().position(), target->position()), 1.2f * world->dt() + 1e-4f);
        EXPECT_EQ(CharacterAnimation(), "walk");
    }
}

TEST_F(RoomSceneTest, TapsOnTheFloorWalkThereAndIdleWhileTapsOnItemsOrTheInterfaceDoNot) {
    OpenStill();
    // The table (a swap item) stands on the floor: a tap reacts and never walks.
    RoomItem& table = Item(131);
    const auto sprite = table.spriteRenderer->sprite;
    TapWorld(table.transform()->position());
    world->StepSeconds(1.0);
    EXPECT_EQ(Character().position(), (engine::Vector3{0.0f, 2.2f, 0.0f}));
    EXPECT_EQ(table.spriteRenderer->sprite, table.offSprite);
    EXPECT_NE(table.spriteRenderer->sprite, sprite);
    TapWorld(table.transform()->position());
    world->Step();
    EXPECT_EQ(table.spriteRenderer->sprite, table.onSprite);
    EXPECT_EQ(Shown().currentItem.Get(), nullptr);  // not a focus item
    // The bottom edge of the floor lies under the panel, which takes the tap.
    TapWorld({1.0f, -3.0f, 0.0f});
    world->StepSeconds(1.0);
    EXPECT_EQ(Character().position(), (engine::Vector3{0.0f, 2.2f, 0.0f}));
    // A floor tap: the character walks there and idles.
    TapWorld({3.0f, -1.0f, 0.0f});
    world->Step();
    EXPECT_EQ(CharacterAnimation(), "walk");
    world->StepSeconds(5.0);
    EXPECT_LT(Distance2D(Character().position(), {3.0f, -1.0f, 0.0f}), 0.05f);
    const std::string idle = CharacterAnimation();
    EXPECT_TRUE(idle == "idle" || idle == "idle_2") << idle;
}

TEST_F(RoomSceneTest, AFocusItemTakesThePoseAndReturnsToRestOnTheNextFloorTap) {
    OpenStill();
    RoomItem& sofa = Item(121);  // focus "sit", drawn behind the character while focused
    ASSERT_TRUE(sofa.isFocusAnim && sofa.isChangeOrder);
    const int rest = sofa.spriteRenderer->sortingOrder;
    TapWorld(sofa.transform()->position());
    world->Step();
    EXPECT_EQ(Shown().currentItem.Get(), &sofa);
    ASSERT_TRUE(world->StepUntil([&] { return Character().position() == sofa.focusPos->position(); }, 10.0));
    world->Step();
    EXPECT_EQ(CharacterAnimation(), "sit");
    const int mc = Must(Shown().Player->GetComponent<engine::MeshRenderer>()).sortingOrder;
    EXPECT_EQ(sofa.spriteRenderer->sortingOrder, mc - 1);
    EXPECT_EQ(sofa.originalOrder, rest);
    // A second tap on the focused item does nothing.
    TapWorld(sofa.transform()->position());
    world->StepSeconds(0.5);
    EXPECT_EQ(CharacterAnimation(), "sit");
    EXPECT_EQ(Character().position(), sofa.focusPos->position());
    // A floor tap returns it to rest and walks away.
    TapWorld({3.0f, -1.0f, 0.0f});
    world->Step();
    EXPECT_EQ(Shown().currentItem.Get(), nullptr);
    EXPECT_EQ(sofa.spriteRenderer->sortingOrder, rest);
    EXPECT_EQ(CharacterAnimation(), "walk");
    // The order taken once is kept: a second focus does not record the changed order.
    TapWorld(sofa.transform()->position());
    ASSERT_TRUE(world->StepUntil([&] { return Character().position() == sofa.focusPos->position(); }, 10.0));
    world->Step();
    EXPECT_EQ(sofa.originalOrder, rest);
    // A floor tap while walking to the focus point replaces that walk.
    TapWorld({3.0f, -1.0f, 0.0f});
    world->StepSeconds(0.3);
    TapWorld(sofa.transform()->position());
    world->StepSeconds(0.3);
    TapWorld({2.0f, -2.2f, 0.0f});
    world->StepSeconds(8.0);
    EXPECT_LT(Distance2D(Character().position(), {2.0f, -2.2f, 0.0f}), 0.05f);
    EXPECT_NE(CharacterAnimation(), "sit");
    EXPECT_EQ(sofa.spriteRenderer->sortingOrder, rest);
}

TEST_F(RoomSceneTest, PetsWanderStopWhenTappedAndTheCharacterPetsThemFromTheSideTheyFace) {
    OpenStill(5, 1, {0.0f, 2.2f, 0.0f}, true);
    RoomItem& cat = Item(171);
    ASSERT_TRUE(cat.isPet);
    const engine::Vector3 before = cat.transform()->position();
    world->StepSeconds(1.0);
    EXPECT_GT(Distance2D(cat.transform()->position(), before), 0.5f);
    EXPECT_EQ(AnimationOf(*cat.petSkeleton), "walk");
    TapWorld(cat.transform()->position());
    world->Step();
    const engine::Vector3 stopped = cat.transform()->position();
    EXPECT_EQ(Shown().currentItem.Get(), &cat);
    EXPECT_EQ(AnimationOf(*cat.petSkeleton), "love");
    const float side = cat.transform()->localScale().x >= 0.0f ? 1.0f : -1.0f;
    const engine::Vector3 spot{stopped.x + side, stopped.y, stopped.z};
    ASSERT_TRUE(world->StepUntil([&] { return Character().position() == spot; }, 10.0));
    world->Step();
    EXPECT_EQ(cat.transform()->position(), stopped);
    EXPECT_EQ(CharacterAnimation(), "love_pet");
    EXPECT_EQ(Character().localScale().x<0.0f, cat.transform()->localScale().x> 0.0f);
    // Tapping another focus item returns the pet to its walk first.
    TapWorld(Item(121).transform()->position());
    world->StepSeconds(1.0);
    EXPECT_EQ(Shown().currentItem.Get(), &Item(121));
    EXPECT_EQ(AnimationOf(*cat.petSkeleton), "walk");
    EXPECT_GT(Distance2D(cat.transform()->position(), stopped), 0.5f);
}

TEST_F(RoomSceneTest, AHiddenPetStopsWalkingAndWalksAgainWhenShown) {
    OpenStill(5, 1, {0.0f, 2.2f, 0.0f}, true);
    RoomItem& cat = Item(171);
    world->StepSeconds(0.5);
    // Placing the dog hides the cat at once.
    Popup().ListRoomUnlocks.push_back(172);
    Popup().ChangeItemOfRoom(&Cell(172), true);
    EXPECT_FALSE(ActiveSelf(cat));
    EXPECT_TRUE(ActiveSelf(Item(172)));
    const engine::Vector3 hidden = cat.transform()->position();
    world->StepSeconds(3.0);
    EXPECT_EQ(cat.transform()->position(), hidden);
    const engine::Vector3 dog = Item(172).transform()->position();
    world->StepSeconds(0.5);
    EXPECT_GT(Distance2D(Item(172).transform()->position(), dog), 0.2f);
    // Shown again, it starts from one of its points and walks on.
    Popup().ChangeItemOfRoom(&Cell(171), true);
    EXPECT_FALSE(ActiveSelf(Item(172)));
    // Its walk took its first step in the same frame.
    const engine::Vector3 start = cat.transform()->position();
    bool atPoint = false;
    for (const auto& p : cat.petIdlePos)
        atPoint = atPoint || Distance2D(p->position(), start) <= world->dt() + 1e-4f;
    EXPECT_TRUE(atPoint);
    world->StepSeconds(0.5);
    EXPECT_GT(Distance2D(cat.transform()->position(), start), 0.2f);
}

TEST_F(RoomSceneTest, PlacingAnItemOfTheFocusedGroupSendsTheCharacterWandering) {
    OpenStill();
    RoomItem& sofa = Item(121);
    TapWorld(sofa.transform()->position());
    ASSERT_TRUE(world->StepUntil([&] { return CharacterAnimation() == "sit"; }, 10.0));
    Popup().ListRoomUnlocks.push_back(122);
    Popup().ChangeItemOfRoom(&Cell(122), true);
    EXPECT_FALSE(ActiveSelf(sofa));
    EXPECT_EQ(CharacterAnimation(), "walk");
    // The focus stays on the hidden sofa, as it was.
    EXPECT_EQ(Shown().currentItem.Get(), &sofa);
}

TEST_F(RoomSceneTest, ShowHideAndAnimatedItemsReactOnEveryTap) {
    OpenStill();
    RoomItem& window = Item(111);
    RoomItem& tivi = Item(151);
    engine::SceneObject& curtain = *window.objsShowHideTap.front();
    EXPECT_FALSE(curtain.activeSelf());
    TapWorld(window.transform()->position());
    world->Step();
    EXPECT_TRUE(curtain.activeSelf());
    TapWorld(window.transform()->position());
    world->Step();
    EXPECT_FALSE(curtain.activeSelf());
    EXPECT_EQ(AnimationOf(*tivi.skeletonAnimation), "idle");
    const int clicks = Played("Click");
    TapWorld(tivi.transform()->position());
    world->Step();
    EXPECT_EQ(AnimationOf(*tivi.skeletonAnimation), "click");
    EXPECT_FALSE(tivi.skeletonAnimation->state()->GetCurrent(0)->loop);
    EXPECT_EQ(Played("Click"), clicks + 1);
    world->StepSeconds(2.0);  // nothing is queued after the tap animation
    EXPECT_EQ(AnimationOf(*tivi.skeletonAnimation), "click");
}

TEST_F(RoomSceneTest, MovingThingsSortByHeightAndStillOnesOnce) {
    OpenStill(5, 1, {0.0f, 1.5f, 0.0f});
    engine::MeshRenderer& mc = Must(Shown().Player->GetComponent<engine::MeshRenderer>());
    world->Step();
    EXPECT_EQ(mc.sortingOrder, Isometric2D::SortingOrderAt(1.5f, 0.5f));
    Character().SetPosition({0.0f, -2.0f, 0.0f});
    world->Step();
    EXPECT_EQ(mc.sortingOrder, Isometric2D::SortingOrderAt(-2.0f, 0.5f));
    // A still item keeps the order it took when shown.
    RoomItem& table = Item(131);
    const int order = table.spriteRenderer->sortingOrder;
    EXPECT_EQ(order, Isometric2D::SortingOrderAt(table.transform()->position().y, 0.0f));
    table.transform()->SetPosition({1.2f, -2.0f, 0.0f});
    world->Step();
    EXPECT_EQ(table.spriteRenderer->sortingOrder, order);
}

TEST_F(RoomSceneTest, TheRoomCharacterWearsTheStoredLooksAndFollowsTheirChanges) {
    LocalStorage::SetFirstOpen(false);
    engine::Prefs::SetInt("ShopItem_hat_2", 2);
    engine::Prefs::SetInt("ShopItem_skin_3", 2);
    LocalStorage::SetCurrentHatID(2);
    LocalStorage::SetCurrentSkinID(3);
    OpenStill();
    world->StepSeconds(0.1);
    engine::Skeleton& skeleton = Must(Must(Shown().Player.Get()).skeleton());
    ShopItemManager& catalogue = Catalogue();
    EXPECT_EQ(skeleton.skinName(), catalogue.CurrentSkinName());
    EXPECT_NE(skeleton.skinName(), "default");
    EXPECT_EQ(Must(skeleton.FindSlot(catalogue.hatSlotName)).attachmentName,
              catalogue.CurrentHatAttachment());
    EXPECT_FALSE(catalogue.CurrentHatAttachment().empty());
    // A new hat reaches the room at once.
    Hat(4).UnlockItem();
    EXPECT_EQ(Must(skeleton.FindSlot(catalogue.hatSlotName)).attachmentName,
              catalogue.CurrentHatAttachment());
    Skin(5).UnlockItem();
    EXPECT_EQ(skeleton.skinName(), catalogue.CurrentSkinName());
    // Once the room is gone, its listeners are gone with it.
    const int heard = LogCount("Update hat");
    EventDispacher::Dispatch(EventName::On_Hat_Changed);
    const int withRoom = LogCount("Update hat") - heard;
    Popup().OnClose();
    world->Step();
    EventDispacher::Dispatch(EventName::On_Hat_Changed);
    // The character's two listeners (hat and skin) each hear the event.
    EXPECT_EQ(withRoom, 2);
    EXPECT_EQ(LogCount("Update hat") - heard - withRoom, 0);
    for (const std::string& line : world->log().Lines())
        EXPECT_EQ(line.find("MissingReference"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
