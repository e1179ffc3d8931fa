/*
 * Turns typed settings into preference entries and back. The plain accessors are a single integer
 * read or write, where the read supplies the value for an absent entry. Room lists go out through
 * EncodeIntArray and ToBase64 and come back through ReadIntArray and FromBase64; dates go through
 * the engine's format and parse functions. Text that cannot be read is answered with an empty
 * list, a substitute date or an ended period, so callers get a usable value without an error code.
 */
#include "game/Utils/LocalStorage.hpp"

#include <cstdint>
#include <optional>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

namespace game {

namespace {

using engine::Prefs;

// The default goes through the same comparison with 1, so it counts only for an absent entry: a
// stored 2 reads as false even where the default is true.
bool GetBool(const char* key, bool def) {
    return Prefs::GetInt(key, def ? 1 : 0) == 1;
}
void SetBool(const char* key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

// The position of a character is its six-bit value. SextetOf is the inverse of this order, so the
// two must change together or saved lists stop decoding.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four six-bit indexes, highest first. Bytes 1,
// 5, 0 give the indexes 0, 16, 20, 0 and so the text "AQUA".
std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 5 bytes need (5 + 2) / 3 = 2 groups, which is 8
    // characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Adding to i instead of subtracting from size() keeps the test right for an empty input,
    // where an unsigned size() - 2 would wrap.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One byte left over: its 8 bits fill one character and the top two bits of the next. A lone
    // byte 1 becomes "AQ==".
    if (i + 1 == bytes.size()) {
        uint32_t n = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        // Two bytes left over: 16 bits fill two characters and the top four bits of a third.
        uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// The value 0 to 63 of a Base64 character, or -1 for any other. The padding sign also gives -1, so
// FromBase64 deals with it before calling here.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard Base64 with padding; white space is skipped. Nothing for any other text.
std::optional<std::vector<uint8_t>> FromBase64(const std::string& text) {
    // White space goes first, so that the length test and the grouping by four count only
    // characters that carry data or padding.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    // Empty text passes this test and decodes to an empty vector, not to nullopt; ReadIntArray
    // rejects that case itself.
    if (s.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        const bool last = i + 4 == s.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = s[i + k];
            int v;
            if (c == '=') {
                // Padding only closes the text, in its last one or two places.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                // Padding still shifts in six zero bits, so the real data ends up at the same
                // place in the 24 bits as in a full group.
                v = 0;
            } else {
                // Data after padding inside the group, as in "AQ=A", makes the text invalid.
                if (pad > 0) return std::nullopt;
                v = SextetOf(c);
                if (v < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        // Each padding sign takes one byte off the group. "AQ==" gives n = 65536 with two signs,
        // so only the top byte, 1, is kept.
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace

int LocalStorage::CurrentLevelID() {
    return Prefs::GetInt(CurrentLevelKey, 1);
}
void LocalStorage::SetCurrentLevelID(int value) {
    Prefs::SetInt(CurrentLevelKey, value);
}
int LocalStorage::LastLevel() {
    return Prefs::GetInt(LastLevelKey, 1);
}
void LocalStorage::SetLastLevel(int value) {
    Prefs::SetInt(LastLevelKey, value);
}
// True until false has been stored, so a fresh store counts as a first open.
bool LocalStorage::FirstOpen() {
    return GetBool(FirstOpenKey, true);
}
void LocalStorage::SetFirstOpen(bool value) {
    SetBool(FirstOpenKey, value);
}
bool LocalStorage::IsPassedAllLevel() {
    return GetBool(PassAllLevelKey, false);
}
void LocalStorage::SetIsPassedAllLevel(bool value) {
    SetBool(PassAllLevelKey, value);
}

bool LocalStorage::RemoveAds1Day() {
    return GetBool(RemoveAds1DayKey, false);
}
void LocalStorage::SetRemoveAds1Day(bool value) {
    SetBool(RemoveAds1DayKey, value);
}
// Sound, like music below, is on until the player's choice has been stored.
bool LocalStorage::IsSoundEnable() {
    return GetBool(SoundKey, true);
}
void LocalStorage::SetIsSoundEnable(bool value) {
    SetBool(SoundKey, value);
}
bool LocalStorage::IsMusicEnable() {
    return GetBool(MusicKey, true);
}
void LocalStorage::SetIsMusicEnable(bool value) {
    SetBool(MusicKey, value);
}
bool LocalStorage::IsRated() {
    return GetBool(RatedKey, false);
}
void LocalStorage::SetIsRated(bool value) {
    SetBool(RatedKey, value);
}
int LocalStorage::RateLevel() {
    return Prefs::GetInt(RateLevelKey, 0);
}
void LocalStorage::SetRateLevel(int value) {
    Prefs::SetInt(RateLevelKey, value);
}
int LocalStorage::CurrentHatID() {
    return Prefs::GetInt(CurrentHatIDKey, 0);
}
// Stored as given: no range is checked here or on reading, so the caller must pass a valid ID.
void LocalStorage::SetCurrentHatID(int value) {
    Prefs::SetInt(CurrentHatIDKey, value);
}
int LocalStorage::CurrentSkinID() {
    return Prefs::GetInt(CurrentSkinIDKey, 0);
}
void LocalStorage::SetCurrentSkinID(int value) {
    Prefs::SetInt(CurrentSkinIDKey, value);
}

int LocalStorage::Coin() {
    return Prefs::GetInt(CoinKey, 0);
}
// Replaces the balance instead of adding to it. TotalCoinEarned is a separate entry that stays as
// it was, so code that awards coins has to update both if both should grow.
void LocalStorage::SetCoin(int value) {
    Prefs::SetInt(CoinKey, value);
}
int LocalStorage::TotalCoinEarned() {
    return Prefs::GetInt(TotalCoinEarnedKey, 0);
}
void LocalStorage::SetTotalCoinEarned(int value) {
    Prefs::SetInt(TotalCoinEarnedKey, value);
}
int LocalStorage::Hint() {
    return Prefs::GetInt(HintKey, 0);
}
void LocalStorage::SetHint(int value) {
    Prefs::SetInt(HintKey, value);
}
int LocalStorage::Skip() {
    return Prefs::GetInt(SkipKey, 0);
}
void LocalStorage::SetSkip(int value) {
    Prefs::SetInt(SkipKey, value);
}
int LocalStorage::PowerUp() {
    return Prefs::GetInt(PowerUpKey, 0);
}
void LocalStorage::SetPowerUp(int value) {
    Prefs::SetInt(PowerUpKey, value);
}

bool LocalStorage::FirstOpenAlertNoAdsPopup() {
    // Read by the live level on every frame: the key is built once, not allocated per read.
    static const std::string key = FirstOpenAlertNoAdsPopupKey;
    // Follows GetBool's rule with a default of true. It is written out because GetBool takes a
    // plain character pointer and could not pass on the prebuilt string.
    return Prefs::GetInt(key, 1) == 1;
}
void LocalStorage::SetFirstOpenAlertNoAdsPopup(bool value) {
    SetBool(FirstOpenAlertNoAdsPopupKey, value);
}

void LocalStorage::SetLastNoAdsDate(const engine::DateTime& date) {
    Prefs::SetString(NoAds1DayLastDateKey, engine::FormatGeneral(date));
}

engine::DateTime LocalStorage::GetLastNoAdsDate() {
    // The smallest date stands in for an absent or unreadable text.
    const std::string text =
        Prefs::GetString(NoAds1DayLastDateKey, engine::FormatGeneral(engine::DateTime{}));
    // An absent entry takes this path too, since its default is the smallest date in the same text
    // form.
    if (auto d = engine::ParseGeneral(text)) return *d;
    return engine::DateTime{};
}

// An absent or unreadable date counts as ended, so a damaged entry cannot keep the period running.
// Otherwise 24 full hours must have passed: 23.5 hours gives false, 24 gives true.
bool LocalStorage::HasNoAds1DayEnded() {
    if (!Prefs::HasKey(NoAds1DayLastDateKey)) return true;
    auto d = engine::ParseGeneral(Prefs::GetString(NoAds1DayLastDateKey));
    if (!d) return true;
    return (engine::Clock::Current().Now() - *d).TotalHours() >= 24.0;
}

// Measures the elapsed time in days: 12 hours is 0.5 and gives true. With no readable date the
// count starts at the smallest date, which is far more than a day ago, so the answer is false.
bool LocalStorage::IsNoAds1Day() {
    return (engine::Clock::Current().Now() - GetLastNoAdsDate()).TotalDays() <= 1.0;
}

// The list {5} becomes the bytes 1, 5, 0, 0, 0 and then the text "AQUAAAA=". ReadIntArray must be
// changed along with any change here, or existing saves are refused.
std::string LocalStorage::EncodeIntArray(const std::vector<int>& list) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + list.size() * 4);
    // Written for an empty list as well, which is stored as "AQ==" and so stays readable;
    // ReadIntArray treats zero bytes as corrupt.
    bytes.push_back(1);
    for (int v : list) {
        // The unsigned form keeps the bit pattern of negative values: -1 becomes four bytes of
        // 255.
        const auto u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(u >> (8 * b)));
    }
    return ToBase64(bytes);
}

// An absent key gives an empty list without a log line; a damaged entry gives one with an error
// logged and stays in the store. A caller cannot tell these from a stored empty list by the result
// alone.
std::vector<int> LocalStorage::ReadIntArray(const std::string& key) {
    if (!Prefs::HasKey(key)) return {};
    // The checks below depend on their order: a failed decode must be ruled out before the bytes
    // are looked at, and emptiness before one is subtracted from the unsigned size. Five bytes
    // pass, since 4 % 4 is 0.
    auto bytes = FromBase64(Prefs::GetString(key));
    // Text that is not Base64 at all can only come from outside the game; it counts as a
    // corrupt list like a length that does not fit.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        engine::Log::Error("Corrupt preference file for " + key);
        return {};
    }
    if ((*bytes)[0] != 1) {
        engine::Log::Error(key + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<int> out;
    out.reserve((bytes->size() - 1) / 4);
    // Starts at 1 to step over the type byte.
    for (size_t i = 1; i + 3 < bytes->size(); i += 4) {
        // Each byte is widened to 32 unsigned bits before its shift, so a top byte of 128 or more
        // does not run into the sign bit of an int.
        uint32_t u = uint32_t{(*bytes)[i]} | (uint32_t{(*bytes)[i + 1]} << 8) |
                     (uint32_t{(*bytes)[i + 2]} << 16) | (uint32_t{(*bytes)[i + 3]} << 24);
        out.push_back(static_cast<int>(u));
    }
    return out;
}

// Reads the entry that SetListRoomActives writes; the names differ but the key is the same.
std::vector<int> LocalStorage::GetCurrentRoomActives() {
    return ReadIntArray(CurrentRoomDataKey);
}
void LocalStorage::SetListRoomActives(const std::vector<int>& listCurrentRoomActives) {
    Prefs::SetString(CurrentRoomDataKey, EncodeIntArray(listCurrentRoomActives));
}
std::vector<int> LocalStorage::GetListRoomUnlocks() {
    return ReadIntArray(ListRoomUnlockKey);
}
void LocalStorage::SetListRoomUnlocks(const std::vector<int>& listRoomUnlocks) {
    Prefs::SetString(ListRoomUnlockKey, EncodeIntArray(listRoomUnlocks));
}
// Tests for the entry, not its content: once SetListRoomActives has stored even an empty list,
// this is false.
bool LocalStorage::FirstSetupRoom() {
    return !Prefs::HasKey(CurrentRoomDataKey);
}

// A read that can write: an absent or unreadable entry is replaced with the current time, so the
// waiting time starts at the first call.
engine::DateTime LocalStorage::RoomCoinLastClaimed() {
    // Taken once, so that the time stored, the time returned and the offset used below belong to
    // the same moment.
    const engine::DateTime now = engine::Clock::Current().Now();
    if (!Prefs::HasKey(RoomClaimCoinLastTimeKey)) SetRoomCoinLastClaimed(now);
    auto parsed = engine::ParseRoundTrip(Prefs::GetString(RoomClaimCoinLastTimeKey));
    if (!parsed) {
        // Not in the round-trip form (altered outside the game): as if absent.
        SetRoomCoinLastClaimed(now);
        return now;
    }
    // Text without a zone has no instant to convert, so its ticks are taken as local clock time.
    if (parsed->kind == engine::DateTimeKind::Unspecified)
        return {parsed->ticks, now.offsetMinutes, engine::DateTimeKind::Local};
    // The same instant, seen in the device's present offset.
    const int64_t offsetTicks = int64_t{now.offsetMinutes} * 60 * engine::TimeSpan::TicksPerSecond;
    // With a present offset of 120 minutes, a stored 10:00 UTC comes back as 12:00 local.
    return {parsed->UtcTicks() + offsetTicks, now.offsetMinutes, engine::DateTimeKind::Local};
}

// RoomCoinLastClaimed parses this same form; the general form used for the no-ads date is a
// different one.
void LocalStorage::SetRoomCoinLastClaimed(const engine::DateTime& value) {
    Prefs::SetString(RoomClaimCoinLastTimeKey, engine::FormatRoundTrip(value));
}

// False on a fresh store, the opposite of FirstOpen's default.
bool LocalStorage::FirstOpenRoom() {
    return GetBool(FirstOpenRoomKey, false);
}
void LocalStorage::SetFirstOpenRoom(bool value) {
    SetBool(FirstOpenRoomKey, value);
}
bool LocalStorage::OpenRoomAtLV30() {
    return GetBool(OpenRoomAtLevel30Key, false);
}
void LocalStorage::SetOpenRoomAtLV30(bool value) {
    SetBool(OpenRoomAtLevel30Key, value);
}
bool LocalStorage::OpenRoomAtLV60() {
    return GetBool(OpenRoomAtLevel60Key, false);
}
void LocalStorage::SetOpenRoomAtLV60(bool value) {
    SetBool(OpenRoomAtLevel60Key, value);
}

}  // namespace game
