/*
 * Checks how progress, settings, room lists and dates travel through LocalStorage into the
 * preference store and back. The tests work from both sides: some call a setter and inspect the
 * raw Prefs entry, others plant a raw entry and read it through the getter. Key names and
 * encodings are spelled out as literals, so renaming a key or changing a format fails here, just
 * as it would lose what players have already stored. The store, the log and the clock come from
 * one test world, and time moves only when a test sets or advances it.
 */
#include <gtest/gtest.h>

#include "engine/Clock.hpp"
#include "engine/Prefs.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/GameController/LevelData.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {
namespace {

using engine::Prefs;

// GoogleTest builds a new fixture object for each test, so entries and clock changes made by one
// test never reach the next.
class LocalStorageTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;  // a fresh in-memory store and a manual clock
};

TEST_F(LocalStorageTest, EmptyStoreReadsTheDefaults) {
    EXPECT_EQ(LocalStorage::TotalLevel, 80);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 1);
    EXPECT_EQ(LocalStorage::LastLevel(), 1);
    EXPECT_TRUE(LocalStorage::FirstOpen());
    EXPECT_TRUE(LocalStorage::IsSoundEnable());
    EXPECT_TRUE(LocalStorage::IsMusicEnable());
    EXPECT_TRUE(LocalStorage::FirstOpenAlertNoAdsPopup());
    for (bool b :
         {LocalStorage::RemoveAds1Day(), LocalStorage::IsPassedAllLevel(), LocalStorage::IsRated(),
          LocalStorage::FirstOpenRoom(), LocalStorage::OpenRoomAtLV30(), LocalStorage::OpenRoomAtLV60()})
        EXPECT_FALSE(b);
    for (int v : {LocalStorage::RateLevel(), LocalStorage::CurrentHatID(), LocalStorage::CurrentSkinID(),
                  LocalStorage::Coin(), LocalStorage::TotalCoinEarned(), LocalStorage::Hint(),
                  LocalStorage::Skip(), LocalStorage::PowerUp()})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(LocalStorage::GetCurrentRoomActives().empty());
    EXPECT_TRUE(LocalStorage::GetListRoomUnlocks().empty());
    EXPECT_TRUE(LocalStorage::FirstSetupRoom());
    // With no date stored, the period counts as over rather than as just begun.
    EXPECT_TRUE(LocalStorage::HasNoAds1DayEnded());
    // Reading changes nothing in the store.
    EXPECT_TRUE(Prefs::Entries().empty());
}

TEST_F(LocalStorageTest, SettersWriteTheirKeysInTheirEncodings) {
    LocalStorage::SetCurrentLevelID(12);
    LocalStorage::SetLastLevel(30);
    LocalStorage::SetCoin(-5);
    LocalStorage::SetIsSoundEnable(false);
    LocalStorage::SetIsPassedAllLevel(true);
    LocalStorage::SetFirstOpen(false);
    // The raw reads pass -1 as the fallback, a value none of these setters writes, so a missing
    // key cannot pass as a stored 0.
    EXPECT_EQ(Prefs::GetInt("CurrentLevelKey", -1), 12);
    EXPECT_EQ(Prefs::GetInt("LastLevelKey", -1), 30);
    EXPECT_EQ(Prefs::GetInt("CoinKey", -1), -5);
    EXPECT_EQ(Prefs::GetInt("SoundKey", -1), 0);
    EXPECT_EQ(Prefs::GetInt("PassAllLevelKey", -1), 1);
    EXPECT_EQ(Prefs::GetInt("FirstOpenKey", -1), 0);
}

TEST_F(LocalStorageTest, OnlyOneReadsAsTrue) {
    // A flag is true only when the stored integer equals 1. Testing for non-zero instead would
    // turn 2 and -1 into true.
    for (int stored : {0, 2, -1}) {
        Prefs::SetInt("SoundKey", stored);
        EXPECT_FALSE(LocalStorage::IsSoundEnable()) << stored;
    }
    Prefs::SetInt("SoundKey", 1);
    EXPECT_TRUE(LocalStorage::IsSoundEnable());
}

TEST_F(LocalStorageTest, RoomListsUseTheTypedBase64Form) {
    // One type byte comes first, then four bytes for each element. The empty list is therefore a
    // single byte, padded to four characters, and two elements make 1 + 2 * 4 = 9 bytes, which
    // fill twelve characters without padding.
    EXPECT_EQ(LocalStorage::EncodeIntArray({}), "AQ==");
    EXPECT_EQ(LocalStorage::EncodeIntArray({1, 256}), "AQEAAAAAAQAA");

    LocalStorage::SetListRoomActives({});
    EXPECT_EQ(Prefs::GetString("CurrentRoomDataKey"), "AQ==");
    EXPECT_TRUE(LocalStorage::GetCurrentRoomActives().empty());
    // Storing an empty list still ends the first setup: what counts is that something was stored,
    // not that the list has elements.
    EXPECT_FALSE(LocalStorage::FirstSetupRoom());

    // Both ends of the int range must survive the round trip. The minimum is written as a
    // subtraction because 2147483648 does not fit in an int literal.
    const std::vector<int> unlocks{1, 256, -1, 2147483647, -2147483647 - 1};
    LocalStorage::SetListRoomUnlocks(unlocks);
    EXPECT_EQ(LocalStorage::GetListRoomUnlocks(), unlocks);
    Prefs::SetString("ListRoomUnlockKey", "AQEAAAAAAQAA");
    EXPECT_EQ(LocalStorage::GetListRoomUnlocks(), (std::vector<int>{1, 256}));
}

