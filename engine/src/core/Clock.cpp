/*
 * Converts between calendar dates and counts of 100 ns ticks since 0001-01-01, writes and reads
 * two text forms of them, and holds the clock the whole process uses. A time's ticks are its wall
 * time, with the UTC offset in minutes kept beside them rather than applied. The parsers check
 * every field and return nothing on the first mismatch; building a date from its parts checks
 * nothing, so they validate first. One mutex guards replacing and looking up the current clock.
 */
#include "engine/Clock.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
constexpr int64_t kTicksPerDay = 86400LL * TimeSpan::TicksPerSecond;
// 719162 days from 0001-01-01 to 1970-01-01, times 864000000000 ticks a day.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

// Days since 0001-01-01 (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: for May 1 the month index is 2 and (153 * 2 + 2)
    // / 5 = 61, which is March's 31 plus April's 30.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 0001-01-01 the era is 0 and doe is 306, and 306 - 719468 +
    // 719162 gives day 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // shift 1970 epoch to year 1
}

// The inverse of DaysFromCivil, with the same years from March.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing. Day 1460, the leap day that ends the
    // first four years, gives 1459 / 365 = 3; without them it would fall into year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they were moved out of.
    y = static_cast<int>(yy + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Reads exactly `width` digits (or 1..width when `flexible`).
bool ReadInt(std::string_view s, size_t& pos, int minDigits, int maxDigits, int64_t& out) {
    int n = 0;
    int64_t v = 0;
    // Stops at a non-digit or after maxDigits. On failure pos may already have moved and out is
    // set; callers then give up on the whole text.
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    out = v;
    return n >= minDigits;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
// Use only with ClockMutex held. The system clock is made on first use.
std::shared_ptr<Clock>& CurrentClock() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
}  // namespace

bool DateTime::IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth, which uses it as an array index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int64_t fraction,
                             DateTimeKind kind, int offsetMinutes) {
    // The parts must already be valid: a day of 31 in April would quietly become May 1.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t t = days * kTicksPerDay +
                (int64_t{hour} * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond + fraction;
    return {t, offsetMinutes, kind};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>((ticks % kTicksPerDay) / (3600 * TimeSpan::TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>((ticks / (60 * TimeSpan::TicksPerSecond)) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60);
}
int DateTime::DayOfWeek() const {
    // Sunday is 0: day 0 gives 1.
    return static_cast<int>((ticks / kTicksPerDay + 1) % 7);
}  // 0001-01-01 was a Monday
DateTime DateTime::Date() const {
    return {ticks - ticks % kTicksPerDay, offsetMinutes, kind};
}

std::string FormatRoundTrip(const DateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second(), static_cast<long long>(t.FractionTicks()));
    std::string s = buf;
    // An unspecified kind gets no suffix, and ParseRoundTrip reads a missing suffix back as
    // unspecified.
    if (t.kind == DateTimeKind::Utc) {
        s += 'Z';
    } else if (t.kind == DateTimeKind::Local) {
        int off = t.offsetMinutes;
        char sign = off < 0 ? '-' : '+';
        // The sign is taken off first, so that -90 prints as "-01:30" and not with a minus in both
        // parts.
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 60, off % 60);
        s += buf;
    }
    return s;
}

std::optional<DateTime> ParseRoundTrip(std::string_view s) {
    size_t p = 0;
    int64_t y, mo, d, h, mi, sec, frac;
    if (!ReadInt(s, p, 4, 4, y) || !Expect(s, p, '-') || !ReadInt(s, p, 2, 2, mo) || !Expect(s, p, '-') ||
        !ReadInt(s, p, 2, 2, d) || !Expect(s, p, 'T') || !ReadInt(s, p, 2, 2, h) || !Expect(s, p, ':') ||
        !ReadInt(s, p, 2, 2, mi) || !Expect(s, p, ':') || !ReadInt(s, p, 2, 2, sec) || !Expect(s, p, '.') ||
        !ReadInt(s, p, 7, 7, frac))
        return std::nullopt;
    if (!DateTime::IsValidCivil(int(y), int(mo), int(d), int(h), int(mi), int(sec))) return std::nullopt;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int offset = 0;
    if (p < s.size()) {
        if (s[p] == 'Z') {
            kind = DateTimeKind::Utc;
            ++p;
        } else if (s[p] == '+' || s[p] == '-') {
            int sign = s[p] == '-' ? -1 : 1;
            ++p;
            int64_t oh, om;
            if (!ReadInt(s, p, 2, 2, oh) || !Expect(s, p, ':') || !ReadInt(s, p, 2, 2, om) || oh > 14 ||
                om > 59)
                return std::nullopt;
            kind = DateTimeKind::Local;
            // "-01:30" gives -(1 * 60 + 30) = -90.
            offset = sign * static_cast<int>(oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    // Anything left after the suffix refuses the whole text.
    if (p != s.size()) return std::nullopt;
    return DateTime::FromCivil(int(y), int(mo), int(d), int(h), int(mi), int(sec), frac, kind, offset);
}

std::string FormatGeneral(const DateTime& t) {
    int h = t.Hour();
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1.
    int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.Month(), t.Day(), t.Year(), h12,
                  t.Minute(), t.Second(), h < 12 ? "AM" : "PM");
    return buf;
}

std::optional<DateTime> ParseGeneral(std::string_view s) {
    size_t p = 0;
    int64_t mo, d, y, h, mi, sec;
    if (!ReadInt(s, p, 1, 2, mo) || !Expect(s, p, '/') || !ReadInt(s, p, 1, 2, d) || !Expect(s, p, '/') ||
        !ReadInt(s, p, 4, 4, y) || !Expect(s, p, ' ') || !ReadInt(s, p, 1, 2, h) || !Expect(s, p, ':') ||
        !ReadInt(s, p, 2, 2, mi) || !Expect(s, p, ':') || !ReadInt(s, p, 2, 2, sec) || !Expect(s, p, ' '))
        return std::nullopt;
    std::string_view tt = s.substr(p);
    // Compares the whole rest of the text, so trailing characters are refused too.
    if (tt != "AM" && tt != "PM") return std::nullopt;
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM becomes 0 and 12 PM becomes 0 + 12 = 12, while 1 PM becomes 13.
    int hour = static_cast<int>(h % 12) + (tt == "PM" ? 12 : 0);
    if (!DateTime::IsValidCivil(int(y), int(mo), int(d), hour, int(mi), int(sec))) return std::nullopt;
    return DateTime::FromCivil(int(y), int(mo), int(d), hour, int(mi), int(sec));
}

DateTime Clock::UtcNow() const {
    DateTime n = Now();
    return {n.UtcTicks(), 0, DateTimeKind::Utc};
}

const Clock& Clock::Current() {
    // The lock covers the lookup, not the use: do not keep the reference across a SetCurrent,
    // which may destroy that clock.
    std::lock_guard lock(ClockMutex());
    return *CurrentClock();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(ClockMutex());
    // Null puts the system clock back, so there is always a current clock.
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::Now() const {
    auto now = std::chrono::system_clock::now();
    int64_t ns100 =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is in seconds; the offset keeps whole minutes.
    int offset = static_cast<int>(local.tm_gmtoff / 60);
    int64_t utcTicks = kUnixEpochTicks + ns100;
    // The ticks are moved to wall time: an offset of 120 minutes adds 72000000000.
    return {utcTicks + int64_t{offset} * 60 * TimeSpan::TicksPerSecond, offset, DateTimeKind::Local};
}

}  // namespace engine
