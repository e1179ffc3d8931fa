#pragma once
// The persisted settings: one typed, named value per setting over the preferences store. The
// keys, defaults and encodings here are the format of the saved game. Nothing is cached: every
// read goes to the store and every write is stored at once. Main thread only.
//
// Encodings: ints as int entries; bools as int entries 1 and 0 (only 1 reads as true); the two
// room lists as the Base64 text of a type byte 1 followed by each element as 4 little-endian
// bytes; the one-day no-ads date in the United States English general form; the room coin date
// in the round-trip "O" form.
#include <string>
#include <vector>

#include "engine/Clock.hpp"

namespace game {

class LocalStorage {
public:
    static constexpr const char* SoundKey = "SoundKey";
    static constexpr const char* MusicKey = "MusicKey";
    static constexpr const char* RemoveAds1DayKey = "RemoveAds1DayKey";
    static constexpr const char* FirstOpenKey = "FirstOpenKey";
    static constexpr const char* FirstOpenAlertNoAdsPopupKey = "FirstOpenAlertNoAdsPopupKey";
    static constexpr const char* CurrentHatIDKey = "CurrentHatIDKey";
    static constexpr const char* CurrentSkinIDKey = "CurrentSkinIDKey";
    static constexpr const char* NoAds1DayLastDateKey = "NoAds1DayLastDateKey";
    static constexpr const char* CoinKey = "CoinKey";
    static constexpr const char* TotalCoinEarnedKey = "TotalCoinEarnedKey";
    static constexpr const char* HintKey = "HintKey";
    static constexpr const char* SkipKey = "SkipKey";
    static constexpr const char* PowerUpKey = "PowerUpKey";
    static constexpr const char* LevelStatusKey = "LevelStatusKey";
    static constexpr const char* CurrentLevelKey = "CurrentLevelKey";
    static constexpr const char* LastLevelKey = "LastLevelKey";
    static constexpr const char* PassAllLevelKey = "PassAllLevelKey";
    static constexpr const char* RatedKey = "RatedKey";
    static constexpr const char* RateLevelKey = "RateLevelKey";
    static constexpr const char* CurrentRoomDataKey = "CurrentRoomDataKey";
    static constexpr const char* ListRoomUnlockKey = "ListRoomUnlockKey";
    static constexpr const char* RoomClaimCoinLastTimeKey = "RoomClaimCoinLastTimeKey";
    static constexpr const char* FirstOpenRoomKey = "FirstOpenRoomKey";
    static constexpr const char* OpenRoomAtLevel30Key = "OpenRoomAtLevel30Key";
    static constexpr const char* OpenRoomAtLevel60Key = "OpenRoomAtLevel60Key";

    static constexpr int TotalLevel = 80;

    // Progress: the resume point and the frontier (both default 1).
    static int CurrentLevelID();
    static void SetCurrentLevelID(int value);
    static int LastLevel();
    static void SetLastLevel(int value);
    static bool FirstOpen();
    static void SetFirstOpen(bool value);
    static bool IsPassedAllLevel();
    static void SetIsPassedAllLevel(bool value);

    static bool RemoveAds1Day();
    static void SetRemoveAds1Day(bool value);
    static bool IsSoundEnable();
    static void SetIsSoundEnable(bool value);
    static bool IsMusicEnable();
    static void SetIsMusicEnable(bool value);
    static bool IsRated();
    static void SetIsRated(bool value);
    static int RateLevel();
    static void SetRateLevel(int value);
    static int CurrentHatID();
    static void SetCurrentHatID(int value);
    static int CurrentSkinID();
    static void SetCurrentSkinID(int value);

    static int Coin();
    static void SetCoin(int value);
    static int TotalCoinEarned();
    static void SetTotalCoinEarned(int value);
    static int Hint();
    static void SetHint(int value);
    static int Skip();
    static void SetSkip(int value);
    static int PowerUp();
    static void SetPowerUp(int value);

    static bool FirstOpenAlertNoAdsPopup();
    static void SetFirstOpenAlertNoAdsPopup(bool value);

    // The one-day no-ads period, stored as a general date text to the second.
    static void SetLastNoAdsDate(const engine::DateTime& date);
    static engine::DateTime GetLastNoAdsDate();
    static bool HasNoAds1DayEnded();
    static bool IsNoAds1Day();

    // Room lists: a new list on every read.
    static std::vector<int> GetCurrentRoomActives();
    static void SetListRoomActives(const std::vector<int>& listCurrentRoomActives);
    static std::vector<int> GetListRoomUnlocks();
    static void SetListRoomUnlocks(const std::vector<int>& listRoomUnlocks);
    static bool FirstSetupRoom();

    // Local date and time; the first read of a fresh store stores the current time.
    static engine::DateTime RoomCoinLastClaimed();
    static void SetRoomCoinLastClaimed(const engine::DateTime& value);

    static bool FirstOpenRoom();
    static void SetFirstOpenRoom(bool value);
    static bool OpenRoomAtLV30();
    static void SetOpenRoomAtLV30(bool value);
    static bool OpenRoomAtLV60();
    static void SetOpenRoomAtLV60(bool value);

    // The stored form of an int list and back (exposed for tests and tools).
    static std::string EncodeIntArray(const std::vector<int>& list);
    static std::vector<int> ReadIntArray(const std::string& key);
};

}  // namespace game