// Bad text must never stop the game: the getter returns an empty list and logs the reason.
// Undecodable or too short data is reported as corrupt, while data of sufficient length with the
// wrong type byte gets its own message.
TEST_F(LocalStorageTest, CorruptRoomListsReadAsEmptyWithAnError) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"AAA=", "Corrupt preference file for ListRoomUnlockKey"},         // 2 bytes
        {"", "Corrupt preference file for ListRoomUnlockKey"},             // no bytes at all
        {"AAAAAAA=", "ListRoomUnlockKey is not a Int32 array"},            // 5 bytes, type byte 0
        {"not base64!", "Corrupt preference file for ListRoomUnlockKey"},  // not Base64 at all
        {"AQ=A", "Corrupt preference file for ListRoomUnlockKey"},         // padding in the middle
    };
    for (const Case& c : cases) {
        // Four of the five cases expect the same message, so without clearing the log an earlier
        // case could satisfy a later check.
        world.log().Clear();
        Prefs::SetString("ListRoomUnlockKey", c.text);
        EXPECT_TRUE(LocalStorage::GetListRoomUnlocks().empty()) << c.text;
        EXPECT_TRUE(world.log().Contains(c.error)) << c.text;
        // The stored text stays until the list is next written.
        EXPECT_EQ(Prefs::GetString("ListRoomUnlockKey"), c.text);
    }
}

TEST_F(LocalStorageTest, TheOneDayPeriodEndsAfterTwentyFourHours) {
    const engine::DateTime start = world.clock().Now();
    LocalStorage::SetLastNoAdsDate(start);
    EXPECT_EQ(Prefs::GetString("NoAds1DayLastDateKey"), engine::FormatGeneral(start));
    // The limit is inclusive: at 23:59 the period still runs, and at exactly 24:00 it has ended.
    world.clock().Set(start.AddHours(23).AddMinutes(59));
    EXPECT_FALSE(LocalStorage::HasNoAds1DayEnded());
    EXPECT_TRUE(LocalStorage::IsNoAds1Day());
    world.clock().Set(start.AddHours(24));
    EXPECT_TRUE(LocalStorage::HasNoAds1DayEnded());
    world.clock().Set(start.AddHours(25));
    EXPECT_FALSE(LocalStorage::IsNoAds1Day());

    Prefs::SetString("NoAds1DayLastDateKey", "2024-05-01 10:20");  // another culture's text
    EXPECT_TRUE(LocalStorage::HasNoAds1DayEnded());
    // Text that cannot be parsed reads as the default date, so the period is over instead of
    // running on.
    EXPECT_EQ(LocalStorage::GetLastNoAdsDate(), engine::DateTime{});
}

TEST_F(LocalStorageTest, RoomCoinDateIsStoredByTheFirstReadAndKeptToTheTick) {
    world.clock().Set(
        engine::DateTime::FromCivil(2024, 5, 1, 10, 20, 30, 1234567, engine::DateTimeKind::Local, 420));
    // This getter also writes: finding no date, it stores the present time and returns it. The
    // seven fraction digits show that single ticks are kept, and the offset of 420 minutes appears
    // as +07:00.
    const engine::DateTime first = LocalStorage::RoomCoinLastClaimed();
    EXPECT_EQ(Prefs::GetString("RoomClaimCoinLastTimeKey"), "2024-05-01T10:20:30.1234567+07:00");
    // Moving the clock tells a kept date from a new one: a getter that stamped the time on every
    // read would return a value 90 seconds later.
    world.clock().AdvanceSeconds(90);
    const engine::DateTime second = LocalStorage::RoomCoinLastClaimed();
    EXPECT_EQ(second.ticks, first.ticks);
    EXPECT_EQ(second.offsetMinutes, 420);

    // Not in the round-trip form: read as absent, so the present time is stored and returned.
    Prefs::SetString("RoomClaimCoinLastTimeKey", "5/1/2024 10:20:30 AM");
    const engine::DateTime now = world.clock().Now();
    EXPECT_EQ(LocalStorage::RoomCoinLastClaimed().ticks, now.ticks);
    EXPECT_EQ(Prefs::GetString("RoomClaimCoinLastTimeKey"), engine::FormatRoundTrip(now));

    // A date written in another offset comes back as the same instant in the present one.
    Prefs::SetString("RoomClaimCoinLastTimeKey", "2024-05-01T03:20:30.0000000+00:00");
    // 03:20:30 at offset zero plus 420 minutes is 10:20:30, so the ticks follow the clock's
    // present offset and not the one in the text.
    EXPECT_EQ(LocalStorage::RoomCoinLastClaimed().ticks,
              engine::DateTime::FromCivil(2024, 5, 1, 10, 20, 30, 0, engine::DateTimeKind::Local, 420).ticks);
}

TEST_F(LocalStorageTest, LevelRecordsReadOnceAndWriteThrough) {
    LevelData level(4);
    EXPECT_EQ(level.State(), LevelState::Lock);
    // Reading the state of an unknown level reports Lock but must not create its key.
    EXPECT_FALSE(Prefs::HasKey("LevelStatusKey4"));
    level.SetState(LevelState::Processing);
    EXPECT_EQ(Prefs::GetInt("LevelStatusKey4", 0), 2);
    // The cached state wins over a later change in the store.
    Prefs::SetInt("LevelStatusKey4", 3);
    EXPECT_EQ(level.State(), LevelState::Processing);
    // A new record has no cached state, so it reads the 3 from the store and reports Pass, while
    // the older object still says Processing.
    EXPECT_EQ(LevelData(4).State(), LevelState::Pass);
}

}  // namespace
}  // namespace game
