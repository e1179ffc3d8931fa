#pragma once
// The device wall clock (local time with its UTC offset, to 100 ns) and the two date texts the
// game stores: the round-trip "O" form and the United States English general date.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    int64_t ticks = 0;  // 100 ns units
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time as clock ticks since 0001-01-01 00:00, with the UTC offset that was in
// force when it was read (meaningful for Local).
struct DateTime {
    int64_t ticks = 0;
    int offsetMinutes = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified,
                              int offsetMinutes = 0);
    static bool IsValidCivil(int year, int month, int day, int hour, int minute, int second);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int64_t FractionTicks() const { return ticks % TimeSpan::TicksPerSecond; }
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day

    DateTime AddTicks(int64_t t) const { return {ticks + t, offsetMinutes, kind}; }
    DateTime AddSeconds(double s) const { return AddTicks(TimeSpan::FromSeconds(s).ticks); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // The same instant expressed in UTC ticks.
    int64_t UtcTicks() const {
        return kind == DateTimeKind::Local ? ticks - int64_t{offsetMinutes} * 60 * TimeSpan::TicksPerSecond
                                           : ticks;
    }

    // Clock-time difference, like the original platform's DateTime subtraction (offsets ignored).
    TimeSpan operator-(const DateTime& o) const { return {ticks - o.ticks}; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

// "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "+hh:mm"/"-hh:mm" (Local), "Z" (Utc) or nothing.
std::string FormatRoundTrip(const DateTime& t);
std::optional<DateTime> ParseRoundTrip(std::string_view text);
// "M/d/yyyy h:mm:ss tt" in United States English, e.g. "6/15/2009 1:45:30 PM".
std::string FormatGeneral(const DateTime& t);
std::optional<DateTime> ParseGeneral(std::string_view text);

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;  // Local kind
    DateTime UtcNow() const;

    // The clock the game reads; the system clock unless replaced (tests, replays).
    static const Clock& Current();
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromCivil(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Local,
                                                              0))
        : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void AdvanceSeconds(double s) { now_ = now_.AddSeconds(s); }

private:
    DateTime now_;
};

}  // namespace engine
