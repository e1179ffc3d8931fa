/*
 * Checks date values through two text forms, calendar arithmetic and the system clock. The tables
 * pair a value with its exact text and run it through the formatter and back through the parser,
 * so a change to either side alone shows up. The round trip form must restore ticks, kind and
 * offset; for the general form only the ticks are compared. Malformed texts must give an empty
 * result, not a nearby date.
 */
#include <gtest/gtest.h>

#include "engine/Clock.hpp"

using namespace engine;

// The kind decides the ending: Local writes its offset, even +00:00, Utc writes Z, and a value
// made without a kind writes nothing. The fraction counts ten-millionths of a second, so 42
// becomes .0000042.
TEST(ClockTest, RoundTripFormKeepsSevenDigitsAndOffsets) {
    struct Case {
        DateTime t;
        const char* text;
    };
    const Case cases[] = {
        {DateTime::FromCivil(2026, 12, 27, 17, 43, 25, 1234567, DateTimeKind::Local, 0),
         "2026-12-27T17:43:25.1234567+00:00"},
        {DateTime::FromCivil(2009, 6, 15, 13, 45, 30, 0, DateTimeKind::Local, -7 * 60),
         "2009-06-15T13:45:30.0000000-07:00"},
        {DateTime::FromCivil(2024, 2, 29, 0, 0, 0, 9999999, DateTimeKind::Local, 5 * 60 + 45),
         "2024-02-29T00:00:00.9999999+05:45"},
        {DateTime::FromCivil(1999, 12, 31, 23, 59, 59, 1, DateTimeKind::Utc), "1999-12-31T23:59:59.0000001Z"},
        {DateTime::FromCivil(2030, 1, 1, 8, 5, 3, 42), "2030-01-01T08:05:03.0000042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatRoundTrip(c.t), c.text);
        auto back = ParseRoundTrip(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ticks, c.t.ticks);
        EXPECT_EQ(back->kind, c.t.kind);
        EXPECT_EQ(back->offsetMinutes, c.t.offsetMinutes);
        EXPECT_EQ(FormatRoundTrip(*back), c.text);
    }
}

TEST(ClockTest, GeneralFormIsUnitedStatesEnglish) {
    struct Case {
        DateTime t;
        const char* text;
    };
    // All whole seconds, as this form has no fraction to carry the rest. Hour 0 is written as 12
    // AM and hour 12 as 12 PM.
    const Case cases[] = {
        {DateTime::FromCivil(2009, 6, 15, 13, 45, 30), "6/15/2009 1:45:30 PM"},
        {DateTime::FromCivil(2026, 12, 27, 0, 5, 9), "12/27/2026 12:05:09 AM"},
        {DateTime::FromCivil(2026, 1, 2, 12, 0, 0), "1/2/2026 12:00:00 PM"},
        {DateTime::FromCivil(2026, 1, 2, 11, 59, 59), "1/2/2026 11:59:59 AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGeneral(c.t), c.text);
        auto back = ParseGeneral(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ticks, c.t.ticks);
    }
}

TEST(ClockTest, MalformedTextsAreRejected) {
    for (const char* bad :
         {"", "2026-12-27T17:43:25", "2026-12-27T17:43:25.123456", "2026-13-01T00:00:00.0000000",
          "2026-02-30T00:00:00.0000000", "2026-12-27T17:43:25.1234567+0000", "2026-12-27T17:43:25.1234567 ",
          "x2026-12-27T17:43:25.1234567"}) {
        EXPECT_FALSE(ParseRoundTrip(bad)) << bad;
    }
    // On the twelve-hour clock both 13 and 0 are refused as hours, and the year needs four digits
    // and the marker capitals.
    for (const char* bad : {"", "13/1/2026 1:00:00 PM", "6/15/2009 13:45:30 PM", "6/15/2009 0:45:30 AM",
                            "6/15/2009 1:45:30", "6/15/09 1:45:30 PM", "6/15/2009 1:45:30 pm"}) {
        EXPECT_FALSE(ParseGeneral(bad)) << bad;
    }
}

TEST(ClockTest, CalendarArithmetic) {
    DateTime t = DateTime::FromCivil(2024, 2, 28, 23, 0, 0);
    // 2024 is a leap year, so two hours after 23:00 on the 28th is 01:00 on the 29th, not in
    // March.
    DateTime next = t.AddHours(2);
    EXPECT_EQ(next.Year(), 2024);
    EXPECT_EQ(next.Month(), 2);
    EXPECT_EQ(next.Day(), 29);
    EXPECT_EQ(next.Hour(), 1);
    EXPECT_DOUBLE_EQ((next - t).TotalHours(), 2.0);
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 27).DayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(next.Date(), DateTime::FromCivil(2024, 2, 29));
    // 10:00 at 120 minutes ahead of UTC is 08:00 UTC.
    DateTime local = DateTime::FromCivil(2026, 1, 1, 10, 0, 0, 0, DateTimeKind::Local, 120);
    EXPECT_EQ(local.UtcTicks(), DateTime::FromCivil(2026, 1, 1, 8, 0, 0).ticks);
}

TEST(ClockTest, SystemClockReadsLocalTimeWithItsOffset) {
    SystemClock c;
    DateTime now = c.Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    EXPECT_GE(now.Year(), 2024);
    // Local ticks minus UTC ticks must equal the offset. The one second of tolerance covers the
    // time between the two clock reads.
    EXPECT_NEAR(static_cast<double>(now.ticks - c.UtcNow().ticks) / TimeSpan::TicksPerSecond,
                now.offsetMinutes * 60.0, 1.0);
}
